#pragma once
// A path that replaces the kernel's for every monitor started while it is installed: tests
// and the sandbox force a status and script changes with it. Each `setPath` is reported to
// every running monitor, also when it repeats the last path (so callers' duplicate handling can
// be tested).
//
// $VANTRA_NETWORK_STATUS installs one at the first monitor start: a status ("satisfied",
// "unsatisfied", "requiresConnection"), or a script of statuses with the seconds after that
// start at which each takes effect: "satisfied,unsatisfied@30,satisfied@45" (on the current
// clock, so a virtual clock drives it in tests).

#include "Network/NWPath.h"

#include "Foundation/Concurrency/Mutex.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Network {

class NWPathOverride : public std::enable_shared_from_this<NWPathOverride> {
public:
    using Listener = std::function<void(const NWPath&)>;
    struct Step {
        NWPath::Status status;
        double delay = 0; // seconds after the script starts
    };

    explicit NWPathOverride(NWPath path = pathWithStatus(NWPath::Status::satisfied));

    // The override monitors use now: the installed one, else the environment's (made on first
    // use), else nullptr (the kernel's path).
    static std::shared_ptr<NWPathOverride> current();
    // Tests: install an override (nullptr removes it). Affects monitors started afterwards.
    static void install(std::shared_ptr<NWPathOverride> override);
    // A script from $VANTRA_NETWORK_STATUS's syntax; nullopt (and a logged reason) when invalid.
    static std::optional<std::vector<Step>> parseScript(const std::string& text);
    // A path with `status`: satisfied ones use one wired interface "en0" for IPv4 and IPv6.
    static NWPath pathWithStatus(NWPath::Status status);

    NWPath path() const;
    void setPath(const NWPath& path);
    void setStatus(NWPath::Status status) { setPath(pathWithStatus(status)); }
    // Schedules the steps on the current clock, counting from now.
    void run(const std::vector<Step>& steps);

    // Monitors: the listener gets every later path; returns the id to remove it with.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    mutable Foundation::Mutex mutex_;
    NWPath path_ VT_GUARDED_BY(mutex_);
    std::map<int, Listener> listeners_ VT_GUARDED_BY(mutex_);
    int nextListener_ VT_GUARDED_BY(mutex_) = 1;
};

} // namespace Network
