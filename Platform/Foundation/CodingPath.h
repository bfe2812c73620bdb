#pragma once
// One step from the top-level value to the value being coded (a member name or an index),
// linked to the steps before it. Built on the stack while coding and turned into text
// ("entry[3].resource.id") only when an error needs it.

#include <cstddef>
#include <string>
#include <string_view>

namespace Foundation {

struct CodingPath {
    const CodingPath* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
    bool isRoot = true;

    static CodingPath member(const CodingPath& parent, std::string_view key) {
        return CodingPath{&parent, key, 0, false, false};
    }
    static CodingPath element(const CodingPath& parent, std::size_t index) {
        return CodingPath{&parent, {}, index, true, false};
    }
    std::string description() const;
};

} // namespace Foundation
