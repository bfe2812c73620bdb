#pragma once
// What every peer's handlers read: the seed, the shared state, the token registry and the base
// URLs of all peers (filled in once the peers have their ports, before any request is answered)
// and the key of the sandbox's controls.

#include "SandboxCore/SandboxState.h"
#include "SandboxCore/SeedData.h"
#include "SandboxCore/TokenRegistry.h"

#include <string>

namespace Sandbox {

struct PeerContext {
    const SeedData* seed = nullptr;
    SandboxState* state = nullptr;
    TokenRegistry* tokens = nullptr;
    std::string ehrBaseURL;      // "https://127.0.0.2:9443/ehr/"
    std::string r4BaseURL;       // "https://127.0.0.3:9443/fhir/"
    std::string backendBaseURL;  // "https://127.0.0.4:9443/"
    std::string placesBaseURL;   // "https://127.0.0.5:9443" (no trailing slash)
    std::string userPoolBaseURL; // "https://127.0.0.7:9443/"
    std::string geocoderBaseURL; // "https://127.0.0.8:9443/"
    std::string controlKey;      // random at each start: the bearer of the sandbox's own controls
};

} // namespace Sandbox
