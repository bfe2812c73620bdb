#pragma once
// One reason of the cancellation form: its text, marked with a tick when it is the chosen one.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTTitleSelectionView;

class VTAppointmentCancelTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentCancelTableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    void build() override;

    void configureCell(const std::string& title, bool isSelected);

private:
    std::shared_ptr<VTTitleSelectionView> titleSelectionView_;
    std::shared_ptr<UIKit::UIView> separatorView_;
};

} // namespace VantraCore
