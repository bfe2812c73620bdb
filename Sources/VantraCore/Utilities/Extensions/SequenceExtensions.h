#pragma once
// `Sequence.unique()`: the first occurrence of every element, in the sequence's order; and a
// checked look-up for the rows of lists that change under a table.

#include <cstddef>
#include <cstdint>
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

// The element at `index`, or null when the list holds none there: a table or collection view
// may ask for a row its list no longer has, and gets nothing rather than an exception.
template <class List> auto elementAt(List& list, std::int64_t index) -> decltype(&list[0]) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace VantraCore
