#pragma once
// A visit-type row: the icon-row card (white, rounded, light grey border, 20 points in at the
// sides, 12 points below), read by VoiceOver as one button with the visit-type hint.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTRowIconCarrotView;
class VTRowIconCarrotViewDataSource;

class VTAppointmentTypeTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentTypeTableViewCell(CellStyle style = CellStyle::default_,
                                            std::string reuseIdentifier = {});
    void build() override;

    const std::shared_ptr<VTRowIconCarrotView>& rowIconCarrotView() const { return rowIconCarrotView_; }
    // Fills the card; none leaves it and its VoiceOver texts as they were.
    void configureCell(std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource);

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupForVoiceover(const VTRowIconCarrotViewDataSource* data);

    std::shared_ptr<VTRowIconCarrotView> rowIconCarrotView_;
};

} // namespace VantraCore
