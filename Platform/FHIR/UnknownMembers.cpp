#include "FHIR/UnknownMembers.h"

#include <algorithm>

namespace FHIR {

UnknownMembers::UnknownMembers(const UnknownMembers& other)
    : members_(other.empty() ? nullptr : std::make_unique<std::vector<Member>>(*other.members_)) {}

UnknownMembers& UnknownMembers::operator=(const UnknownMembers& other) {
    if (this != &other)
        members_ = other.empty() ? nullptr : std::make_unique<std::vector<Member>>(*other.members_);
    return *this;
}

const std::vector<UnknownMembers::Member>& UnknownMembers::members() const {
    static const std::vector<Member> none;
    return members_ ? *members_ : none;
}

const std::string* UnknownMembers::find(std::string_view key) const {
    for (const auto& member : members()) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

void UnknownMembers::set(std::string key, std::string json) {
    if (!members_)
        members_ = std::make_unique<std::vector<Member>>();
    for (auto& member : *members_) {
        if (member.first == key) {
            member.second = std::move(json);
            return;
        }
    }
    members_->emplace_back(std::move(key), std::move(json));
}

bool UnknownMembers::remove(std::string_view key) {
    if (!members_)
        return false;
    auto it =
        std::find_if(members_->begin(), members_->end(), [&](const Member& m) { return m.first == key; });
    if (it == members_->end())
        return false;
    members_->erase(it);
    return true;
}

} // namespace FHIR
