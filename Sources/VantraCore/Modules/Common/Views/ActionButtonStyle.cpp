/*
 * Applies one set of look settings to a button the caller owns, with only the content insets
 * depending on the size flag. Title, colours and border are left to the caller.
 */
#include "VantraCore/Modules/Common/Views/ActionButtonStyle.h"

#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/UILabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraTypography.h"

namespace VantraCore {

namespace {

constexpr UIKit::CGFloat largeButtonVertical = 10;
constexpr UIKit::CGFloat smallButtonVertical = 6;

} // namespace

void applyActionButtonStyle(Typorum::TypographyButton& button, bool isSmall) {
    using Control = UIKit::UIControl;
    button.setTypography(VantraTypography::buttonText().fixed());
    button.titleLabel()->setTextAlignment(UIKit::NSTextAlignment::center);
    button.layer()->setCornerRadius(Spacing::Horizontal::small);
    // The corner radius alone rounds only the layer's own background and border; clipping also
    // cuts the content to the curve.
    button.setClipsToBounds(true);
    button.setContentHorizontalAlignment(Control::ContentHorizontalAlignment::center);
    button.setContentVerticalAlignment(Control::ContentVerticalAlignment::center);
    const UIKit::CGFloat vertical = isSmall ? smallButtonVertical : largeButtonVertical;
    const UIKit::CGFloat horizontal =
        isSmall ? Spacing::Horizontal::mediumSmall : Spacing::Horizontal::medium;
    // The order is top, left, bottom, right, so a small button gets {6, 12, 6, 12}.
    button.setContentEdgeInsets({vertical, horizontal, vertical, horizontal});
}

} // namespace VantraCore
