#pragma once
// One running sandbox: every peer the app talks to, each on its own loopback address over HTTPS
// with a certificate from the sandbox's local CA, serving the seed data and the shared state.
//
// On start it writes "Environments.json" to its data folder, usable as the app's $VANTRA_CONFIG
// override and read by the tests:
//
//   {
//     "caFile": "<data>/ca.pem",                     // the CA to trust for every peer
//     "environments": {                              // the same values for prod, dev and stage
//       "dev": {
//         "epicBaseURL": "https://127.0.0.2:8443/ehr/",
//         "hapiBaseURL": "https://127.0.0.3:8443/fhir/",
//         "vtwsBaseURL": "https://127.0.0.4:8443/",
//         "vtwsTenantId": "...", "vtwsClientUserName": "...", "vtwsClientPassword": "...",
//         "epicClientId": "...", "redirectUrl": "https://vantra-ambrel.sandbox.test",
//         "googleMapsBaseUrl": "https://127.0.0.5:8443", "googleAPIKey": "...",
//         "userPoolEndpoint": "https://127.0.0.6:8443/", "userPoolRegion": "us-east-1",
//         "userPoolId": "...", "userPoolAppClientId": "...",
//         "geocoderBaseURL": "https://127.0.0.7:8443/",
//         "caFile": "<data>/ca.pem"
//       }, "prod": {...}, "stage": {...}
//     },
//     "peers": { "ehr": {"address": "127.0.0.2", "port": 8443, "baseURL": "..."}, ... },
//     "sandbox": { "pid": 1234, "dataFolder": "<data>" }
//   }
//
// The file holds the sandbox's demo credentials, so only its owner may read it.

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
    std::filesystem::path certificateAuthorityFile() const;
    // A seed setting by JSON pointer ("/backend/clientPassword").
    std::string setting(const std::string& pointer) const;
    // Answers the next request to `fault.path` with `fault.status`.
    void failOnce(FaultPlan::Fault fault);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Sandbox
