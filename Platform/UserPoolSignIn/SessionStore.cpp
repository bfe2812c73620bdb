/*
 * Turns a session into one JSON object and back, and keeps its bytes through the SecItem calls.
 * The constructor builds the service name from the pool and app client ids; load, save and remove
 * find the item by that name and the fixed account, so another pool or client has a session of its
 * own. Apart from that name nothing is held in memory: each call goes to the keychain.
 */
#include "UserPoolSignIn/SessionStore.h"

#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "UserPoolSignIn/Error.h"

#include <nlohmann/json.hpp>

namespace UserPoolSignIn {

using namespace Security;

namespace {

constexpr const char* account = "session";

// Completes the sentence with a past participle ("read", "saved", "removed"). A problem with
// opening the keychain says more than the status text, so it wins when there is one; the status
// number is added either way.
Error keychainError(const std::string& what, OSStatus status) {
    const std::string problem = KeychainStore::shared().openProblem();
    return Error(Error::Kind::keychain, "The sign-in session could not be " + what + ": " +
                                            (problem.empty() ? SecCopyErrorMessageString(status) : problem) +
                                            " (" + std::to_string(status) + ")");
}

} // namespace

SessionStore::SessionStore(const std::string& poolId, const std::string& appClientId)
    : service_("UserPoolSignIn." + poolId + "." + appClientId) {}

std::optional<StoredSession> SessionStore::load() const {
    CFTypeRef result;
    OSStatus status = SecItemCopyMatching({{kSecClass, kSecClassGenericPassword},
                                           {kSecAttrService, service_},
                                           {kSecAttrAccount, account},
                                           {kSecMatchLimit, kSecMatchLimitOne},
                                           {kSecReturnData, true}},
                                          &result);
    if (status == errSecItemNotFound)
        return std::nullopt;
    if (status != errSecSuccess)
        throw keychainError("read", status);
    // With exceptions off, a failed parse gives a discarded value, and so does the empty text used
    // when no data came back. at() throws on such a value, so broken JSON, a missing key and a
    // wrong type all end in the catch below.
    auto json =
        nlohmann::json::parse(result.data() ? result.data()->toString() : std::string(), nullptr, false);
    try {
        return StoredSession{
            json.at("username").get<std::string>(),
            Tokens{json.at("idToken").get<std::string>(), json.at("accessToken").get<std::string>(),
                   json.at("refreshToken").get<std::string>(),
                   Foundation::Date::fromTimeIntervalSince1970(json.at("expiration").get<double>())}};
    } catch (const nlohmann::json::exception&) {
        throw keychainError("read", errSecDecode);
    }
}

void SessionStore::save(const StoredSession& session) const {
    const nlohmann::json json = {{"username", session.username},
                                 {"idToken", session.tokens.idToken},
                                 {"accessToken", session.tokens.accessToken},
                                 {"refreshToken", session.tokens.refreshToken},
                                 {"expiration", session.tokens.expiration.timeIntervalSince1970()}};
    const Foundation::Data value(json.dump());
    const CFDictionary query = {
        {kSecClass, kSecClassGenericPassword}, {kSecAttrService, service_}, {kSecAttrAccount, account}};
    // Updating first overwrites an existing item in place. Deleting and adding again would lose
    // the old session if the add failed.
    OSStatus status = SecItemUpdate(query, {{kSecValueData, value}});
    if (status == errSecItemNotFound) {
        CFDictionary attributes = query;
        attributes[kSecValueData] = value;
        // Set only when the item is created; an update changes the value alone.
        attributes[kSecAttrAccessible] = kSecAttrAccessibleWhenUnlocked;
        status = SecItemAdd(attributes, nullptr);
    }
    if (status != errSecSuccess)
        throw keychainError("saved", status);
}

void SessionStore::remove() const {
    OSStatus status = SecItemDelete(
        {{kSecClass, kSecClassGenericPassword}, {kSecAttrService, service_}, {kSecAttrAccount, account}});
    // Having nothing to delete counts as success, so removing twice does no harm.
    if (status != errSecSuccess && status != errSecItemNotFound)
        throw keychainError("removed", status);
}

} // namespace UserPoolSignIn
