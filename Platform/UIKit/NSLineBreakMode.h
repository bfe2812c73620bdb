#pragma once
// How text that does not fit is wrapped or cut: the three truncating modes add an ellipsis.

namespace UIKit {

enum class NSLineBreakMode {
    byWordWrapping,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle
};

} // namespace UIKit
