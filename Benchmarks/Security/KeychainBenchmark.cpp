// Keychain reads and writes of a 2 KB item (the size of a stored token or private key), and the
// client assertion the app signs on every token renewal. Runs in its own throw-away data folder.
#include "Foundation/UUID.h"
#include "JOSE/JWT.h"
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "Security/SecKey.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Security;
using Foundation::Data;

namespace {

// Points $VANTRA_HOME at a fresh folder for the whole run and removes it at exit.
struct BenchmarkDataFolder {
    std::filesystem::path path;
    // Runs during static initialisation, before the benchmarks start, so the variable is set
    // before any of them touches the keychain.
    BenchmarkDataFolder() {
        // mkdtemp replaces the X characters inside the buffer it is given, so the pattern has to
        // be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantra-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        ::setenv("VANTRA_HOME", path.c_str(), 1);
    }
    ~BenchmarkDataFolder() {
        // The store is closed first, so it no longer works in the folder when the folder is
        // deleted.
        KeychainStore::shared().close();
        std::filesystem::remove_all(path);
    }
} dataFolder;

// Add, update, delete and read all start from this dictionary, so the same account name leads each
// of them to the same item.
CFDictionary itemQuery(const char* account) {
    return {{kSecClass, kSecClassGenericPassword},
            {kSecAttrService, "com.example.patient"},
            {kSecAttrGeneric, Data(std::string(account))},
            {kSecAttrAccount, Data(std::string(account))}};
}

CFDictionary readQuery(const char* account) {
    auto query = itemQuery(account);
    query[kSecMatchLimit] = kSecMatchLimitOne;
    query[kSecReturnData] = true;
    return query;
}

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, so the item can already exist. Deleting it first keeps the add from failing as a
// duplicate; the delete's result is ignored because on the first call there may be nothing to
// delete.
void store(const char* account, const Data& value) {
    auto query = itemQuery(account);
    SecItemDelete(query);
    // Set only after the delete, which thus matches on the item's identity and not on its value.
    query[kSecValueData] = value;
    query[kSecAttrAccessible] = kSecAttrAccessibleWhenUnlocked;
    if (SecItemAdd(query, nullptr) != errSecSuccess)
        std::abort();
}

void KeychainRead2KB(benchmark::State& state) {
    store("vtk_accessToken", Data(std::string(2048, 't')));
    auto query = readQuery("vtk_accessToken");
    for (auto _ : state) {
        CFTypeRef result;
        // The length check stops the run if a read succeeds but brings back anything other than
        // the 2048 stored bytes.
        if (SecItemCopyMatching(query, &result) != errSecSuccess || result.data()->count() != 2048)
            std::abort();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(KeychainRead2KB)->Unit(benchmark::kMicrosecond);

void KeychainUpdate2KB(benchmark::State& state) {
    store("vtk_accessToken", Data(std::string(2048, 't')));
    auto query = itemQuery("vtk_accessToken");
    // Only the first update changes the stored bytes, from t to u; later ones write the same value
    // again.
    CFDictionary changes{{kSecValueData, Data(std::string(2048, 'u'))}};
    for (auto _ : state)
        if (SecItemUpdate(query, changes) != errSecSuccess)
            std::abort();
}
BENCHMARK(KeychainUpdate2KB)->Unit(benchmark::kMicrosecond);

JOSE::JWT clientAssertion() {
    JOSE::JWT jwt;
    jwt.claims["iss"] = "d7f1c2a4-5b8e-4f3a-9c61-2e0b7a9d4c15";
    jwt.claims["sub"] = "d7f1c2a4-5b8e-4f3a-9c61-2e0b7a9d4c15";
    jwt.claims["aud"] = "https://fhir.example.org/interconnect-fhir-oauth/oauth2/token";
    // A new identifier on each call makes every signed payload different; the other claims are
    // constants.
    jwt.claims["jti"] = Foundation::UUID().uuidString();
    jwt.claims["exp"] = 1797359700.123;
    return jwt;
}

const SecKeyRef& privateKey() {
    // Generated on the first call and then shared. Both signing benchmarks make that call before
    // their timed loop, so key generation is not measured.
    static SecKeyRef key = SecKeyCreateRandomKey(
        {{kSecAttrKeyType, kSecAttrKeyTypeRSA}, {kSecAttrKeySizeInBits, 2048}}, nullptr);
    return key;
}

void RS384SignClientAssertion(benchmark::State& state) {
    // One signer serves all iterations, so the loop times building the claims and signing, without
    // the cost of loading a key.
    auto signer = JOSE::JWTSigner::rs384(privateKey());
    for (auto _ : state) {
        auto jwt = clientAssertion();
        benchmark::DoNotOptimize(jwt.sign(*signer));
    }
}
BENCHMARK(RS384SignClientAssertion)->Unit(benchmark::kMicrosecond);

// What a renewal does: read the private key's bytes from the keychain, make a signer, sign.
void ClientAssertionFromStoredKey(benchmark::State& state) {
    store("vtk_privateKeyData", *SecKeyCopyExternalRepresentation(privateKey(), nullptr));
    auto query = readQuery("vtk_privateKeyData");
    for (auto _ : state) {
        CFTypeRef result;
        if (SecItemCopyMatching(query, &result) != errSecSuccess)
            std::abort();
        // Built from the stored bytes inside the loop, so the cost of making a signer counts here,
        // unlike in RS384SignClientAssertion.
        auto signer = JOSE::JWTSigner::rs384(*result.data());
        auto jwt = clientAssertion();
        benchmark::DoNotOptimize(jwt.sign(*signer));
    }
}
BENCHMARK(ClientAssertionFromStoredKey)->Unit(benchmark::kMicrosecond);

} // namespace
