#pragma once
// JSON members a model does not know, kept as their exact JSON text so that re-encoding a resource
// (read-modify-PUT) writes them back unchanged. Keeping the text, not a parsed tree, keeps decoding
// fast when servers add elements of their own.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FHIR {

class UnknownMembers {
public:
    using Member = std::pair<std::string, std::string>; // key, JSON text of the value

    bool empty() const { return members_.empty(); }
    size_t size() const { return members_.size(); }
    const std::vector<Member>& members() const { return members_; }
    // The JSON text of the member named `key`, or nullptr.
    const std::string* find(std::string_view key) const;
    // Replaces or adds a member; `json` must be valid JSON text.
    void set(std::string key, std::string json);
    bool remove(std::string_view key);

    bool operator==(const UnknownMembers&) const = default;

private:
    std::vector<Member> members_;
};

} // namespace FHIR
