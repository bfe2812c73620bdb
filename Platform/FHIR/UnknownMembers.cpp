/*
 * Finds, replaces, appends and removes key/text pairs by linear search over an array that is
 * absent until the first set.
 */
#include "FHIR/UnknownMembers.h"

#include <algorithm>

namespace FHIR {

const Array<UnknownMembers::Member>& UnknownMembers::members() const {
    // Shared empty array, so callers get a valid reference even when nothing is stored.
    static const Array<Member> none;
    return members_ ? *members_ : none;
}

const Text* UnknownMembers::find(std::string_view key) const {
    for (const auto& member : members()) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

void UnknownMembers::set(Text key, Text json) {
    auto& members = members_.emplace();
    for (auto& member : members) {
        if (member.first == key) {
            member.second = std::move(json);
            return;
        }
    }
    members.emplace_back(std::move(key), std::move(json));
}

bool UnknownMembers::remove(std::string_view key) {
    if (!members_)
        return false;
    auto it =
        std::find_if(members_->begin(), members_->end(), [&](const Member& m) { return m.first == key; });
    if (it == members_->end())
        return false;
    // Removing the last member leaves an empty array, which empty() and operator== treat like a
    // null one.
    members_->erase(it);
    return true;
}

} // namespace FHIR
