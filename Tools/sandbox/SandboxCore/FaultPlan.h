#pragma once
// Answers armed for tests and demos: "the next request to this path gets this status", each used
// once. Shared by every peer of a sandbox; safe to arm from any thread while requests run.
//
// Tests in the sandbox's own process can arm more: a body of their choosing (garbage, a resource
// of the wrong type), an answer replaced only after the request has been handled (the server
// did the work, the app hears something else), and a hook that runs when the request arrives
// (it may block, keeping that one request in flight).

#include "Foundation/Concurrency/Mutex.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

class FaultPlan {
public:
    struct Fault {
        Fault() = default;
        Fault(std::string method, std::string path, int status = 500)
            : method(std::move(method)), path(std::move(path)), status(status) {}

        std::string method; // empty: any method
        std::string path;   // the request path exactly, without the query
        int status = 500;
        // The answer's body (as `contentType`) in place of the protocol's error answer.
        std::optional<std::string> body;
        std::string contentType = "application/fhir+json";
        // The request is handled as usual first (what it changes stays changed); then its
        // answer becomes `status` with `body`, or stays its own when there is no body.
        bool afterHandling = false;
        // Runs on the peer's thread when the request arrives, before anything else.
        std::function<void()> onArrival;
    };

    void arm(Fault fault);
    // The fault armed for this request, removed from the plan; nothing when none is armed.
    std::optional<Fault> take(const std::string& method, const std::string& path);

private:
    Foundation::Mutex mutex_;
    std::vector<Fault> faults_ VT_GUARDED_BY(mutex_);
};

} // namespace Sandbox
