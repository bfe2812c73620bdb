#pragma once
// Enumerations with raw values: each one lists its cases with their raw values once, in
// declaration order, and gets `rawValue(e)`, `fromRawValue<E>(raw)` and `allCases<E>()` from
// that table. Text raw values are keys, asset names and identifiers; numbers are codes and
// measures. The table is a specialisation of `Foundation::RawValues` beside the enumeration; a
// specialisation belongs to its template's namespace, so another module writes it after its own
// namespace closes:
//
//     namespace Network { enum class Status { satisfied, unsatisfied }; }
//     template <> struct Foundation::RawValues<Network::Status> {
//         static constexpr std::pair<Network::Status, std::string_view> cases[] = {
//             {Network::Status::satisfied, "satisfied"}, {Network::Status::unsatisfied, "unsatisfied"}};
//     };

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Foundation {

template <class E> struct RawValues;

template <class E>
concept RawRepresentable = std::is_enum_v<E> && requires {
    std::size(RawValues<E>::cases);
};

template <RawRepresentable E>
using RawValueType = std::remove_cvref_t<decltype(std::begin(RawValues<E>::cases)->second)>;

template <class E>
concept StringRawRepresentable = RawRepresentable<E> && std::is_same_v<RawValueType<E>, std::string_view>;

// The raw value of a case: text as std::string, numbers as they are.
template <RawRepresentable E> auto rawValue(E value) {
    using Raw = RawValueType<E>;
    using Result = std::conditional_t<std::is_same_v<Raw, std::string_view>, std::string, Raw>;
    for (const auto& [item, raw] : RawValues<E>::cases)
        if (item == value)
            return Result(raw);
    return Result{}; // only for a value outside the declared cases
}

// init(rawValue:): exact match (case-sensitive, no trimming), nothing for any other value.
template <RawRepresentable E> std::optional<E> fromRawValue(const RawValueType<E>& raw) {
    for (const auto& [item, candidate] : RawValues<E>::cases)
        if (candidate == raw)
            return item;
    return std::nullopt;
}

template <RawRepresentable E> std::vector<E> allCases() {
    std::vector<E> result;
    for (const auto& entry : RawValues<E>::cases)
        result.push_back(entry.first);
    return result;
}

} // namespace Foundation
