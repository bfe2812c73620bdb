#pragma once
// Growing and shrinking a size by insets. Results are not clamped: a size smaller than its
// insets comes out negative.

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/EdgeInsets.h"
#include "UIKit/CGSize.h"

namespace PlinthUI {

constexpr UIKit::CGSize inset(const UIKit::CGSize& size, const UIKit::NSDirectionalEdgeInsets& by) {
    return {size.width - horizontal(by), size.height - vertical(by)};
}
constexpr UIKit::CGSize inset(const UIKit::CGSize& size, const UIKit::UIEdgeInsets& by) {
    return {size.width - horizontal(by), size.height - vertical(by)};
}
constexpr UIKit::CGSize outset(const UIKit::CGSize& size, const UIKit::NSDirectionalEdgeInsets& by) {
    return {size.width + horizontal(by), size.height + vertical(by)};
}
constexpr UIKit::CGSize outset(const UIKit::CGSize& size, const UIKit::UIEdgeInsets& by) {
    return {size.width + horizontal(by), size.height + vertical(by)};
}

} // namespace PlinthUI
