/*
 * Reports network path changes to a handler on the caller's queue. start takes its paths from an
 * NWPathOverride when there is one, else from a RtnetlinkPathSource, and both feed State::report,
 * which filters the path and queues its delivery. State is shared so that queued deliveries can
 * outlive the monitor, and its mutex guards what changes after construction. A monitor runs once:
 * after cancel, start does nothing.
 */
#include "Network/NWPathMonitor.h"

#include "Network/NWPathOverride.h"
#include "Network/RtnetlinkPathSource.h"

#include "Foundation/Concurrency/Mutex.h"
#include "OSLog/Logger.h"

namespace Network {

namespace {
using Foundation::MutexLock;
const OSLog::Logger logger("Network", "monitor");
} // namespace

struct NWPathMonitor::State : std::enable_shared_from_this<NWPathMonitor::State> {
    // Written only during construction, which is why it is read without the mutex.
    std::optional<NWInterface::InterfaceType> requiredType;
    mutable Foundation::Mutex mutex;
    PathUpdateHandler handler VT_GUARDED_BY(mutex);
    std::optional<Foundation::DispatchQueue> queue VT_GUARDED_BY(mutex);
    NWPath currentPath VT_GUARDED_BY(mutex);
    bool started VT_GUARDED_BY(mutex) = false;
    bool cancelled VT_GUARDED_BY(mutex) = false;
    std::unique_ptr<RtnetlinkPathSource> source VT_GUARDED_BY(mutex);
    std::shared_ptr<NWPathOverride> override VT_GUARDED_BY(mutex);
    int overrideListener VT_GUARDED_BY(mutex) = 0;

    // The path as this monitor sees it: only interfaces of the required kind count.
    NWPath filtered(NWPath path) const {
        if (!requiredType)
            return path;
        // Erasing keeps the order, so the preferred interface stays first among those left.
        std::erase_if(path.availableInterfaces,
                      [&](const NWInterface& item) { return item.type != *requiredType; });
        // A monitor for wifi on a network with only cellular sees unsatisfied, with no address
        // families and no DNS.
        if (path.availableInterfaces.empty() && path.status == NWPath::Status::satisfied) {
            path.status = NWPath::Status::unsatisfied;
            path.supportsIPv4 = path.supportsIPv6 = path.supportsDNS = false;
        }
        return path;
    }

    void report(const NWPath& path) {
        MutexLock lock(mutex);
        if (cancelled || !queue)
            return;
        // The block holds the state strongly, so it stays valid if the monitor is destroyed first.
        queue->async([self = shared_from_this(), path = filtered(path)] {
            MutexLock lock(self->mutex);
            // Checked again because cancel may have run between queuing and delivery.
            if (self->cancelled)
                return;
            self->currentPath = path;
            // The handler is copied and called with the mutex released, so it can call
            // currentPath, setPathUpdateHandler or cancel without locking itself out. currentPath
            // is already updated by then.
            const auto handler = self->handler;
            lock.unlock();
            if (handler)
                handler(path);
        });
    }
};

NWPathMonitor::NWPathMonitor() : state_(std::make_shared<State>()) {}

NWPathMonitor::NWPathMonitor(NWInterface::InterfaceType requiredInterfaceType) : NWPathMonitor() {
    state_->requiredType = requiredInterfaceType;
}

NWPathMonitor::~NWPathMonitor() {
    cancel();
}

void NWPathMonitor::setPathUpdateHandler(PathUpdateHandler handler) {
    MutexLock lock(state_->mutex);
    state_->handler = std::move(handler);
}

NWPathMonitor::PathUpdateHandler NWPathMonitor::pathUpdateHandler() const {
    MutexLock lock(state_->mutex);
    return state_->handler;
}

void NWPathMonitor::start(Foundation::DispatchQueue queue) {
    {
        MutexLock lock(state_->mutex);
        if (state_->started || state_->cancelled)
            return;
        state_->started = true;
        state_->queue = std::move(queue);
    }
    // State owns the source and the override that hold this callback, so a strong pointer here
    // would keep the state alive in a cycle.
    std::weak_ptr<State> weak = state_;
    const auto onChange = [weak](const NWPath& path) {
        if (const auto state = weak.lock())
            state->report(path);
    };
    if (auto override = NWPathOverride::current()) {
        // Listening starts before the path is read, so a change in between is not missed.
        const int listener = override->addListener(onChange);
        const NWPath initial = override->path();
        {
            MutexLock lock(state_->mutex);
            state_->override = override;
            state_->overrideListener = listener;
        }
        // Called outside the block above because report takes the same mutex.
        state_->report(initial);
        return;
    }
    try {
        auto source = std::make_unique<RtnetlinkPathSource>();
        const NWPath initial = source->initialPath();
        source->startWatching(onChange);
        {
            MutexLock lock(state_->mutex);
            state_->source = std::move(source);
        }
        state_->report(initial);
    } catch (const std::system_error& error) {
        // Without the routing tables nothing can be known; assume the network works rather
        // than keep the app offline, and let requests fail on their own.
        logger.error("Path monitoring is unavailable (%{public}s); the path is reported as satisfied",
                     {std::string(error.what())});
        state_->report(NWPathOverride::pathWithStatus(NWPath::Status::satisfied));
    }
}

void NWPathMonitor::cancel() {
    std::unique_ptr<RtnetlinkPathSource> source;
    std::shared_ptr<NWPathOverride> override;
    int listener = 0;
    {
        MutexLock lock(state_->mutex);
        state_->cancelled = true;
        // Taken out under the mutex but released after it: a change being reported needs the
        // mutex, and joining its thread while holding it could deadlock. A second cancel finds
        // both pointers empty.
        source = std::move(state_->source);
        override = std::move(state_->override);
        listener = state_->overrideListener;
    }
    if (override)
        override->removeListener(listener);
    source.reset(); // joins the watching thread
}

NWPath NWPathMonitor::currentPath() const {
    MutexLock lock(state_->mutex);
    return state_->currentPath;
}

std::optional<Foundation::DispatchQueue> NWPathMonitor::queue() const {
    MutexLock lock(state_->mutex);
    return state_->queue;
}

} // namespace Network
