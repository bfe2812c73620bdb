#pragma once
// One peer of the sandbox: an HTTPS server on its own loopback address with a small router.
// Every request is logged (method, path, status; never the query, headers or body, which carry
// secrets), may be delayed or answered by an armed fault first, and any failure of a handler
// becomes the peer's own error answer instead of a crash.

#include "SandboxCore/FaultPlan.h"
#include "SandboxCore/PeerRequest.h"
#include "SandboxCore/PeerResponse.h"
#include "SandboxCore/RequestRecord.h"

#include <functional>
#include <memory>
#include <openssl/types.h>
#include <stdexcept>
#include <string>

namespace Sandbox {

class PeerServer {
public:
    // The address and port could not be bound (most often: another program holds them).
    struct AddressInUse : std::runtime_error {
        AddressInUse(std::string address, int port, const std::string& message)
            : std::runtime_error(message), address(std::move(address)), port(port) {}
        std::string address;
        int port;
    };

    using Handler = std::function<PeerResponse(const PeerRequest&)>;
    // Makes the peer's error answer (FHIR OperationOutcome, OAuth error, Places status...).
    using ErrorMaker = std::function<PeerResponse(int status, const std::string& message)>;

    struct Settings {
        std::string name;    // for the log ("ehr", "backend"...)
        std::string address; // "127.0.0.2"
        int port = 0;        // 0: a free port
        double latency = 0;  // seconds added before every answer
        std::shared_ptr<FaultPlan> faults;
        std::shared_ptr<RequestRecord> record; // optional
    };

    PeerServer(Settings settings, ErrorMaker errors);
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    // Routes match the method and the path piece by piece; "{name}" takes one piece.
    void route(const std::string& method, const std::string& pattern, Handler handler);

    // Takes the address and port (exclusively) with this certificate and key. Throws AddressInUse
    // when they cannot be bound.
    void bind(X509* certificate, EVP_PKEY* key);
    // Starts answering on a thread of its own (after bind).
    void listen();
    void stop();

    const std::string& name() const;
    const std::string& address() const;
    int port() const;
    // "https://<address>:<port>" without a trailing slash.
    std::string origin() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Sandbox
