#pragma once
// A key only `Maker` can make: a public method that takes one is callable from `Maker` alone,
// so a type can open one narrow door to the engine that drives it (the layout engine sets
// solved frames, the animation engine swaps in drawn values) without making it a friend or
// letting app code in.

namespace UIKit {

template <class Maker> class PassKey {
    friend Maker;
    PassKey() = default;

public:
    PassKey(const PassKey&) = default;
};

} // namespace UIKit
