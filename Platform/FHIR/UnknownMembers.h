#pragma once
// JSON members a model does not know, kept as their exact JSON text so that re-encoding a resource
// (read-modify-PUT) writes them back unchanged. Keeping the text, not a parsed tree, keeps decoding
// fast when servers add elements of their own. Most elements have none, so an empty set is one
// null pointer.

#include "FHIR/Array.h"
#include "FHIR/Indirect.h"
#include "FHIR/Text.h"

#include <string_view>
#include <utility>

namespace FHIR {

class UnknownMembers {
public:
    using Member = std::pair<Text, Text>; // key, JSON text of the value

    bool empty() const { return !members_ || members_->empty(); }
    size_t size() const { return members_ ? members_->size() : 0; }
    // In the order they were read or added.
    const Array<Member>& members() const;
    // The JSON text of the member named `key`, or nullptr.
    const Text* find(std::string_view key) const;
    // Replaces or adds a member; `json` must be valid JSON text.
    void set(Text key, Text json);
    bool remove(std::string_view key);

    bool operator==(const UnknownMembers& other) const { return members() == other.members(); }

private:
    Indirect<Array<Member>> members_;
};

} // namespace FHIR
