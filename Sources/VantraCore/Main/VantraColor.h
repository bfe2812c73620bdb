/*
 * Declares the palette as static accessors on a class that cannot be constructed, and a concept
 * that asks the same twelve names of a type. Generic code can take the palette as a template
 * parameter, and another type can stand in if it offers them all. The assertion at the end ties
 * the two together.
 */
#pragma once
// The app's palette: twelve named colours, each looked up once (on first read) and kept for the
// process (assignable, though no code does).

#include "VantraCore/Main/VantraColorsAsset.h"

#include <concepts>
#include <memory>

namespace VantraCore {

class VantraColor {
public:
    VantraColor() = delete;

    // The reference is to the stored pointer itself: assigning through it changes what later calls
    // return, while pointers copied earlier keep the old colour.
    static std::shared_ptr<UIKit::UIColor>& dark();
    static std::shared_ptr<UIKit::UIColor>& greyDark();
    static std::shared_ptr<UIKit::UIColor>& greyLight();
    static std::shared_ptr<UIKit::UIColor>& primary();
    static std::shared_ptr<UIKit::UIColor>& white();
    static std::shared_ptr<UIKit::UIColor>& accent();
    static std::shared_ptr<UIKit::UIColor>& error();
    static std::shared_ptr<UIKit::UIColor>& solid();
    static std::shared_ptr<UIKit::UIColor>& coolGrey();
    static std::shared_ptr<UIKit::UIColor>& lightCoolGrey();
    static std::shared_ptr<UIKit::UIColor>& lightAccent();
    static std::shared_ptr<UIKit::UIColor>& ultraLightGray();
};

// The twelve colours as type-level values.
template <class T>
concept VantraColorProtocol = requires {
    { T::dark() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::greyDark() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::greyLight() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::primary() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::white() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::accent() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::error() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::solid() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::coolGrey() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::lightCoolGrey() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::lightAccent() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
    { T::ultraLightGray() } -> std::convertible_to<std::shared_ptr<UIKit::UIColor>>;
};
// Removing or renaming an accessor in the class alone stops the build here. A colour added to the
// class alone still passes, so the concept must gain it too before generic code can rely on it.
static_assert(VantraColorProtocol<VantraColor>);

} // namespace VantraCore
