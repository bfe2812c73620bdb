#pragma once
// The settings of every environment, read once from JSON files: the resource bundle's
// "Config/Environments.json", then the file that $VANTRA_CONFIG names, whose values replace the
// bundled ones key by key (so a file with only the servers' addresses is enough). The format:
//
//     { "prod": { "epicBaseURL": "https://...", ... }, "dev": { ... }, "stage": { ... } }
//
// Every environment needs every key but "caFile" (an extra CA to trust, a path read from the
// folder of the file naming it) and "mapsBaseUrl" (where directions open), as non-empty text. Server
// addresses must be https, except plain http to this machine (localhost, 127.0.0.0/8, ::1): tokens and
// credentials never travel in clear text to another host. Base URLs that paths are appended to end in "/";
// the redirect, Google Maps and maps addresses do not. Errors name the file and key, never a value.

#include "VantraCore/NetworkServices/Helpers/EnvironmentValues.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VantraCore {

class EnvironmentSettings {
public:
    struct LoadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The settings the app uses, loaded from `sources()` on first use. Settings that cannot be
    // loaded are a fault of the installation: the program stops with the error's message.
    static std::shared_ptr<const EnvironmentSettings> shared();
    // Tests: installs other settings; nullptr loads `sources()` again on next use.
    static void setShared(std::shared_ptr<const EnvironmentSettings> settings);

    // The files read, in order; later files override earlier ones. The bundled file must exist;
    // a named override that is missing is an error too (a mistyped path must not fall back
    // silently to other servers).
    static std::vector<std::filesystem::path> sources();

    // Throws LoadError.
    static EnvironmentSettings load(const std::vector<std::filesystem::path>& files);

    // The values of the environment with this raw value ("prod", "dev", "stage").
    const EnvironmentValues& values(std::string_view environment) const;

private:
    std::map<std::string, EnvironmentValues, std::less<>> values_;
};

} // namespace VantraCore
