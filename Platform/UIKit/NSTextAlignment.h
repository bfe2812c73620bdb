#pragma once
// Horizontal alignment of text lines; `natural` follows the writing direction (left here).

namespace UIKit {

enum class NSTextAlignment { left, center, right, justified, natural };

} // namespace UIKit
