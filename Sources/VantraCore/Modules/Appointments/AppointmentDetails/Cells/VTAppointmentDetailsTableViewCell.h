#pragma once
// One row of the appointment details: the shared icon row over a hairline, read by VoiceOver as
// one button whose label and hint follow the row's kind.

#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsRow.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>

namespace VantraCore {

class VTRowIconCarrotView;
class VTRowIconCarrotViewDataSource;

class VTAppointmentDetailsTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentDetailsTableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    void build() override;

    // Set before configureCell.
    std::optional<VTAppointmentDetailsRow> rowType;
    // No data draws an empty row and sets no VoiceOver texts.
    void configureCell(std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource);

    const std::shared_ptr<VTRowIconCarrotView>& rowIconCarrotView() const { return rowIconCarrotView_; }

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupForVoiceover(const VTRowIconCarrotViewDataSource* data);

    std::shared_ptr<VTRowIconCarrotView> rowIconCarrotView_;
    std::shared_ptr<UIKit::UIView> cellSeperator_;
};

} // namespace VantraCore
