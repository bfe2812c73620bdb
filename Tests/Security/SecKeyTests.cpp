/*
 * Exercises RSA keys through the SecKey and SecItem calls: generation, export and re-import,
 * signing, and storage in the keychain. Tests that need no particular key share one 2048-bit
 * private key and derive the public half from it, while the storage test generates its own tagged,
 * permanent pairs. Keys are compared by their exported DER bytes. Refused arguments must report
 * errSecParam, which keeps them apart from errSecVerifyFailed for a signature that does not match.
 * The keychain store is one shared object, so the fixture closes it after each test.
 */
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "Security/SecKey.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace Security;
using Foundation::Data;

namespace {

// Key generation is slow under the sanitizers: tests that need any key share this one.
const SecKeyRef& sharedPrivateKey() {
    // Initialised on the first call and kept until the process ends, so the returned reference
    // stays valid across tests. With no error argument, a failed generation shows up just as a
    // null key, which callers assert on.
    static SecKeyRef key = SecKeyCreateRandomKey(
        {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 2048}}, nullptr);
    return key;
}

// Turns a failed export into empty Data. Two failed exports would therefore compare equal, so a
// check of the length or of the key itself has to accompany such comparisons.
Data external(const SecKeyRef& key) {
    return SecKeyCopyExternalRepresentation(key, nullptr).value_or(Data());
}

CFDictionary keyAttributes(const char* keyClass) {
    return {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeyClass, keyClass}};
}

class SecKeyTest : public ::testing::Test {
protected:
    // GoogleTest calls TearDown before it destroys the fixture, so the store is closed while the
    // folder member still exists.
    void TearDown() override { KeychainStore::shared().close(); }
    TestSupport::ScopedDataFolder folder;
};

TEST_F(SecKeyTest, ExternalRepresentationIsPKCS1AndReadsBack) {
    const auto& privateKey = sharedPrivateKey();
    ASSERT_TRUE(privateKey);
    EXPECT_TRUE(privateKey->isPrivate());
    EXPECT_EQ(privateKey->keySizeInBits(), 2048);
    auto publicKey = SecKeyCopyPublicKey(privateKey);
    ASSERT_TRUE(publicKey);
    EXPECT_FALSE(publicKey->isPrivate());

    // RSAPrivateKey: SEQUENCE { INTEGER 0 (version), INTEGER n, ... }; RSAPublicKey: SEQUENCE { n, e }.
    Data privateDER = external(privateKey), publicDER = external(publicKey);
    // Also guards the fixed offsets read next.
    ASSERT_GT(privateDER.count(), 1000u);
    // The content is longer than 255 bytes, so the SEQUENCE header takes four bytes: the tag, 0x82
    // and two length bytes. The version INTEGER therefore sits at offsets 4 to 6.
    EXPECT_EQ(std::vector<std::uint8_t>(privateDER.bytes().begin() + 4, privateDER.bytes().begin() + 7),
              (std::vector<std::uint8_t>{0x02, 0x01, 0x00}));
    // A 2048-bit modulus takes 256 bytes plus a leading zero that keeps it positive. With its
    // 4-byte header that is 261; the exponent adds 5 and the SEQUENCE header 4, which makes 270.
    ASSERT_EQ(publicDER.count(), 270u);
    EXPECT_EQ(std::vector<std::uint8_t>(publicDER.bytes().end() - 5, publicDER.bytes().end()),
              (std::vector<std::uint8_t>{0x02, 0x03, 0x01, 0x00, 0x01})); // e = 65537

    CFErrorRef error;
    auto privateAgain = SecKeyCreateWithData(privateDER, keyAttributes(kSecAttrKeyClassPrivate), &error);
    auto publicAgain = SecKeyCreateWithData(publicDER, keyAttributes(kSecAttrKeyClassPublic), &error);
    ASSERT_TRUE(privateAgain && publicAgain);
    EXPECT_EQ(external(privateAgain), privateDER);
    EXPECT_EQ(external(publicAgain), publicDER);
    // The public half is derived again from the re-read private key, so n and e must both have
    // survived the round trip.
    EXPECT_EQ(external(SecKeyCopyPublicKey(privateAgain)), publicDER);
}

TEST_F(SecKeyTest, BadKeyBytesGiveClearErrors) {
    Data privateDER = external(sharedPrivateKey());
    Data publicDER = external(SecKeyCopyPublicKey(sharedPrivateKey()));
    // The outer SEQUENCE still announces the full length, which now runs 10 bytes past the end.
    Data truncated(privateDER.data(), privateDER.count() - 10);
    Data trailing = privateDER;
    // Here the DER itself stays valid and one byte is left over, so the reader has to insist that
    // the key fills the whole input.
    trailing.bytes().push_back(0);
    struct Case {
        const char* what;
        Data bytes;
        CFDictionary attributes;
    };
    // The first entries damage the bytes; the later ones pass good bytes with attributes that
    // contradict them or leave something out. In the last, a 2048-bit key is declared as 4096
    // bits, so a stated size is compared with the real one.
    const Case cases[] = {
        {"zero-length key", Data(), keyAttributes(kSecAttrKeyClassPrivate)},
        {"not DER", Data("not a key at all"), keyAttributes(kSecAttrKeyClassPrivate)},
        {"truncated DER", truncated, keyAttributes(kSecAttrKeyClassPrivate)},
        {"trailing bytes", trailing, keyAttributes(kSecAttrKeyClassPrivate)},
        {"public bytes as private", publicDER, keyAttributes(kSecAttrKeyClassPrivate)},
        {"private bytes as public", privateDER, keyAttributes(kSecAttrKeyClassPublic)},
        {"no key class", privateDER, {{kSecAttrKeyType, kSecAttrKeyTypeRSA}}},
        {"wrong key type",
         privateDER,
         {{kSecAttrKeyType, "EC"}, {kSecAttrKeyClass, kSecAttrKeyClassPrivate}}},
        {"wrong size",
         privateDER,
         {{kSecAttrKeyType, kSecAttrKeyTypeRSA},
          {kSecAttrKeyClass, kSecAttrKeyClassPrivate},
          {kSecAttrKeySizeInBits, 4096}}},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that no case can pass on the error of the one before it.
        CFErrorRef error;
        EXPECT_FALSE(SecKeyCreateWithData(c.bytes, c.attributes, &error)) << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->code(), errSecParam) << c.what;
        EXPECT_FALSE(error->localizedDescription().empty()) << c.what;
    }
}

TEST_F(SecKeyTest, SignsRS384AndVerifies) {
    const auto& privateKey = sharedPrivateKey();
    auto publicKey = SecKeyCopyPublicKey(privateKey);
    Data message("header.payload");
    CFErrorRef error;
    auto signature =
        SecKeyCreateSignature(privateKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384, message, &error);
    ASSERT_TRUE(signature);
    // An RSA signature is as long as the modulus: 2048 / 8 = 256 bytes.
    EXPECT_EQ(signature->count(), 256u);
    // PKCS#1 v1.5 is deterministic: the same message gives the same signature.
    EXPECT_EQ(SecKeyCreateSignature(privateKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384, message,
                                    nullptr),
              signature);
    EXPECT_TRUE(SecKeyVerifySignature(publicKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384, message,
                                      *signature, &error));

    Data tampered = *signature;
    // Flipping one bit leaves the length at 256, so the rejection must come from the signature
    // check and not from a size check.
    tampered.bytes()[10] ^= 1;
    EXPECT_FALSE(SecKeyVerifySignature(publicKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384, message,
                                       tampered, &error));
    EXPECT_EQ(error->code(), errSecVerifyFailed);
    EXPECT_FALSE(SecKeyVerifySignature(publicKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384,
                                       Data("header.payloaD"), *signature, &error));

    // The lambdas run in the loop below, not here. They capture by reference, so each call writes
    // to the one error variable that the loop resets and inspects.
    const std::pair<const char*, std::function<bool()>> misuses[] = {
        {"wrong algorithm",
         [&] {
             return SecKeyCreateSignature(privateKey, "rsaSignatureMessagePSSSHA256", message, &error)
                 .has_value();
         }},
        {"public key signs",
         [&] {
             return SecKeyCreateSignature(publicKey, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384,
                                          message, &error)
                 .has_value();
         }},
        {"no key",
         [&] {
             return SecKeyCreateSignature(nullptr, kSecKeyAlgorithmRSASignatureMessagePKCS1v15SHA384, message,
                                          &error)
                 .has_value();
         }},
        {"verify with wrong algorithm",
         [&] {
             return SecKeyVerifySignature(publicKey, "rsaEncryptionOAEPSHA1", message, *signature, &error);
         }},
    };
    for (const auto& [what, call] : misuses) {
        // The variable may still hold an error from an earlier call, and the assertion below would
        // then pass without this call having set one.
        error = nullptr;
        EXPECT_FALSE(call()) << what;
        ASSERT_TRUE(error) << what;
        EXPECT_EQ(error->code(), errSecParam) << what;
    }
}

TEST_F(SecKeyTest, PermanentKeysAreFoundByTagAndKeptSealed) {
    CFDictionary parameters{
        {kSecAttrKeyType, kSecAttrKeyTypeRSA},
        {kSecAttrKeySizeInBits, 2048},
        {kSecPrivateKeyAttrs,
         CFDictionary{{kSecAttrIsPermanent, 1}, {kSecAttrApplicationTag, "app.private"}}},
        {kSecPublicKeyAttrs, CFDictionary{{kSecAttrIsPermanent, 1}, {kSecAttrApplicationTag, "app.public"}}}};
    // Both pairs use the same parameters and so the same tags; a tag does not identify a single
    // key.
    SecKeyRef firstPublic, firstPrivate, secondPublic, secondPrivate;
    ASSERT_EQ(SecKeyGeneratePair(parameters, &firstPublic, &firstPrivate), errSecSuccess);
    ASSERT_EQ(SecKeyGeneratePair(parameters, &secondPublic, &secondPrivate), errSecSuccess);
    // The lookups below come after a close, so the keys have to be found again in a reopened
    // store.
    KeychainStore::shared().close();

    // Uses EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. Callers check the result themselves.
    auto lookUp = [](const char* tag, const char* limit) {
        CFTypeRef result;
        OSStatus status = SecItemCopyMatching({{kSecClass, kSecClassKey},
                                               {kSecAttrApplicationTag, tag},
                                               {kSecReturnRef, true},
                                               {kSecMatchLimit, limit}},
                                              &result);
        EXPECT_EQ(status, errSecSuccess) << tag;
        return result;
    };
    // Both pairs stay; a lookup of one gives the newest.
    auto privateKeys = lookUp("app.private", kSecMatchLimitAll);
    ASSERT_TRUE(privateKeys.array());
    ASSERT_EQ(privateKeys.array()->size(), 2u);
    // A search for all matches lists the oldest key first, whereas a limit of one, used below,
    // picks the last one added.
    EXPECT_EQ(external(privateKeys.array()->at(0).key()), external(firstPrivate));
    EXPECT_EQ(external(privateKeys.array()->at(1).key()), external(secondPrivate));
    auto newest = lookUp("app.private", kSecMatchLimitOne).key();
    ASSERT_TRUE(newest && newest->isPrivate());
    EXPECT_EQ(external(newest), external(secondPrivate));
    auto publicKey = lookUp("app.public", kSecMatchLimitOne).key();
    ASSERT_TRUE(publicKey && !publicKey->isPrivate());
    EXPECT_EQ(external(publicKey), external(secondPublic));

    // The same key cannot be added twice; a key made without permanence is not stored.
    EXPECT_EQ(SecItemAdd({{kSecClass, kSecClassKey}, {kSecValueRef, secondPrivate}}, nullptr),
              errSecDuplicateItem);
    ASSERT_TRUE(sharedPrivateKey());
    CFTypeRef all;
    EXPECT_EQ(SecItemCopyMatching({{kSecClass, kSecClassKey},
                                   {kSecAttrKeySizeInBits, 2048},
                                   {kSecReturnRef, true},
                                   {kSecMatchLimit, kSecMatchLimitAll}},
                                  &all),
              errSecSuccess);
    ASSERT_TRUE(all.array());
    // Two pairs with a public and a private half each make 4, since the search names no key class.
    // The refused duplicate must not have added a fifth.
    EXPECT_EQ(all.array()->size(), 4u);

    // The private bytes never appear in the store file.
    KeychainStore::shared().close();
    std::ifstream in(folder.path() / "keychain.sqlite3", std::ios::binary);
    std::string file(std::istreambuf_iterator<char>(in), {});
    Data privateDER = external(secondPrivate);
    // In the DER, the header, version, modulus and public exponent take 4 + 3 + 261 + 5 = 273
    // bytes, so the private exponent's content starts near 277 and runs for about 256. Bytes 300
    // to 363 lie inside it. A slice of the modulus would not do, because the stored public key
    // contains that too.
    std::string privateExponent(reinterpret_cast<const char*>(privateDER.data()) + 300, 64);
    EXPECT_EQ(file.find(privateExponent), std::string::npos);

    // Both generated private keys carry this tag, and one delete has to remove them both for the
    // lookup below to find nothing.
    EXPECT_EQ(SecItemDelete({{kSecClass, kSecClassKey}, {kSecAttrApplicationTag, "app.private"}}),
              errSecSuccess);
    EXPECT_EQ(
        SecItemCopyMatching({{kSecClass, kSecClassKey}, {kSecAttrApplicationTag, "app.private"}}, nullptr),
        errSecItemNotFound);
}

TEST_F(SecKeyTest, GenerationParametersAreChecked) {
    // Apart from the first two, the entries name RSA and spoil one other value: a size that is too
    // small, a size that is not a number, or a flag where a nested dictionary belongs.
    const std::pair<const char*, CFDictionary> cases[] = {
        {"no key type", {{kSecAttrKeySizeInBits, 2048}}},
        {"elliptic curve", {{kSecAttrKeyType, "EC"}, {kSecAttrKeySizeInBits, 256}}},
        {"1024 bits", {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 1024}}},
        {"size as words", {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, "big"}}},
        {"private attributes not a dictionary",
         {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 2048}, {kSecPrivateKeyAttrs, true}}},
    };
    for (const auto& [what, parameters] : cases) {
        CFErrorRef error;
        EXPECT_FALSE(SecKeyCreateRandomKey(parameters, &error)) << what;
        ASSERT_TRUE(error) << what;
        EXPECT_EQ(error->code(), errSecParam) << what;
    }
}

} // namespace
