/*
 * Puts an icon inside a padded container view and makes that container the text field's left view.
 */
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"

#include "UIKit/UIImageView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"

namespace VantraCore {

void leftView(UIKit::UITextField& textField, std::shared_ptr<UIKit::UIImage> image) {
    auto container = UIKit::UIView::make({Spacing::Horizontal::none, Spacing::Vertical::none,
                                          Spacing::Horizontal::extraLarge - Spacing::Horizontal::extraSmall,
                                          Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall});
    auto icon = UIKit::make<UIKit::UIImageView>(std::move(image));
    // The icon's inset is its frame within the container. With 12 + 20 + 12 it fills the 44-point
    // height evenly; across, 12 + 20 leaves 4 of the 36 points after the icon.
    icon->setFrame({Spacing::Horizontal::mediumSmall, Spacing::Vertical::mediumSmall,
                    Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall,
                    Spacing::Vertical::medium + Spacing::Vertical::extraSmall});
    container->addSubview(icon);
    textField.setLeftViewMode(UIKit::UITextField::ViewMode::always);
    textField.setLeftView(container);
}

} // namespace VantraCore
