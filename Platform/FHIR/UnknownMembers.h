#pragma once
// JSON members a model does not know, kept as their exact JSON text so that re-encoding a resource
// (read-modify-PUT) writes them back unchanged. Keeping the text, not a parsed tree, keeps decoding
// fast when servers add elements of their own. Most elements have none, so an empty set is one
// null pointer.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FHIR {

class UnknownMembers {
public:
    using Member = std::pair<std::string, std::string>; // key, JSON text of the value

    UnknownMembers() = default;
    UnknownMembers(const UnknownMembers& other);
    UnknownMembers(UnknownMembers&&) noexcept = default;
    UnknownMembers& operator=(const UnknownMembers& other);
    UnknownMembers& operator=(UnknownMembers&&) noexcept = default;
    ~UnknownMembers() = default;

    bool empty() const { return !members_ || members_->empty(); }
    size_t size() const { return members_ ? members_->size() : 0; }
    // In the order they were read or added.
    const std::vector<Member>& members() const;
    // The JSON text of the member named `key`, or nullptr.
    const std::string* find(std::string_view key) const;
    // Replaces or adds a member; `json` must be valid JSON text.
    void set(std::string key, std::string json);
    bool remove(std::string_view key);

    bool operator==(const UnknownMembers& other) const { return members() == other.members(); }

private:
    std::unique_ptr<std::vector<Member>> members_;
};

} // namespace FHIR
