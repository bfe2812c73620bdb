#pragma once
// One running sandbox: every peer the app talks to, each on its own loopback address over HTTPS
// with a certificate from the sandbox's local CA, serving the seed data and the shared state.
//
// On start it writes two files to its data folder, both readable by their owner only (they hold
// the sandbox's demo credentials):
//
// "Environments.json", exactly the app's settings format, so $VANTRA_CONFIG can name it:
//   { "prod": { "epicBaseURL": "https://127.0.0.2:9443/ehr/",
//               "hapiBaseURL": "https://127.0.0.3:9443/fhir/",
//               "vtwsBaseURL": "https://127.0.0.4:9443/",
//               "googleMapsBaseUrl": "https://127.0.0.5:9443",
//               "redirectUrl": "http://127.0.0.6:9443",   // the app's own redirect listener
//               "epicClientId", "vtwsTenantId", "vtwsClientUserName", "vtwsClientPassword",
//               "googleAPIKey": the seed's values, "caFile": "<data>/ca.pem" },
//     "dev": { the same }, "stage": { the same } }
//
// "sandbox.json", what that format has no keys for (the tests read it too):
//   { "caFile": "<data>/ca.pem",                  // the CA every peer's certificate comes from
//     "environmentsFile": "<data>/Environments.json",
//     "userPool": { "endpoint": "https://127.0.0.7:9443/", "region", "poolId", "appClientId" },
//     "geocoderBaseURL": "https://127.0.0.8:9443/",
//     "control": { "baseURL": "https://127.0.0.2:9443/sandbox/",  // the sandbox's own controls
//                  "key": a new random bearer at every start },
//     "peers": { "ehr": { "address": "127.0.0.2", "port": 9443, "baseURL": "..." }, ... },
//     "pid": 1234, "dataFolder": "<data>" }

#include "SandboxCore/FaultPlan.h"
#include "SandboxCore/SandboxOptions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Sandbox {

class SandboxServer {
public:
    struct Peer {
        std::string name; // "ehr", "r4", "backend", "places", "userpool", "geocoder"
        std::string address;
        int port = 0;
        std::string baseURL; // as the app's settings take it
    };

    // Reads the seed and the saved state (or makes it) and the CA. Throws std::runtime_error.
    explicit SandboxServer(SandboxOptions options);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // Binds every peer, writes Environments.json, then serves. Throws std::runtime_error when an
    // address or port cannot be bound.
    void start();
    void stop();

    const std::vector<Peer>& peers() const;
    const Peer& peer(const std::string& name) const;
    std::filesystem::path environmentFile() const;
    std::filesystem::path sandboxFile() const;
    std::filesystem::path certificateAuthorityFile() const;
    // A seed setting by JSON pointer ("/backend/clientPassword").
    std::string setting(const std::string& pointer) const;
    // Arms `fault` for the next request to `fault.path` (see FaultPlan).
    void failOnce(FaultPlan::Fault fault);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Sandbox
