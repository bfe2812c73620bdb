#pragma once
// An option row of the filter screen: a title with a check box, and a hairline under it. The row
// shows no highlight when tapped; its tick follows the next reload.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTTitleCheckBoxView;

class VTFilterTableViewCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override;

    void configureCell(const std::string& title, bool isSelected);

private:
    void buildViewHierarchy();
    void buildConstraints();

    std::shared_ptr<VTTitleCheckBoxView> titleCheckBoxView_;
    std::shared_ptr<UIKit::UIView> separatorView_;
};

} // namespace VantraCore
