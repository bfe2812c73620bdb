/*
 * Builds a signed compact token from the header and claims.
 */
#include "JOSE/JWT.h"

#include "JOSE/Error.h"

namespace JOSE {

std::string JWT::sign(const JWTSigner& signer) {
    if (!claims.is_object())
        throw Error(Error::Kind::invalidToken, "the claims of a token must be a JSON object");
    // Must come before the header is written, since the signature covers the header text with its
    // alg.
    header.alg = signer.algorithm();
    std::string headerText, claimsText;
    // dump() throws on strings that are not valid UTF-8, which becomes invalidToken here.
    try {
        headerText = header.toJSON().dump();
        claimsText = claims.dump();
    } catch (const nlohmann::json::exception& error) {
        throw Error(Error::Kind::invalidToken,
                    std::string("the token cannot be written as JSON: ") + error.what());
    }
    std::string signingInput = Foundation::Data(headerText).base64URLEncodedString() + "." +
                               Foundation::Data(claimsText).base64URLEncodedString();
    return signingInput + "." + signer.sign(signingInput).base64URLEncodedString();
}

} // namespace JOSE
