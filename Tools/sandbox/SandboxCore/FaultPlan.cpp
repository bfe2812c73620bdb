/*
 * Keeps armed faults in a list under one mutex; arm appends, and take removes the first that fits
 * a request.
 */
#include "SandboxCore/FaultPlan.h"

namespace Sandbox {

void FaultPlan::arm(Fault fault) {
    Foundation::MutexLock lock(mutex_);
    faults_.push_back(std::move(fault));
}

std::optional<FaultPlan::Fault> FaultPlan::take(const std::string& method, const std::string& path) {
    Foundation::MutexLock lock(mutex_);
    // Two faults for the same request are taken in the order they were armed.
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->path == path && (it->method.empty() || it->method == method)) {
            Fault fault = std::move(*it);
            faults_.erase(it);
            return fault;
        }
    }
    return std::nullopt;
}

} // namespace Sandbox
