#pragma once
// How a tab bar looks on systems that describe it with an appearance object: background and the
// stacked layout's title attributes per item state. Kept as a type for code that builds one.

#include "UIKit/NSAttributedString.h"

#include <memory>

namespace UIKit {

class UIColor;

struct UITabBarItemStateAppearance {
    NSAttributedString::Attributes titleTextAttributes;
    std::shared_ptr<UIColor> iconColor;
};

struct UITabBarItemAppearance {
    UITabBarItemStateAppearance normal, selected;
};

struct UITabBarAppearance {
    void configureWithDefaultBackground() { backgroundColor = nullptr; }
    void configureWithOpaqueBackground() { backgroundColor = nullptr; }
    std::shared_ptr<UIColor> backgroundColor;
    UITabBarItemAppearance stackedLayoutAppearance;
};

} // namespace UIKit
