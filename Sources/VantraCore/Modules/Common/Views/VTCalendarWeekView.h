#pragma once
// The row of weekday initials above the month grid, in seven equal columns (Sunday first).

#include "UIKit/UIView.h"

#include <string>
#include <vector>

namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTCalendarWeekView final : public UIKit::UIView {
public:
    explicit VTCalendarWeekView(UIKit::CGRect frame = {});
    void build() override;

    const std::vector<std::string>& weekList() const { return weekList_; }
    // Replaces the labels.
    void setWeekList(std::vector<std::string> weekList);

private:
    void reloadStackView();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::vector<std::string> weekList_{"S", "M", "T", "W", "T", "F", "S"};
};

} // namespace VantraCore
