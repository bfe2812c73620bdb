#pragma once
// A named broadcast: the name, the object that sent it and a small map of details. Each layer that
// posts a notification defines its name, e.g.
//   inline const Foundation::Notification::Name networkReachabilityChanged{"networkReachabilityChanged"};

#include <any>
#include <compare>
#include <map>
#include <memory>
#include <string>

namespace Foundation {

struct Notification {
    struct Name {
        std::string rawValue;
        explicit Name(std::string raw) : rawValue(std::move(raw)) {}
        auto operator<=>(const Name&) const = default;
    };
    // Values of any copyable type: a status enum, a keyboard frame, an animation duration.
    using UserInfo = std::map<std::string, std::any>;

    Name name;
    std::shared_ptr<void> object; // the sender; may be empty
    UserInfo userInfo;

    // The userInfo entry under `key` when it holds a T, else nullptr.
    template <class T> const T* userInfoValue(const std::string& key) const {
        auto it = userInfo.find(key);
        return it == userInfo.end() ? nullptr : std::any_cast<T>(&it->second);
    }
};

} // namespace Foundation
