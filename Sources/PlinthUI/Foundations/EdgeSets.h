#pragma once
// The named edge sets the layout code pins with: both sides, top and bottom, or every edge but one.

#include "UIKit/NSDirectionalRectEdge.h"

namespace PlinthUI::EdgeSets {

using UIKit::NSDirectionalRectEdge;

constexpr NSDirectionalRectEdge horizontal() {
    return NSDirectionalRectEdge::leading() | NSDirectionalRectEdge::trailing();
}
constexpr NSDirectionalRectEdge vertical() {
    return NSDirectionalRectEdge::top() | NSDirectionalRectEdge::bottom();
}
constexpr NSDirectionalRectEdge notTop() {
    return {NSDirectionalRectEdge::all().rawValue & ~NSDirectionalRectEdge::top().rawValue};
}
constexpr NSDirectionalRectEdge notLeading() {
    return {NSDirectionalRectEdge::all().rawValue & ~NSDirectionalRectEdge::leading().rawValue};
}
constexpr NSDirectionalRectEdge notBottom() {
    return {NSDirectionalRectEdge::all().rawValue & ~NSDirectionalRectEdge::bottom().rawValue};
}
constexpr NSDirectionalRectEdge notTrailing() {
    return {NSDirectionalRectEdge::all().rawValue & ~NSDirectionalRectEdge::trailing().rawValue};
}

} // namespace PlinthUI::EdgeSets
