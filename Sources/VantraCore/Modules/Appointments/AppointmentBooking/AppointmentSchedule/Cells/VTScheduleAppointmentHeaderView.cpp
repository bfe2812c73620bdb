/*
 * Builds a section header with a tappable month line over a collapsible calendar, and relays what
 * the user does there to a weakly held delegate. Taps on the month line, month changes in the
 * calendar and date picks each arrive in a different callback here and leave as a delegate call;
 * month changes also rewrite the label. The screen drives the other direction through the update
 * methods, which pass dates to the calendar or change the month line. build has to run before
 * those, since the views and the gesture are null until then.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentHeaderView.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/CGAffineTransform.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/HeaderItem.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentHeaderViewDelegate.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTCalendarView.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <numbers>

namespace VantraCore {

namespace {
enum class AutomationControl { calendarView, monthLabel, arrowImageView };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::calendarView, "calendarView"},
        {AutomationControl::monthLabel, "monthLabel"},
        {AutomationControl::arrowImageView, "arrowImageView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTScheduleAppointmentHeaderView::build() {
    UITableViewHeaderFooterView::build();
    // While the calendar's height is 0 its content could still draw below the header; clipping
    // keeps it out of the rows underneath.
    setClipsToBounds(true);
    monthStackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::horizontal, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::center, Spacing::Horizontal::none);
    monthLabel_ = IOComponent::createLabel(VantraTypography::header4(), std::nullopt, VantraColor::dark());
    arrowImageView_ = IOComponent::createImageView(image(CommonAppImages::fillDownArrow),
                                                   UIKit::UIViewContentMode::scaleAspectFit);
    dividerView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    calendarView_ = UIKit::make<VTCalendarView>();
    calendarView_->setBackgroundColor(VantraColor::solid());

    contentView()->addSubview(monthStackView_);
    contentView()->addSubview(dividerView_);
    contentView()->addSubview(calendarView_);
    monthStackView_->addArrangedSubview(monthLabel_);
    monthStackView_->addArrangedSubview(arrowImageView_);
    monthStackView_->addArrangedSubview(IOComponent::createView());

    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // From here the views form a vertical chain from the content view's top to its bottom: month
    // line, divider, calendar. The chain gives the header its height, so each link is needed.
    PlinthUI::constrain(monthStackView_, PlinthUI::YAxisAnchor::topAnchor, contentView()->topAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Vertical::medium);
    PlinthUI::constrain(monthStackView_, PlinthUI::XAxisAnchor::leadingAnchor, contentView()->leadingAnchor(),
                        UIKit::NSLayoutRelation::equal, sides);
    PlinthUI::constrain(dividerView_, PlinthUI::DimensionAnchor::heightAnchor, 1);
    PlinthUI::constrainBelow(dividerView_, monthStackView_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    PlinthUI::constrainEdges(dividerView_, PlinthUI::EdgeSets::horizontal(), contentView(),
                             UIKit::NSLayoutRelation::equal, {0, sides, 0, sides});
    // Kept so that the calendar can be opened later: raising this constant from 0 to 300 makes the
    // header 300 points taller through the chain. A second height constraint on the calendar would
    // conflict with it.
    calendarViewHeightConstraint_ =
        PlinthUI::constrain(calendarView_, PlinthUI::DimensionAnchor::heightAnchor, Spacing::Vertical::none);
    PlinthUI::constrainBelow(calendarView_, dividerView_);
    PlinthUI::constrainEdges(calendarView_, PlinthUI::EdgeSets::notTop(), contentView());

    // shared_from_this needs an existing shared_ptr owner, so this wiring belongs in build and
    // could not be done in the constructor.
    auto self = std::static_pointer_cast<VTScheduleAppointmentHeaderView>(shared_from_this());
    calendarView_->setDelegate(self);
    setListGroupedCellBackground();
    // The header owns the calendar and the calendar keeps the handler, so capturing self strongly
    // would make a cycle that is never freed.
    std::weak_ptr<VTScheduleAppointmentHeaderView> weakSelf = self;
    calendarView_->setMonthUpdateHandler([weakSelf](Foundation::Date date) {
        auto header = weakSelf.lock();
        if (!header)
            return;
        // The label follows the calendar even when no delegate is set; the delegate is told
        // afterwards and gets the header too, so it can read the section from the tag.
        header->monthLabel_->setText(DateCalendar::toString(
            date, DateCalendar::DateFormatType::custom(std::string(rawValue(DateTimeFormats::format5))),
            std::nullopt));
        if (auto delegate = header->delegate())
            delegate->didMonthChanged(date, *header);
    });
    monthStackViewTapGesture_ = std::make_shared<UIKit::UITapGestureRecognizer>();
    monthStackViewTapGesture_->addTarget(self, &VTScheduleAppointmentHeaderView::didSelectMonthButton);
    monthStackView_->addGestureRecognizer(monthStackViewTapGesture_);

    calendarView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::calendarView));
    monthLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::monthLabel));
    arrowImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::arrowImageView));
}

// Fills the header for one section. It hides the arrow, so monthSelectionButtonEnable has to be
// called after it, not before, for the arrow to show.
void VTScheduleAppointmentHeaderView::configData(const HeaderItem& data, std::int64_t section) {
    monthLabel_->setText(data.title);
    arrowImageView_->setHidden(true);
    setTag(static_cast<int>(section));
    // Makes the whole month line one VoiceOver element, read as a button with the title; the label
    // and arrow inside it are then not visited separately.
    monthStackView_->setIsAccessibilityElement(true);
    monthStackView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    monthStackView_->setAccessibilityLabel(data.title);
    monthStackView_->setAccessibilityHint(
        localized(VTScheduleAppointmentAccessibility::calendarSectionHeaderTapAH));
}

void VTScheduleAppointmentHeaderView::monthSelectionButtonEnable() {
    arrowImageView_->setHidden(false);
    monthStackViewTapGesture_->setEnabled(true);
}

void VTScheduleAppointmentHeaderView::monthSelectionButtonDisable() {
    arrowImageView_->setHidden(true);
    monthStackViewTapGesture_->setEnabled(false);
}

bool VTScheduleAppointmentHeaderView::isMonthSelectionEnabled() const {
    return monthStackViewTapGesture_->isEnabled();
}

// Sets an absolute transform, so repeated calls do not add up: list gives the arrow as drawn, any
// other state turns it by pi, half a turn.
void VTScheduleAppointmentHeaderView::updateImageViewTransform(VTSlotViewType state) {
    arrowImageView_->setTransform(state == VTSlotViewType::list
                                      ? UIKit::CGAffineTransform::identity()
                                      : UIKit::CGAffineTransform::makeRotation(std::numbers::pi));
}

void VTScheduleAppointmentHeaderView::updateMonthViewText(const std::string& text) {
    monthLabel_->setText(text);
}

// Leaves the calendar's scroll position and month view alone; updateCalendarView is the call that
// moves and reloads as well.
void VTScheduleAppointmentHeaderView::updateEnableDates(std::vector<Foundation::Date> dates) {
    calendarView_->enableDates(std::move(dates));
}

void VTScheduleAppointmentHeaderView::updateCalendarView(Foundation::Date scrollToDate,
                                                         std::vector<Foundation::Date> enableDates) {
    calendarView_->scrollToDate(scrollToDate);
    calendarView_->enableDates(std::move(enableDates));
    calendarView_->reloadMonthView();
}

void VTScheduleAppointmentHeaderView::didSelectMonthButton() {
    if (auto delegate = this->delegate())
        delegate->didSelectMonthButton(*this);
}

void VTScheduleAppointmentHeaderView::calendarView(VTCalendarView& /*calendarView*/,
                                                   std::optional<Foundation::Date> didSelect) {
    // An empty date carries no choice to pass on, so the delegate hears of real dates only.
    if (!didSelect)
        return;
    if (auto delegate = this->delegate())
        delegate->didSelectDate(*didSelect);
}

} // namespace VantraCore
