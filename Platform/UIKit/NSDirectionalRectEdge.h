#pragma once
// A set of rectangle edges named by layout direction (leading and trailing instead of left and
// right): which edges a layout helper pins.

namespace UIKit {

struct NSDirectionalRectEdge {
    unsigned rawValue = 0;

    static constexpr NSDirectionalRectEdge none() { return {0}; }
    static constexpr NSDirectionalRectEdge top() { return {1}; }
    static constexpr NSDirectionalRectEdge leading() { return {2}; }
    static constexpr NSDirectionalRectEdge bottom() { return {4}; }
    static constexpr NSDirectionalRectEdge trailing() { return {8}; }
    static constexpr NSDirectionalRectEdge all() { return {15}; }

    constexpr bool contains(NSDirectionalRectEdge edges) const {
        return (rawValue & edges.rawValue) == edges.rawValue;
    }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr NSDirectionalRectEdge operator|(NSDirectionalRectEdge other) const {
        return {rawValue | other.rawValue};
    }
    constexpr bool operator==(const NSDirectionalRectEdge&) const = default;
};

} // namespace UIKit
