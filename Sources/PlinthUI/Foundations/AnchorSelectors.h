#pragma once
// Names for the anchors of the view being constrained (its own, or those of its layout-margins
// guide), the centre axes, and what the multi-constraint helpers return.

#include "UIKit/NSLayoutAnchor.h"

#include <cstdint>
#include <map>
#include <memory>

namespace UIKit {
class NSLayoutConstraint;
}

namespace PlinthUI {

enum class XAxisAnchor {
    leadingAnchor,
    centerXAnchor,
    trailingAnchor,
    leadingMarginAnchor,
    centerXMarginAnchor,
    trailingMarginAnchor
};

enum class YAxisAnchor {
    topAnchor,
    centerYAnchor,
    bottomAnchor,
    topMarginAnchor,
    centerYMarginAnchor,
    bottomMarginAnchor
};

enum class DimensionAnchor { heightAnchor, widthAnchor };

// Which centre axes to pin.
struct Center {
    std::uint64_t rawValue = 0;

    static constexpr Center x() { return {1}; }
    static constexpr Center y() { return {2}; }
    static constexpr Center all() { return {3}; }

    constexpr bool contains(Center member) const { return (rawValue & member.rawValue) == member.rawValue; }
    constexpr Center operator|(Center other) const { return {rawValue | other.rawValue}; }
    constexpr bool operator==(const Center&) const = default;
};

// The constraints a multi-constraint helper built, keyed by the attribute they pin; an edge or
// axis that was not asked for has no entry.
using ConstraintDictionary = std::map<UIKit::NSLayoutAttribute, std::shared_ptr<UIKit::NSLayoutConstraint>>;

} // namespace PlinthUI
