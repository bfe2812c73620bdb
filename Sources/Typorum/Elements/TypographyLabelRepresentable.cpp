/*
 * Builds a label from the stored values and later pushes new values into that same label, running
 * the caller's configuration last in both steps.
 */
#include "Typorum/Elements/TypographyLabelRepresentable.h"

#include "UIKit/UILayoutPriority.h"

namespace Typorum {

std::shared_ptr<TypographyLabel> TypographyLabelRepresentable::makeUIView() const {
    auto label = UIKit::make<TypographyLabel>(typography);
    label->setText(text);
    // This and the two priorities are set at creation and not repeated in updateUIView(), so a
    // configuration's changes to them last.
    label->setNumberOfLines(1);
    label->setContentCompressionResistancePriority(UIKit::UILayoutPriority::defaultLow(),
                                                   UIKit::NSLayoutConstraintAxis::horizontal);
    label->setContentCompressionResistancePriority(UIKit::UILayoutPriority::defaultLow(),
                                                   UIKit::NSLayoutConstraintAxis::vertical);
    if (configureTextStyleLabel)
        configureTextStyleLabel(*label);
    return label;
}

void TypographyLabelRepresentable::updateUIView(TypographyLabel& label) const {
    // Goes before the text so that setText() already styles with the new layout.
    label.setTypography(typography);
    label.setText(text);
    if (configureTextStyleLabel)
        configureTextStyleLabel(label);
}

} // namespace Typorum
