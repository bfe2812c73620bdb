#pragma once
// The settings of an analytics app, read from an options property list ("GoogleService-Info.plist",
// "GoogleService-Info-dev.plist", ...). Reading only fails for a file that is missing or is no
// dictionary plist; whether the required keys are there is checked when an app is configured.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace FirebaseAnalytics {

class FIROptions {
public:
    // The plist keys.
    static constexpr const char* kGoogleAppIDKey = "GOOGLE_APP_ID";
    static constexpr const char* kGCMSenderIDKey = "GCM_SENDER_ID";
    static constexpr const char* kAPIKeyKey = "API_KEY";
    static constexpr const char* kBundleIDKey = "BUNDLE_ID";
    static constexpr const char* kClientIDKey = "CLIENT_ID";
    static constexpr const char* kProjectIDKey = "PROJECT_ID";
    static constexpr const char* kStorageBucketKey = "STORAGE_BUCKET";
    static constexpr const char* kDatabaseURLKey = "DATABASE_URL";

    // `init(contentsOfFile:)`: nullptr (with an error logged) when the file cannot be read, is not
    // a dictionary plist, or holds a known key with a value that is not text.
    static std::shared_ptr<FIROptions> make(const std::filesystem::path& contentsOfFile);
    // `init(googleAppID:gcmSenderID:)`.
    static std::shared_ptr<FIROptions> make(std::string googleAppID, std::string GCMSenderID);
    // "GoogleService-Info.plist" of the main bundle; nullptr when there is none.
    static std::shared_ptr<FIROptions> defaultOptions();

    // Empty when the file has no such key.
    std::string googleAppID;
    std::string GCMSenderID;
    std::optional<std::string> apiKey;
    std::optional<std::string> bundleID;
    std::optional<std::string> clientID;
    std::optional<std::string> projectID;
    std::optional<std::string> storageBucket;
    std::optional<std::string> databaseURL;
};

} // namespace FirebaseAnalytics
