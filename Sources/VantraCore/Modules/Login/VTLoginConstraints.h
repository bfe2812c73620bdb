#pragma once
// The sign-in screen's fixed distances, in points.

namespace VantraCore {

struct VTLoginConstraints {
    static constexpr double termsServicesBtnHeight = 30;
    static constexpr double termsServicesBtnBottom = 50;
};

} // namespace VantraCore
