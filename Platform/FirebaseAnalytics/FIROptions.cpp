/*
 * Builds options either from a property list file or from two given strings. Reading a file parses
 * the plist, requires a dictionary at its root, then walks one table that pairs each known key
 * with the field it fills, so all keys get the same check. Problems found while reading are logged
 * and returned as nullptr, so callers must test the result.
 */
#include "FirebaseAnalytics/FIROptions.h"

#include "Foundation/Bundle.h"
#include "Foundation/PropertyListSerialization.h"
#include "OSLog/Logger.h"

namespace FirebaseAnalytics {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("FirebaseAnalytics", "configuration");
    return log;
}

// Reads `key` into `target`; false when the value is there but is no text.
bool readText(const Foundation::PropertyListValue::Dictionary& plist, const char* key,
              std::optional<std::string>& target) {
    // A missing key counts as success and leaves `target` as it was, so optional fields stay
    // nullopt.
    auto found = plist.find(key);
    if (found == plist.end())
        return true;
    const std::string* text = found->second.string();
    if (!text)
        return false;
    target = *text;
    return true;
}

} // namespace

std::shared_ptr<FIROptions> FIROptions::make(const std::filesystem::path& contentsOfFile) {
    // A placeholder, declared outside the try block so that the parsed value is still alive when
    // its dictionary is read below.
    Foundation::PropertyListValue plist("");
    try {
        plist = Foundation::PropertyListSerialization::propertyList(contentsOfFile);
    } catch (const Foundation::PropertyListError& error) {
        logger().error("Could not read the options file: %{public}s", {error.what()});
        return nullptr;
    }
    const auto* dictionary = plist.dictionary();
    if (!dictionary) {
        logger().error("The options file %{public}s is not a dictionary.", {contentsOfFile.string()});
        return nullptr;
    }
    auto options = std::make_shared<FIROptions>();
    // These two fields are plain strings in FIROptions. Reading them through optionals lets them
    // share the table, and a missing one becomes "" at the end.
    std::optional<std::string> googleAppID, GCMSenderID;
    const std::pair<const char*, std::optional<std::string>*> fields[] = {
        {kGoogleAppIDKey, &googleAppID},
        {kGCMSenderIDKey, &GCMSenderID},
        {kAPIKeyKey, &options->apiKey},
        {kBundleIDKey, &options->bundleID},
        {kClientIDKey, &options->clientID},
        {kProjectIDKey, &options->projectID},
        {kStorageBucketKey, &options->storageBucket},
        {kDatabaseURLKey, &options->databaseURL},
    };
    // The first value of the wrong type rejects the whole file: a number under API_KEY gives
    // nullptr even when the other keys are fine.
    for (const auto& [key, target] : fields) {
        if (!readText(*dictionary, key, *target)) {
            logger().error("The options file %{public}s has a %{public}s that is not text.",
                           {contentsOfFile.string(), key});
            return nullptr;
        }
    }
    options->googleAppID = googleAppID.value_or("");
    options->GCMSenderID = GCMSenderID.value_or("");
    return options;
}

std::shared_ptr<FIROptions> FIROptions::make(std::string googleAppID, std::string GCMSenderID) {
    auto options = std::make_shared<FIROptions>();
    options->googleAppID = std::move(googleAppID);
    options->GCMSenderID = std::move(GCMSenderID);
    return options;
}

std::shared_ptr<FIROptions> FIROptions::defaultOptions() {
    auto file = Foundation::Bundle::main()->path("GoogleService-Info", "plist");
    return file ? make(*file) : nullptr;
}

} // namespace FirebaseAnalytics
