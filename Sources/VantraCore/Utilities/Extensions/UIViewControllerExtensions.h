#pragma once
// Screen conveniences: embedding a child controller in a container view, and a tap anywhere in
// the screen that ends editing (hiding the keyboard) while still reaching what lies under it.

#include <memory>

namespace UIKit {
class UIView;
class UIViewController;
} // namespace UIKit

namespace VantraCore {

// addAsChild(with:inside:): the child's view fills the container, pinned on all four edges.
void addAsChild(UIKit::UIViewController& parent, const std::shared_ptr<UIKit::UIViewController>& child,
                const std::shared_ptr<UIKit::UIView>& container);

// listenForKeyboardDismiss(): the tap does not cancel touches, so buttons and fields under the
// finger still get them.
void listenForKeyboardDismiss(UIKit::UIViewController& controller);

} // namespace VantraCore
