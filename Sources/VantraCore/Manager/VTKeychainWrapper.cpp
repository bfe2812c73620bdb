/*
 * Stores tokens, ids and the private key as generic password items under one service name, one
 * item for each key. The named text accessors go through text and setText, which treat an empty
 * value as an absent one, and these rest on the raw reads and writes built from itemQuery. Nothing
 * is cached, so each read asks the keychain. Failures shrink to false or nothing on the way up;
 * storeProblem is the call that tells whether the store itself is at fault.
 */
#include "VantraCore/Manager/VTKeychainWrapper.h"

#include "Foundation/Bundle.h"
#include "Foundation/String.h"
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerModel.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"

namespace VantraCore {

namespace {

namespace Keys {
// These names are part of the stored items: after renaming one, values saved under the old name
// are no longer found.
constexpr std::string_view accessToken = "vtk_accessToken";
constexpr std::string_view accessTokenExpiryTime = "vtk_accessTokenExpiryTime";
constexpr std::string_view patientID = "vtk_patientID";
constexpr std::string_view dynamicClientID = "vtk_dynamicClientID";
constexpr std::string_view privateKeyData = "vtk_privateKeyData";
constexpr std::string_view vtwsAccessToken = "vtk_vtwsAccessToken";
constexpr std::string_view vtwsAccessTokenExpiryTime = "vtk_vtwsAccessTokenExpiryTime";
} // namespace Keys

Foundation::Data bytes(std::string_view text) {
    return Foundation::Data(text);
}

} // namespace

// The static is initialised once even when several threads ask first, and all callers share the
// one wrapper.
const std::shared_ptr<VTKeychainWrapper>& VTKeychainWrapper::current() {
    static const auto wrapper = std::make_shared<VTKeychainWrapper>(defaultServiceName());
    return wrapper;
}

// The service name is part of each query, so a process with another bundle identifier looks for
// other items. The fixed name serves a process that has none.
std::string VTKeychainWrapper::defaultServiceName() {
    auto main = Foundation::Bundle::main();
    auto identifier = main ? main->bundleIdentifier() : std::nullopt;
    return identifier ? *identifier : "KeychainWrapper";
}

VTKeychainWrapper::VTKeychainWrapper(std::string serviceName) : serviceName_(std::move(serviceName)) {}

// Service and account together identify a generic password. Adding, reading, updating and removing
// all start from this query, so they reach the same item; a change here hides items stored before.
Security::CFDictionary VTKeychainWrapper::itemQuery(std::string_view key) const {
    const auto& names = keychainConstants_;
    return {{names.secClass, Security::kSecClassGenericPassword},
            {names.secAttrService, serviceName_},
            {names.secAttrGeneric, bytes(key)},
            {names.secAttrAccount, bytes(key)}};
}

// Tries to add first and falls back to an update. Setting "a" and then "b" under one key adds "a";
// the second add reports a duplicate, and the update replaces the value with "b".
bool VTKeychainWrapper::set(const Foundation::Data& value, std::string_view key) {
    auto query = itemQuery(key);
    query[keychainConstants_.secValueData] = value;
    // The item can be read only while the device is unlocked; a read at another time fails and
    // looks like a missing value.
    query[keychainConstants_.secAttrAccessible] = Security::kSecAttrAccessibleWhenUnlocked;
    const auto status = Security::SecItemAdd(query, nullptr);
    if (status == Security::errSecSuccess)
        return true;
    if (status == Security::errSecDuplicateItem)
        return update(value, key);
    return false;
}

bool VTKeychainWrapper::set(std::string_view value, std::string_view key) {
    return set(bytes(value), key);
}

// Changes the value alone, so the item keeps the accessibility it was added with. A key with no
// item gives false.
bool VTKeychainWrapper::update(const Foundation::Data& value, std::string_view key) {
    return Security::SecItemUpdate(itemQuery(key), {{keychainConstants_.secValueData, value}}) ==
           Security::errSecSuccess;
}

std::optional<Foundation::Data> VTKeychainWrapper::data(std::string_view key) const {
    auto query = itemQuery(key);
    query[keychainConstants_.secMatchLimit] = Security::kSecMatchLimitOne;
    query[keychainConstants_.secReturnData] = true;
    Security::CFTypeRef result;
    // A missing item and a failed read both give nothing, so the caller cannot tell them apart.
    if (Security::SecItemCopyMatching(query, &result) != Security::errSecSuccess || !result.data())
        return std::nullopt;
    return *result.data();
}

std::optional<std::string> VTKeychainWrapper::string(std::string_view key) const {
    auto value = data(key);
    if (!value)
        return std::nullopt;
    // Built from pointer and count because the bytes need not end in a zero, and a zero inside
    // them is kept.
    std::string text(reinterpret_cast<const char*>(value->data()), value->count());
    // Bytes that are not UTF-8 count as no value here; data() still returns them.
    if (!Foundation::String::isValidUTF8(text))
        return std::nullopt;
    return text;
}

// Also false when there was no item to delete, which setText and setPrivateKeyData allow for.
bool VTKeychainWrapper::remove(std::string_view key) {
    return Security::SecItemDelete(itemQuery(key)) == Security::errSecSuccess;
}

bool VTKeychainWrapper::removeAllKeys() {
    // The query names no account, so it covers items of this service beyond the keys listed above.
    const auto status =
        Security::SecItemDelete({{keychainConstants_.secClass, Security::kSecClassGenericPassword},
                                 {keychainConstants_.secAttrService, serviceName_}});
    // The RSA pair goes with the private key's bytes: nothing of a signed-out user may sign.
    JWTManager::deleteKeyItems();
    // Speaks only of the password items: false also when none was stored, and the RSA deletion
    // does not affect it.
    return status == Security::errSecSuccess;
}

std::optional<std::string> VTKeychainWrapper::storeProblem() const {
    // No result is asked for, as only the status matters. Finding nothing counts as healthy: the
    // store answered and is merely empty.
    const auto status =
        Security::SecItemCopyMatching({{keychainConstants_.secClass, Security::kSecClassGenericPassword},
                                       {keychainConstants_.secAttrService, serviceName_}},
                                      nullptr);
    if (status == Security::errSecSuccess || status == Security::errSecItemNotFound)
        return std::nullopt;
    // The reason the store could not be opened says more than the status, so the general message
    // is used only when there is none.
    auto problem = Security::KeychainStore::shared().openProblem();
    return problem.empty() ? Security::SecCopyErrorMessageString(status) : problem;
}

std::optional<std::string> VTKeychainWrapper::text(std::string_view key) const {
    // An empty string already in the store is reported as absent, matching setText, which never
    // writes one.
    auto value = string(key);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

bool VTKeychainWrapper::setText(const std::optional<std::string>& value, std::string_view key) {
    // Clearing succeeds if the item is gone afterwards. With nothing stored, remove gives false
    // but data finds nothing, so the result is true; if the item is still readable, the result is
    // false.
    if (!value || value->empty())
        return remove(key) || !data(key);
    return set(std::string_view(*value), key);
}

std::optional<std::string> VTKeychainWrapper::accessToken() const {
    return text(Keys::accessToken);
}
bool VTKeychainWrapper::setAccessToken(const std::optional<std::string>& value) {
    return setText(value, Keys::accessToken);
}
std::optional<std::string> VTKeychainWrapper::accessTokenExpiryTime() const {
    return text(Keys::accessTokenExpiryTime);
}
bool VTKeychainWrapper::setAccessTokenExpiryTime(const std::optional<std::string>& value) {
    return setText(value, Keys::accessTokenExpiryTime);
}
std::optional<std::string> VTKeychainWrapper::patientID() const {
    return text(Keys::patientID);
}
bool VTKeychainWrapper::setPatientID(const std::optional<std::string>& value) {
    return setText(value, Keys::patientID);
}
std::optional<std::string> VTKeychainWrapper::dynamicClientID() const {
    return text(Keys::dynamicClientID);
}
bool VTKeychainWrapper::setDynamicClientID(const std::optional<std::string>& value) {
    return setText(value, Keys::dynamicClientID);
}
// Read as raw bytes, since a DER key is rarely valid UTF-8 and string() would then reject it.
std::optional<Foundation::Data> VTKeychainWrapper::privateKeyData() const {
    auto value = data(Keys::privateKeyData);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}
bool VTKeychainWrapper::setPrivateKeyData(const std::optional<Foundation::Data>& value) {
    // The same rule as in setText: an absent or empty key removes the item, and finding none
    // counts as success.
    if (!value || value->isEmpty())
        return remove(Keys::privateKeyData) || !data(Keys::privateKeyData);
    return set(*value, Keys::privateKeyData);
}
// This token and its expiry have keys of their own, so replacing them leaves the other access
// token untouched.
std::optional<std::string> VTKeychainWrapper::vtwsAccessToken() const {
    return text(Keys::vtwsAccessToken);
}
bool VTKeychainWrapper::setVtwsAccessToken(const std::optional<std::string>& value) {
    return setText(value, Keys::vtwsAccessToken);
}
std::optional<std::string> VTKeychainWrapper::vtwsAccessTokenExpiryTime() const {
    return text(Keys::vtwsAccessTokenExpiryTime);
}
bool VTKeychainWrapper::setVtwsAccessTokenExpiryTime(const std::optional<std::string>& value) {
    return setText(value, Keys::vtwsAccessTokenExpiryTime);
}

bool VTKeychainWrapper::storeDataInKeychain(const JWTBearerModel& jwtModel) {
    // All three are written even after a failure, so no older token outlives a newer patient id.
    bool stored = setAccessToken(jwtModel.accessToken);
    // The call stands left of && because a false on the left would skip it. If the first write
    // fails and the others succeed, both are still made and the result is false.
    stored = setAccessTokenExpiryTime(dateAndTimeInString(jwtModel.expiresIn)) && stored;
    return setPatientID(jwtModel.patient) && stored;
}

bool VTKeychainWrapper::storeDataInKeychain(const VTWSTokenModel& vtwsTokenModel) {
    bool stored = setVtwsAccessToken(vtwsTokenModel.accessToken);
    // The expiry is written even if the token was not, and either failure makes the result false.
    return setVtwsAccessTokenExpiryTime(dateAndTimeInString(vtwsTokenModel.expiresIn)) && stored;
}

} // namespace VantraCore
