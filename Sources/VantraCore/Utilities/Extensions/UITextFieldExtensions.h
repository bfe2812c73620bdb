#pragma once
// A text field with a fixed icon at its leading end (the search fields).

#include <memory>

namespace UIKit {
class UIImage;
class UITextField;
} // namespace UIKit

namespace VantraCore {

// leftView(with:): a 20 × 20 icon 12 points in, in a 36 × 44 area, shown always; replaces any
// earlier left view.
void leftView(UIKit::UITextField& textField, std::shared_ptr<UIKit::UIImage> image);

} // namespace VantraCore
