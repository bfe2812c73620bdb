#include "Network/NWPathOverride.h"

#include "Foundation/Clock.h"
#include "Foundation/ProcessInfo.h"
#include "OSLog/Logger.h"

#include <cstdlib>
#include <sstream>

namespace Network {

namespace {

using Foundation::MutexLock;

const OSLog::Logger logger("Network", "override");

struct Installed {
    Foundation::Mutex mutex;
    std::shared_ptr<NWPathOverride> override VT_GUARDED_BY(mutex);
    bool environmentRead VT_GUARDED_BY(mutex) = false;
};

// Allocated once and never destroyed, so it stays usable while other statics are torn down at
// exit.
Installed& installed() {
    static auto* state = new Installed();
    return *state;
}

} // namespace

NWPathOverride::NWPathOverride(NWPath path) : path_(std::move(path)) {}

std::shared_ptr<NWPathOverride> NWPathOverride::current() {
    auto& state = installed();
    MutexLock lock(state.mutex);
    if (!state.override && !state.environmentRead) {
        // Set before parsing, so an invalid script is tried and logged once, not on each call.
        state.environmentRead = true;
        const auto text = Foundation::ProcessInfo::processInfo().environmentValue("VANTRA_NETWORK_STATUS");
        if (text && !text->empty()) {
            if (const auto steps = parseScript(*text)) {
                // run() needs an object already owned by a shared_ptr, and no listener can exist
                // yet, so steps without a delay notify nobody.
                state.override = std::make_shared<NWPathOverride>(pathWithStatus(steps->front().status));
                state.override->run(*steps);
            }
        }
    }
    return state.override;
}

void NWPathOverride::install(std::shared_ptr<NWPathOverride> override) {
    auto& state = installed();
    MutexLock lock(state.mutex);
    state.override = std::move(override);
    // Marks the environment as dealt with, so after install(nullptr) current() returns null
    // instead of building the environment's override.
    state.environmentRead = true;
}

std::optional<std::vector<NWPathOverride::Step>> NWPathOverride::parseScript(const std::string& text) {
    std::vector<Step> steps;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto at = item.find('@');
        // Without '@', `at` is npos and the whole item is the status. "unsatisfied@30" gives the
        // status unsatisfied and a delay of 30.
        const auto status = Foundation::fromRawValue<NWPath::Status>(item.substr(0, at));
        double delay = 0;
        bool valid = status.has_value();
        if (valid && at != std::string::npos) {
            const std::string number = item.substr(at + 1);
            char* end = nullptr;
            delay = std::strtod(number.c_str(), &end);
            // The number must use up the rest of the item, so "@30s" and "@" are refused, as are
            // negative delays.
            valid = !number.empty() && end == number.c_str() + number.size() && delay >= 0;
        }
        if (!valid) {
            logger.error(
                "VANTRA_NETWORK_STATUS: \"%{public}s\" is not a status or status@seconds; the network's own "
                "path is used",
                {item});
            return std::nullopt;
        }
        steps.push_back({*status, delay});
    }
    // Only empty text gets here without steps, and it is not logged.
    if (steps.empty())
        return std::nullopt;
    return steps;
}

NWPath NWPathOverride::pathWithStatus(NWPath::Status status) {
    NWPath path;
    path.status = status;
    if (status == NWPath::Status::satisfied) {
        path.availableInterfaces.push_back({"en0", NWInterface::InterfaceType::wiredEthernet, 2});
        path.supportsIPv4 = path.supportsIPv6 = path.supportsDNS = true;
    }
    return path;
}

NWPath NWPathOverride::path() const {
    MutexLock lock(mutex_);
    return path_;
}

void NWPathOverride::setPath(const NWPath& path) {
    // Listeners are copied under the lock and called outside it, so one may call path() or
    // removeListener() without deadlock. A listener removed meanwhile can still get this path.
    std::vector<Listener> listeners;
    {
        MutexLock lock(mutex_);
        path_ = path;
        for (const auto& [id, listener] : listeners_)
            listeners.push_back(listener);
    }
    for (const auto& listener : listeners)
        listener(path);
}

void NWPathOverride::run(const std::vector<Step>& steps) {
    const auto clock = Foundation::Clock::current();
    // Delays all count from this one reading: with start 100, steps @30 and @45 run at 130 and
    // 145.
    const double start = clock->now();
    for (const auto& step : steps) {
        if (step.delay <= 0) {
            setStatus(step.status);
            continue;
        }
        // A pending step must not keep the override alive; once it is gone, the step does nothing.
        std::weak_ptr<NWPathOverride> weak = weak_from_this();
        clock->schedule(start + step.delay, [weak, status = step.status] {
            if (const auto self = weak.lock())
                self->setStatus(status);
        });
    }
}

int NWPathOverride::addListener(Listener listener) {
    MutexLock lock(mutex_);
    listeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void NWPathOverride::removeListener(int id) {
    MutexLock lock(mutex_);
    listeners_.erase(id);
}

} // namespace Network
