#pragma once
// Everything a TitleButtonSectionHeaderView shows: the title, the details button's title (none
// hides the button) and the colours.

#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

struct TitleButtonSectionHeaderData {
    std::string title;
    std::optional<std::string> buttonTitle;
    std::shared_ptr<UIKit::UIColor> titleColor;
    std::shared_ptr<UIKit::UIColor> buttonColor;
    std::shared_ptr<UIKit::UIColor> backgroundColor;

    // Colours default to the dark title, the primary button and plain white.
    TitleButtonSectionHeaderData(std::string title, std::optional<std::string> buttonTitle,
                                 std::shared_ptr<UIKit::UIColor> titleColor = nullptr,
                                 std::shared_ptr<UIKit::UIColor> buttonColor = nullptr,
                                 std::shared_ptr<UIKit::UIColor> backgroundColor = nullptr);
};

} // namespace VantraCore
