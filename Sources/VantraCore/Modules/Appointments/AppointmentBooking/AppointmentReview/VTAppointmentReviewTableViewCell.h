#pragma once
// One row of the review: an icon row (title, subtitle, and for the date row an EDIT link, for
// the notes row a chevron) over a thin separator. VoiceOver reads title and subtitle together;
// the date row exposes its link as a second element, the notes row reads as a button.

#include "UIKit/UITableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTCommentsCellType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class VTRowIconCarrotView;
class VTRowIconCarrotViewDataSource;

class VTAppointmentReviewTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentReviewTableViewCell(CellStyle style = CellStyle::default_,
                                              std::string reuseIdentifier = {});
    void build() override;

    const std::shared_ptr<VTRowIconCarrotView>& rowIconCarrotView() const { return rowIconCarrotView_; }
    std::optional<VTCommentsCellType> rowType;
    // Run when the row's action button (the EDIT link) is tapped.
    std::function<void()> rowButtonActionCallback;

    void configureCell(std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource);

private:
    void setupForVoiceover(const VTRowIconCarrotViewDataSource* data);

    std::shared_ptr<VTRowIconCarrotView> rowIconCarrotView_;
    std::shared_ptr<UIKit::UIView> cellSeperator_;
};

} // namespace VantraCore
