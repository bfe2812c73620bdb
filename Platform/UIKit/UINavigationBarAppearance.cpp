/*
 * Presets that set the background kind, its colour and the shadow colour together. The background
 * image and both sets of title attributes are left alone, so they survive a switch from one preset
 * to another.
 */
#include "UIKit/UINavigationBarAppearance.h"

#include "UIKit/UIColor.h"

namespace UIKit {

void UINavigationBarAppearance::configureWithDefaultBackground() {
    background = Background::defaultBackground;
    backgroundColor = UIColor::make(0.97, 0.97, 0.97, 0.94);
    shadowColor = UIColor::make(0, 0, 0, 0.3);
}

void UINavigationBarAppearance::configureWithOpaqueBackground() {
    background = Background::opaque;
    backgroundColor = UIColor::systemBackground();
    shadowColor = UIColor::make(0, 0, 0, 0.3);
}

void UINavigationBarAppearance::configureWithTransparentBackground() {
    background = Background::transparent;
    backgroundColor = nullptr;
    shadowColor = nullptr;
}

} // namespace UIKit
