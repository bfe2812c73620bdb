#pragma once
// Delivers posted notifications to the observers registered for their name (and, optionally,
// their sender), in registration order. Block observers are owned by the token they return:
// destroying the token unregisters them, and once that returns the block is not running on
// another thread and will not run again, even when removed during a delivery.

#include "Foundation/DispatchQueue.h"
#include "Foundation/Notification.h"

#include <functional>
#include <memory>
#include <optional>

namespace Foundation {

class NotificationToken;

class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `object` empty: notifications from any sender. `queue` empty: the block runs synchronously
    // on the posting thread; otherwise it is sent there with `async` (`.main`: the main queue).
    // The center does not keep `object` alive; once it is gone the observer hears nothing more.
    [[nodiscard]] NotificationToken addObserver(const Notification::Name& name,
                                                const std::shared_ptr<void>& object,
                                                std::optional<DispatchQueue> queue,
                                                std::function<void(const Notification&)> block);

    // Target-action form: `selector` is called synchronously on the posting thread. The target is
    // held weakly; its registrations end when it is destroyed or by `removeObserver(target)`.
    template <class T>
    void addObserver(const std::shared_ptr<T>& target, void (T::*selector)(const Notification&),
                     const Notification::Name& name, const std::shared_ptr<void>& object = nullptr) {
        std::weak_ptr<T> weak = target;
        addTargetObserver(target.get(), weak, name, object,
                          [weak, selector](const Notification& notification) {
                              if (auto strong = weak.lock())
                                  ((*strong).*selector)(notification);
                          });
    }
    // Removes every registration of the target-action form for `target`.
    void removeObserver(const void* target);
    // Removes the target's registrations for `name` (and `object`, when given).
    void removeObserver(const void* target, const Notification::Name& name,
                        const std::shared_ptr<void>& object = nullptr);

    void post(const Notification& notification);
    void post(const Notification::Name& name, std::shared_ptr<void> object = nullptr,
              Notification::UserInfo userInfo = {});

    struct Observation;
    struct Registry;

private:
    void addTargetObserver(const void* target, std::weak_ptr<void> weakTarget, const Notification::Name& name,
                           const std::shared_ptr<void>& object,
                           std::function<void(const Notification&)> call);
    std::shared_ptr<Registry> registry_;
};

// Keeps a block observer registered; move-only.
class NotificationToken {
public:
    NotificationToken() = default;
    NotificationToken(NotificationToken&& other) noexcept = default;
    NotificationToken& operator=(NotificationToken&& other) noexcept;
    ~NotificationToken() { invalidate(); }

    // Unregisters now (waiting for a delivery in progress on another thread).
    void invalidate();
    bool isValid() const { return observation_ != nullptr; }

private:
    friend class NotificationCenter;
    NotificationToken(std::weak_ptr<NotificationCenter::Registry> registry,
                      std::shared_ptr<NotificationCenter::Observation> observation)
        : registry_(std::move(registry)), observation_(std::move(observation)) {}
    std::weak_ptr<NotificationCenter::Registry> registry_;
    std::shared_ptr<NotificationCenter::Observation> observation_;
};

} // namespace Foundation
