/*
 * Keeps registered observers in a shared registry and hands each posted notification to those that
 * match, on the posting thread or through their queue. A post gathers the matches under the
 * registry's lock and delivers after releasing it, so blocks may post, add or remove observers
 * themselves. Removal takes an observation off the list and then deactivates it, which stops later
 * deliveries and waits for those running on other threads. Tokens refer to the registry weakly, so
 * they may outlive the center.
 */
#include "Foundation/NotificationCenter.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <condition_variable>
#include <vector>

namespace Foundation {

// One registration. The fields above the mutex are filled in before it is added to the registry
// and only read afterwards, so they need no lock; `active` and `inFlight` change during its life
// and do.
struct NotificationCenter::Observation {
    Notification::Name name;
    const void* objectAddress = nullptr; // null: any sender
    std::weak_ptr<void> object;
    std::optional<DispatchQueue> queue;
    std::function<void(const Notification&)> block;
    const void* target = nullptr; // target-action form only
    std::weak_ptr<void> weakTarget;

    Mutex mutex;
    std::condition_variable_any idle;
    bool active VT_GUARDED_BY(mutex) = true;
    int inFlight VT_GUARDED_BY(mutex) = 0;

    Observation(Notification::Name n) : name(std::move(n)) {}

    bool matches(const Notification& notification) const {
        if (notification.name != name)
            return false;
        if (!objectAddress)
            return true;
        // The address alone is not enough: a new object may be allocated where the registered
        // sender stood, so that sender must also still be alive.
        return notification.object.get() == objectAddress && !object.expired();
    }
    // The test of `target` matters because a block observer's empty weak pointer also counts as
    // expired.
    bool targetGone() const { return target && weakTarget.expired(); }

    void deliver(const Notification& notification);
    void deactivate();
};

struct NotificationCenter::Registry {
    Mutex mutex;
    std::vector<std::shared_ptr<Observation>> observations VT_GUARDED_BY(mutex);

    void add(std::shared_ptr<Observation> observation) {
        MutexLock lock(mutex);
        observations.push_back(std::move(observation));
    }

    // Unregisters the observations `which` selects; their deliveries end before this returns.
    template <class Predicate> void remove(Predicate which) {
        // Deactivation happens after the registry's lock is released, because it may wait for a
        // running block, and that block may need the same lock to post or unregister.
        std::vector<std::shared_ptr<Observation>> removed;
        {
            MutexLock lock(mutex);
            // The stable partition keeps the remaining observations in registration order, which
            // is also the delivery order. `which` runs under the lock and must not call back into
            // the registry.
            auto split = std::stable_partition(observations.begin(), observations.end(),
                                               [&](const auto& observation) { return !which(*observation); });
            removed.assign(split, observations.end());
            observations.erase(split, observations.end());
        }
        for (auto& observation : removed)
            observation->deactivate();
    }
};

namespace {
// The observations whose blocks are running on this thread, so that an observer removed from
// inside its own block does not wait for itself.
thread_local std::vector<const NotificationCenter::Observation*> deliveringHere;
} // namespace

void NotificationCenter::Observation::deliver(const Notification& notification) {
    {
        // Testing `active` and raising `inFlight` under one lock leaves no gap: deactivate either
        // sees this delivery counted or has already stopped it.
        MutexLock lock(mutex);
        if (!active)
            return;
        ++inFlight;
    }
    // A destructor does the closing steps so that they also run when the block throws. Nested
    // deliveries on a thread end in reverse order, so pop_back removes the right entry.
    struct Finish {
        Observation& self;
        ~Finish() {
            deliveringHere.pop_back();
            {
                MutexLock lock(self.mutex);
                --self.inFlight;
            }
            // The observation still exists here, because post's list or the queued closure holds a
            // shared pointer to it.
            self.idle.notify_all();
        }
    };
    deliveringHere.push_back(this);
    Finish finish{*this};
    block(notification);
}

void NotificationCenter::Observation::deactivate() {
    MutexLock lock(mutex);
    active = false;
    // Deliveries on this thread cannot finish until this call returns, so they are left out of the
    // wait. With three in flight, two of them nested here, it waits until two remain.
    const auto own = std::count(deliveringHere.begin(), deliveringHere.end(), this);
    while (inFlight > own)
        lock.wait(idle);
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::~NotificationCenter() {
    // Deactivates the remaining observations as well, so blocks running on other threads end
    // before the registry is released.
    registry_->remove([](const Observation&) { return true; });
}

NotificationToken NotificationCenter::addObserver(const Notification::Name& name,
                                                  const std::shared_ptr<void>& object,
                                                  std::optional<DispatchQueue> queue,
                                                  std::function<void(const Notification&)> block) {
    auto observation = std::make_shared<Observation>(name);
    observation->objectAddress = object.get();
    observation->object = object;
    observation->queue = std::move(queue);
    observation->block = std::move(block);
    registry_->add(observation);
    return NotificationToken(registry_, std::move(observation));
}

void NotificationCenter::addTargetObserver(const void* target, std::weak_ptr<void> weakTarget,
                                           const Notification::Name& name,
                                           const std::shared_ptr<void>& object,
                                           std::function<void(const Notification&)> call) {
    auto observation = std::make_shared<Observation>(name);
    observation->objectAddress = object.get();
    observation->object = object;
    observation->block = std::move(call);
    // The raw pointer serves only as an identity to compare; the call itself goes through a weak
    // pointer.
    observation->target = target;
    observation->weakTarget = std::move(weakTarget);
    registry_->add(std::move(observation));
}

void NotificationCenter::removeObserver(const void* target) {
    // Block observers have a null target, so a null argument would otherwise select all of them.
    if (!target)
        return;
    registry_->remove([&](const Observation& observation) { return observation.target == target; });
}

void NotificationCenter::removeObserver(const void* target, const Notification::Name& name,
                                        const std::shared_ptr<void>& object) {
    if (!target)
        return;
    registry_->remove([&](const Observation& observation) {
        // With an object given, only registrations made for that sender go; one made for any
        // sender stays.
        return observation.target == target && observation.name == name &&
               (!object || observation.objectAddress == object.get());
    });
}

void NotificationCenter::post(const Notification& notification) {
    // Registrations of destroyed targets are cleared out at the next post, whatever its name.
    registry_->remove([](const Observation& observation) { return observation.targetGone(); });
    std::vector<std::shared_ptr<Observation>> matching;
    {
        MutexLock lock(registry_->mutex);
        for (const auto& observation : registry_->observations) {
            if (observation->matches(notification))
                matching.push_back(observation);
        }
    }
    // An observer added from here on misses this notification, and one removed before its turn is
    // skipped by deliver.
    for (const auto& observation : matching) {
        if (observation->queue) {
            // The closure holds its own copies because post may return before it runs. The copied
            // notification also keeps the sender alive until then.
            observation->queue->async([observation, notification] { observation->deliver(notification); });
        } else {
            observation->deliver(notification);
        }
    }
}

void NotificationCenter::post(const Notification::Name& name, std::shared_ptr<void> object,
                              Notification::UserInfo userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

NotificationToken& NotificationToken::operator=(NotificationToken&& other) noexcept {
    // Without this test, a self-assignment would unregister the token's own observer.
    if (this != &other) {
        invalidate();
        registry_ = std::move(other.registry_);
        observation_ = std::move(other.observation_);
    }
    return *this;
}

void NotificationToken::invalidate() {
    // Emptying the member first makes a second call do nothing, while the local pointer keeps the
    // observation alive to the end.
    auto observation = std::move(observation_);
    if (!observation)
        return;
    if (auto registry = registry_.lock()) {
        // Comparing addresses removes just this registration, even when others share its name and
        // sender.
        registry->remove([&](const NotificationCenter::Observation& candidate) {
            return &candidate == observation.get();
        });
    } else {
        observation->deactivate();
    }
}

} // namespace Foundation
