#include "FHIR/UnknownMembers.h"

#include <algorithm>

namespace FHIR {

const std::string* UnknownMembers::find(std::string_view key) const {
    for (const auto& member : members_) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

void UnknownMembers::set(std::string key, std::string json) {
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(json);
            return;
        }
    }
    members_.emplace_back(std::move(key), std::move(json));
}

bool UnknownMembers::remove(std::string_view key) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.first == key; });
    if (it == members_.end())
        return false;
    members_.erase(it);
    return true;
}

} // namespace FHIR
