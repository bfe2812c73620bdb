#pragma once
// Answers armed for tests and demos: "the next request to this path gets this status", each used
// once. Shared by every peer of a sandbox; safe to arm from any thread while requests run.

#include "Foundation/Concurrency/Mutex.h"

#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

class FaultPlan {
public:
    struct Fault {
        std::string method; // empty: any method
        std::string path;   // the request path exactly, without the query
        int status = 500;
    };

    void arm(Fault fault);
    // The status armed for this request, removed from the plan; nothing when none is armed.
    std::optional<int> take(const std::string& method, const std::string& path);

private:
    Foundation::Mutex mutex_;
    std::vector<Fault> faults_ VT_GUARDED_BY(mutex_);
};

} // namespace Sandbox
