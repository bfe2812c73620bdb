#pragma once
// Line styles of the underline and strikethrough attributes (stored as their integer values).

#include <cstdint>

namespace UIKit {

enum class NSUnderlineStyle : int64_t { none = 0, single = 1, thick = 2, double_ = 9 };

} // namespace UIKit
