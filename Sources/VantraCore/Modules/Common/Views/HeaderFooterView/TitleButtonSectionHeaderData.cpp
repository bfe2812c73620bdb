/*
 * Completes a section header's data at construction, replacing each colour passed as null with its
 * default.
 */
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderData.h"

#include "VantraCore/Main/VantraColor.h"

namespace VantraCore {

// Inside the initializers the names mean the parameters, so each test looks at the argument, not
// at the member being set. The button title is kept as given: an absent one stays absent and is
// not turned into an empty string.
TitleButtonSectionHeaderData::TitleButtonSectionHeaderData(std::string title,
                                                           std::optional<std::string> buttonTitle,
                                                           std::shared_ptr<UIKit::UIColor> titleColor,
                                                           std::shared_ptr<UIKit::UIColor> buttonColor,
                                                           std::shared_ptr<UIKit::UIColor> backgroundColor)
    : title(std::move(title)), buttonTitle(std::move(buttonTitle)),
      titleColor(titleColor ? std::move(titleColor) : VantraColor::dark()),
      buttonColor(buttonColor ? std::move(buttonColor) : VantraColor::primary()),
      backgroundColor(backgroundColor ? std::move(backgroundColor) : UIKit::UIColor::white()) {}

} // namespace VantraCore
