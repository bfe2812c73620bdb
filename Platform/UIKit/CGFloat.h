#pragma once
// The scalar of every coordinate and size in the view layer: points, as doubles.

namespace UIKit {

using CGFloat = double;

} // namespace UIKit
