#pragma once
// `Sequence.unique()`: the first occurrence of every element, in the sequence's order.

#include <iterator>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace VantraCore {

template <class Sequence> auto unique(const Sequence& sequence) {
    using Element = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<Element> result;
    std::unordered_set<Element> seen;
    for (const auto& element : sequence)
        if (seen.insert(element).second)
            result.push_back(element);
    return result;
}

} // namespace VantraCore
