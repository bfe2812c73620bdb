/*
 * Makes RS384 signers from private keys and signs token text through the Security layer.
 */
#include "JOSE/JWTSigner.h"

#include "JOSE/Error.h"
#include "Security/SecItem.h"

namespace JOSE {

std::optional<JWTSigner> JWTSigner::rs384(const Security::SecKeyRef& privateKey) {
    if (!privateKey || !privateKey->isPrivate())
        return std::nullopt;
    return JWTSigner(privateKey, "RS384");
}

// Bytes that yield no key give a null reference, which the other overload turns into nullopt.
std::optional<JWTSigner> JWTSigner::rs384(const Foundation::Data& privateKeyDER) {
    using namespace Security;
    return rs384(SecKeyCreateWithData(
        privateKeyDER, {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeyClass, kSecAttrKeyClassPrivate}},
        nullptr));
}

// Takes the text unhashed: the "Message" algorithm computes the SHA-384 digest itself as part of
// signing.
Foundation::Data JWTSigner::sign(const std::string& signingInput) const {
    Security::CFErrorRef error;
    auto signature =
        Security::SecKeyCreateSignature(key_, Security::kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384,
                                        Foundation::Data(signingInput), &error);
    if (!signature)
        throw Error(Error::Kind::signingFailed,
                    "RS384 signing failed: " +
                        (error ? error->localizedDescription() : std::string("unknown error")));
    return *signature;
}

} // namespace JOSE
