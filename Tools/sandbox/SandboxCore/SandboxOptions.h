#pragma once
// How one sandbox runs: where its state lives, where the seed comes from, which addresses and
// port its peers take, token lifetimes, latency and armed faults. Parsed from the command line
// of vantra-sandbox; tests fill it directly.

#include "SandboxCore/FaultPlan.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sandbox {

struct SandboxOptions {
    // State, the CA and the environment file. Default: $VANTRA_SANDBOX_HOME, else
    // $XDG_DATA_HOME/VantraSandbox (~/.local/share/VantraSandbox).
    std::filesystem::path dataFolder;
    std::filesystem::path seedFolder; // default: Tools/sandbox/seed of this source tree
    bool reset = false;               // drop the saved state and start again from the seed
    // The first peer's loopback address; the others take the next ones (127.0.0.2, .3, .4, .5,
    // .7, .8: 127.0.0.6 is where the desktop app listens for its OAuth redirect).
    // "127.0.0.1" puts every peer on 127.0.0.1, each then on its own port.
    std::string firstAddress = "127.0.0.2";
    int port = 0;                // every peer's port (0: each a free one)
    double tokenLifetime = 3600; // seconds, for every access token the peers issue
    double latency = 0;          // seconds before each answer
    std::vector<FaultPlan::Fault> faults;
    // When set, every answered request is appended here as a JSON line (see RequestRecord).
    std::filesystem::path recordFile;

    static std::filesystem::path defaultDataFolder();
    static std::filesystem::path defaultSeedFolder();

    // Throws std::invalid_argument with a message for unknown or malformed options.
    static SandboxOptions parse(int argc, const char* const argv[]);
    static const char* usage();
};

} // namespace Sandbox
