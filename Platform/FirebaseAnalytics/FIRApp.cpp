/*
 * Keeps the process-wide table of configured apps, keyed by name. The configure overloads end in
 * the one that takes a name, which validates its input and then adds the app; lookups and deletion
 * use the same table under the same mutex. A name can be configured again only after its app has
 * been deleted.
 */
#include "FirebaseAnalytics/FIRApp.h"

#include "FirebaseAnalytics/Error.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace FirebaseAnalytics {

namespace {

struct Registry {
    Foundation::Mutex mutex;
    std::map<std::string, std::shared_ptr<FIRApp>> apps VT_GUARDED_BY(mutex);
};

// Built on first use, which C++ makes thread-safe, so it works even during static initialisation.
Registry& registry() {
    static Registry shared;
    return shared;
}

// The parameter is unsigned char because isalnum is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
bool isValidAppName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

} // namespace

void FIRApp::configure() {
    auto options = FIROptions::defaultOptions();
    if (!options)
        throw Error(Error::Kind::invalidOptions,
                    "FIRApp configure could not find a valid GoogleService-Info.plist in the main bundle.");
    configure(kDefaultAppName, std::move(options));
}

void FIRApp::configure(std::shared_ptr<const FIROptions> options) {
    configure(kDefaultAppName, std::move(options));
}

void FIRApp::configure(const std::string& name, std::shared_ptr<const FIROptions> options) {
    if (!isValidAppName(name))
        throw Error(Error::Kind::invalidAppName,
                    "App name \"" + name + "\" is invalid: use letters, digits, \"-\" and \"_\" only.");
    if (!options)
        throw Error(Error::Kind::invalidOptions, "Options is nil. Please pass valid options.");
    if (options->googleAppID.empty())
        throw Error(Error::Kind::invalidOptions, "Configuration fails: the options have no GOOGLE_APP_ID.");
    if (options->GCMSenderID.empty())
        throw Error(Error::Kind::invalidOptions, "Configuration fails: the options have no GCM_SENDER_ID.");

    auto& shared = registry();
    Foundation::MutexLock lock(shared.mutex);
    // Lookup and insertion share one lock, so of two threads configuring the same name exactly one
    // succeeds and the other gets the error.
    if (shared.apps.count(name))
        throw Error(Error::Kind::appAlreadyConfigured,
                    name == kDefaultAppName ? std::string("Default app has already been configured.")
                                            : "App named " + name + " has already been configured.");
    shared.apps.emplace(name, std::make_shared<FIRApp>(name, std::move(options)));
}

std::shared_ptr<FIRApp> FIRApp::defaultApp() {
    return appNamed(kDefaultAppName);
}

// The caller shares ownership, so the app stays usable even if another thread deletes it from the
// table.
std::shared_ptr<FIRApp> FIRApp::appNamed(const std::string& name) {
    auto& shared = registry();
    Foundation::MutexLock lock(shared.mutex);
    auto found = shared.apps.find(name);
    return found == shared.apps.end() ? nullptr : found->second;
}

void FIRApp::deleteApp() {
    auto& shared = registry();
    Foundation::MutexLock lock(shared.mutex);
    auto found = shared.apps.find(name_);
    // The pointer comparison protects a successor: if "a" was deleted and configured again, a
    // second deleteApp on the old object leaves the new "a" alone. Erasing may release the last
    // reference to this object, so no member may be used afterwards.
    if (found != shared.apps.end() && found->second.get() == this)
        shared.apps.erase(found);
}

} // namespace FirebaseAnalytics
