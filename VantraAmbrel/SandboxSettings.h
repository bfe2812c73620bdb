#pragma once
// Where the local sandbox serves the peers that the app's environment settings have no keys
// for, read from the "sandbox.json" it writes to its data folder: the CA its certificates come
// from, the user pool and the reverse geocoder. The app finds the file through
// $VANTRA_SANDBOX_SETTINGS.

#include "Foundation/URL.h"
#include "UserPoolSignIn/UserPoolConfiguration.h"

#include <filesystem>
#include <optional>

namespace VantraAmbrel {

struct SandboxSettings {
    std::filesystem::path caFile;
    std::filesystem::path environmentsFile; // the servers' addresses in the app's settings format
    UserPoolSignIn::UserPoolConfiguration userPool;
    Foundation::URL geocoderURL;

    // Throws std::runtime_error naming the file and the missing or malformed key.
    static SandboxSettings load(const std::filesystem::path& file);
    // The file named by $VANTRA_SANDBOX_SETTINGS; nothing when it is not set.
    static std::optional<SandboxSettings> fromEnvironment();

    // Points the process at the sandbox before the hub starts: the environment settings come
    // from `environmentsFile` unless $VANTRA_CONFIG names another file; the user-pool client and
    // the location device's reverse geocoder are made with sessions that trust `caFile`.
    void install() const;
};

} // namespace VantraAmbrel
