/*
 * Declares a header view that is at once the calendar's delegate and a source of events for its
 * own delegate. build creates the subviews, so before it the view accessors return null and the
 * configuring methods may not be called. After build, configData sets the title and section, and
 * the enable and disable methods then decide whether the month can be tapped.
 */
#pragma once
// The header of a schedule month: the month and year with an arrow (a tap switches the list and
// calendar views), a divider, and a month calendar that stays closed (height 0) until the
// screen opens it through `calendarViewHeightConstraint`. `tag` carries the section it heads.

#include "UIKit/UITableViewHeaderFooterView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTSlotViewType.h"
#include "VantraCore/Modules/Common/Views/VTCalendarViewDelegate.h"

#include "Foundation/Date.h"

#include <memory>
#include <vector>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class NSLayoutConstraint;
class UIImageView;
class UIStackView;
class UITapGestureRecognizer;
} // namespace UIKit

namespace VantraCore {

struct HeaderItem;
class VTCalendarView;
class VTScheduleAppointmentHeaderViewDelegate;

class VTScheduleAppointmentHeaderView final : public UIKit::UITableViewHeaderFooterView,
                                              public VTCalendarViewDelegate {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override;

    void configData(const HeaderItem& data, std::int64_t section);
    void monthSelectionButtonEnable();
    void monthSelectionButtonDisable();
    bool isMonthSelectionEnabled() const;
    void updateImageViewTransform(VTSlotViewType state);
    void updateMonthViewText(const std::string& text);
    void updateEnableDates(std::vector<Foundation::Date> dates);
    void updateCalendarView(Foundation::Date scrollToDate, std::vector<Foundation::Date> enableDates);

    const std::shared_ptr<VTCalendarView>& calendarView() const { return calendarView_; }
    // The constraint is shared, not copied: changing its constant resizes the calendar inside this
    // header.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& calendarViewHeightConstraint() const {
        return calendarViewHeightConstraint_;
    }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return arrowImageView_; }
    // Locks the weak pointer, so the result is null once the delegate is gone or if none was set;
    // test it before use.
    std::shared_ptr<VTScheduleAppointmentHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTScheduleAppointmentHeaderViewDelegate>& delegate) {
        delegate_ = delegate;
    }

    void didSelectMonthButton();
    // Overloads the accessor of the same name: this one takes arguments and is the calendar's
    // callback for a picked date.
    void calendarView(VTCalendarView& calendarView, std::optional<Foundation::Date> didSelect) override;

private:
    std::shared_ptr<UIKit::UIStackView> monthStackView_;
    // Kept as a member because its enabled flag is the state that isMonthSelectionEnabled reports.
    std::shared_ptr<UIKit::UITapGestureRecognizer> monthStackViewTapGesture_;
    std::shared_ptr<Typorum::TypographyLabel> monthLabel_;
    std::shared_ptr<UIKit::UIImageView> arrowImageView_;
    std::shared_ptr<UIKit::UIView> dividerView_;
    std::shared_ptr<VTCalendarView> calendarView_;
    std::shared_ptr<UIKit::NSLayoutConstraint> calendarViewHeightConstraint_;
    // Weak, so a delegate that owns this header forms no cycle with it.
    std::weak_ptr<VTScheduleAppointmentHeaderViewDelegate> delegate_;
};

} // namespace VantraCore
