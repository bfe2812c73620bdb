#pragma once
// The app's only secure store: the EHR and backend tokens with their expiry texts, the
// signed-in patient id, the dynamic client id and the RSA private key's bytes, each one
// generic-password item under one service name. Every read and write goes straight to the
// keychain (nothing is cached), so any thread may use it.
//
// Presence rules: writing no value deletes the item; an empty stored value reads as none; every
// write reports whether it reached the keychain, so callers never take a failed write as done.

#include "Foundation/Data.h"
#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONEncoder.h"
#include "Security/CFDictionary.h"
#include "VantraCore/Manager/KeychainConstants.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantraCore {

struct JWTBearerModel;
struct VTWSTokenModel;

class VTKeychainWrapper {
public:
    // The process-wide wrapper over defaultServiceName().
    static const std::shared_ptr<VTKeychainWrapper>& current();
    // The main bundle's identifier, or "KeychainWrapper" when it has none.
    static std::string defaultServiceName();

    explicit VTKeychainWrapper(std::string serviceName);
    virtual ~VTKeychainWrapper() = default;

    const std::string& serviceName() const { return serviceName_; }

    // Adds the item or replaces its bytes; true when the keychain took them.
    bool set(const Foundation::Data& value, std::string_view key);
    bool set(std::string_view value, std::string_view key);
    std::optional<Foundation::Data> data(std::string_view key) const;
    // Nothing when there is no item or its bytes are not UTF-8.
    std::optional<std::string> string(std::string_view key) const;
    // True when an item was deleted.
    bool remove(std::string_view key);
    // Deletes every item under this service name and the RSA key items under the app's two key
    // tags; true when something was deleted.
    bool removeAllKeys();
    // Why the keychain cannot be used at all (a damaged or unsafe store file, named with its
    // path; never a value), or nothing when it opens.
    std::optional<std::string> storeProblem() const;

    // Any codable value as its JSON bytes; a value that does not encode stores nothing.
    template <class T> void saveCodable(const T& value, std::string_view key) {
        Foundation::Data bytes;
        try {
            bytes = Foundation::JSONEncoder().encode(value);
        } catch (const std::exception&) {
            return;
        }
        set(bytes, key);
    }
    // Nothing when there is no item or its bytes do not decode as T.
    template <class T> std::optional<T> getCodable(std::string_view key) const {
        auto bytes = data(key);
        if (!bytes)
            return std::nullopt;
        try {
            return Foundation::JSONDecoder().decode<T>(*bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // Typed items. Setters return false when the keychain refused the write (or the delete of
    // an item that exists, for no value).
    std::optional<std::string> accessToken() const;
    bool setAccessToken(const std::optional<std::string>& value);
    std::optional<std::string> accessTokenExpiryTime() const;
    bool setAccessTokenExpiryTime(const std::optional<std::string>& value);
    std::optional<std::string> patientID() const;
    bool setPatientID(const std::optional<std::string>& value);
    std::optional<std::string> dynamicClientID() const;
    bool setDynamicClientID(const std::optional<std::string>& value);
    std::optional<Foundation::Data> privateKeyData() const;
    bool setPrivateKeyData(const std::optional<Foundation::Data>& value);
    std::optional<std::string> vtwsAccessToken() const;
    bool setVtwsAccessToken(const std::optional<std::string>& value);
    std::optional<std::string> vtwsAccessTokenExpiryTime() const;
    bool setVtwsAccessTokenExpiryTime(const std::optional<std::string>& value);

    // The access token, its expiry (now + expiresIn as the token-expiry text) and the patient
    // id; false when any write failed.
    bool storeDataInKeychain(const JWTBearerModel& jwtModel);
    // The backend token and its expiry text; false when any write failed.
    bool storeDataInKeychain(const VTWSTokenModel& vtwsTokenModel);

private:
    std::optional<std::string> text(std::string_view key) const;
    bool setText(const std::optional<std::string>& value, std::string_view key);
    bool update(const Foundation::Data& value, std::string_view key);

    Security::CFDictionary itemQuery(std::string_view key) const;

    KeychainConstants keychainConstants_;
    std::string serviceName_;
};

} // namespace VantraCore
