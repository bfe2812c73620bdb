#pragma once
// What every peer's handlers read: the seed, the shared state, the token registry and the base
// URLs of all peers (filled in once the peers have their ports, before any request is answered).

#include "SandboxCore/SandboxState.h"
#include "SandboxCore/SeedData.h"
#include "SandboxCore/TokenRegistry.h"

#include <string>

namespace Sandbox {

struct PeerContext {
    const SeedData* seed = nullptr;
    SandboxState* state = nullptr;
    TokenRegistry* tokens = nullptr;
    std::string ehrBaseURL;      // "https://127.0.0.2:8443/ehr/"
    std::string r4BaseURL;       // "https://127.0.0.3:8443/fhir/"
    std::string backendBaseURL;  // "https://127.0.0.4:8443/"
    std::string placesBaseURL;   // "https://127.0.0.5:8443" (no trailing slash)
    std::string userPoolBaseURL; // "https://127.0.0.6:8443/"
    std::string geocoderBaseURL; // "https://127.0.0.7:8443/"
};

} // namespace Sandbox
