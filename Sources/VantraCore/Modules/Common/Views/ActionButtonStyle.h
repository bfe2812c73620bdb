#pragma once
// The look the filled and the outlined action buttons share: the fixed button-text style (it
// does not grow with Dynamic Type), a centred title, 8-point clipped corners, centred content
// and content insets by size.

namespace Typorum {
class TypographyButton;
}

namespace VantraCore {

// Insets: small 6 above and below, 12 beside; large (or no size) 10 and 16.
void applyActionButtonStyle(Typorum::TypographyButton& button, bool isSmall);

} // namespace VantraCore
