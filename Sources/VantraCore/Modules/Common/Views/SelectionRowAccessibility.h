#pragma once
// The VoiceOver form the selectable rows share (drop-down rows, check-box and selection rows):
// the row's stack is one element labelled with the row's title, hinted selected or unselected.

#include <optional>
#include <string>

namespace UIKit {
class UIView;
}

namespace VantraCore {

void setupSelectionRowForVoiceOver(UIKit::UIView& row, const std::optional<std::string>& title,
                                   bool isSelected);

// The check-box and selection rows' identifiers: "titleLabel", "checkBoxImage" and "stackView",
// each followed by "-" and the title when the row has one.
void setupSelectionRowIdentifiers(UIKit::UIView& titleLabel, UIKit::UIView& checkBoxImage,
                                  UIKit::UIView& stackView, const std::optional<std::string>& title);

} // namespace VantraCore
