/*
 * Draws an appointment as a bordered card with an optional photo on top, a title with an arrow,
 * and up to three icon rows. build() creates the views once and nests two stacks: the outer one
 * holds the photo and the inner stack, which holds the title and the rows. configure() then
 * reorders, fills and hides those parts for each appointment, so a reused cell takes on the new
 * layout. setIndex() may come before or after it, because the index is kept and the title's and
 * arrow's identifiers are rewritten by both.
 */
#include "VantraCore/Modules/FindCare/Common/VTAppointmentTableCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListAccessibilityConstants.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/Common/VTAppointmentCellDatasource.h"
#include "VantraCore/Modules/FindCare/Common/VTIconTitleView.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel, navigationIcon };
} // namespace

// This stands outside the unnamed namespace because a template can be specialised only in a
// namespace that encloses it.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::navigationIcon, "navigationIcon"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using UIKit::NSDirectionalRectEdge;
using UIKit::NSLayoutConstraintAxis;
using UIKit::UIStackView;

VTAppointmentTableCell::VTAppointmentTableCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTAppointmentTableCell::build() {
    UITableViewCell::build();
    containerView_ = IOComponent::createView(VantraColor::white());
    containerView_->layer()->setCornerRadius(Spacing::Horizontal::medium);
    containerView_->layer()->setBorderColor(VantraColor::greyLight()->cgColor());
    containerView_->layer()->setBorderWidth(Spacing::Horizontal::extraExtraSmall);
    // The photo is scaled to fill and can reach past its frame; clipping keeps it inside the
    // card's rounded corners.
    containerView_->setClipsToBounds(true);
    headerContentView_ = IOComponent::createView(VantraColor::white());
    titleLabel_ = IOComponent::createLabel(VantraTypography::header5());
    navigationIcon_ =
        IOComponent::createImageView(image(AppointmentImages::rightArrow)->withTintColor(VantraColor::lightCoolGrey()),
                                     UIKit::UIViewContentMode::scaleToFill);
    headerImageView_ = IOComponent::createImageView(UIKit::UIImage::make(), UIKit::UIViewContentMode::scaleAspectFill);
    mainstackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                                  UIStackView::Alignment::fill, Spacing::Vertical::none);
    stackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                              UIStackView::Alignment::fill, Spacing::Vertical::small);
    // The margins run top, left, bottom, right. They belong to the inner stack only, so the text
    // is inset while the photo in the outer stack reaches the card's edges.
    stackView_->setLayoutMargins(
        {Spacing::Vertical::none, Spacing::Horizontal::medium, Spacing::Vertical::large, Spacing::Horizontal::medium});
    // Without this flag the stack would ignore the margins set above.
    stackView_->setLayoutMarginsRelativeArrangement(true);
    providerView_ = UIKit::make<VTIconTitleView>();
    calenderView_ = UIKit::make<VTIconTitleView>();
    visitView_ = UIKit::make<VTIconTitleView>();
    // Constraints between two views need a common ancestor, so the hierarchy has to be complete
    // before buildConstraints() runs.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

void VTAppointmentTableCell::buildHeirarchy() {
    headerContentView_->addSubview(titleLabel_);
    headerContentView_->addSubview(navigationIcon_);
    // The header sits at index 0 and the rows follow at 1 to 3; configure() relies on these
    // positions when it moves the practitioner row.
    stackView_->addArrangedSubview(headerContentView_);
    stackView_->addArrangedSubview(providerView_);
    stackView_->addArrangedSubview(calenderView_);
    stackView_->addArrangedSubview(visitView_);
    mainstackView_->addArrangedSubview(headerImageView_);
    mainstackView_->addArrangedSubview(stackView_);
    containerView_->addSubview(mainstackView_);
    contentView()->addSubview(containerView_);
}

void VTAppointmentTableCell::buildConstraints() {
    PlinthUI::constrainEdges(containerView_, PlinthUI::EdgeSets::horizontal());
    // Each card is inset at the top and bottom of its own cell, so two neighbouring cards in a
    // section stand two such insets apart.
    PlinthUI::constrainEdges(containerView_, PlinthUI::EdgeSets::vertical(), nullptr, UIKit::NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::small));
    PlinthUI::constrainEdges(mainstackView_);
    // The photo gets a fixed height, so the image's own size does not stretch the card.
    constrain(headerImageView_, DimensionAnchor::heightAnchor,
              2 * Spacing::Vertical::extraExtraExtraLarge + Spacing::Vertical::extraLarge);
    PlinthUI::constrainEdges(titleLabel_, NSDirectionalRectEdge::leading() | NSDirectionalRectEdge::bottom());
    // Only the top edge is selected, so just the top one of the four equal insets takes effect.
    PlinthUI::constrainEdges(titleLabel_, NSDirectionalRectEdge::top(), nullptr, UIKit::NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::medium));
    PlinthUI::constrainEdges(navigationIcon_, NSDirectionalRectEdge::trailing());
    // The title has no trailing constraint of its own. The arrow is pinned to the trailing edge
    // and follows the title by this gap, which leaves the title the remaining width.
    PlinthUI::constrainAfter(navigationIcon_, titleLabel_, UIKit::NSLayoutRelation::equal, Spacing::Horizontal::medium);
    constrain(navigationIcon_, PlinthUI::YAxisAnchor::centerYAnchor, titleLabel_->centerYAnchor());
    constrain(navigationIcon_, DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    constrain(navigationIcon_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
}

void VTAppointmentTableCell::additionalSetup() {
    setSelectionStyle(SelectionStyle::none);
}

void VTAppointmentTableCell::configure(const VTAppointmentCellDatasource& data,
                                       std::shared_ptr<UIKit::UIImage> headerImage, bool isUpcomingAppointment) {
    // An upcoming appointment leads with its date: header, date, practitioner, visit.
    stackView_->removeArrangedSubview(providerView_);
    // Taking a view out of the arranged list leaves it a subview of the stack, so it is removed
    // from there as well before it goes back in.
    providerView_->removeFromSuperview();
    // With the practitioner row out, the stack holds header 0, date 1 and visit 2. Inserting at 2
    // gives header, date, practitioner, visit; inserting at 1 restores the order from build(),
    // which a reused cell may have lost.
    stackView_->insertArrangedSubview(providerView_, isUpcomingAppointment ? 2 : 1);
    layoutIfNeeded();

    titleLabel_->setText(data.title());
    // Pairs each piece of data with its view, so the three rows are filled and hidden by the same
    // steps.
    const std::pair<std::optional<IconTitleData>, std::shared_ptr<VTIconTitleView>> rows[] = {
        {data.practionerInfo(), providerView_},
        {data.calenderInfo(), calenderView_},
        {data.visitInfo(), visitView_},
    };
    for (const auto& [info, row] : rows) {
        if (info)
            row->configure(image(info->imageType)->withTintColor(VantraColor::primary()), info->title);
        // Set in both directions, so a row hidden for an earlier appointment comes back. A row
        // without data keeps its old content, but it is hidden and the stack gives it no space.
        row->setHidden(!info);
    }
    headerImageView_->setImage(headerImage);
    // Without a photo the view is hidden, so the stack closes the gap its fixed height would
    // leave.
    headerImageView_->setHidden(!headerImage);
    setupAutomationIdentifiers();
    setupForVoiceover(data);
}

// Passes the index on to the three rows too, so that the identifiers within one card share it.
void VTAppointmentTableCell::setIndex(std::string index) {
    index_ = std::move(index);
    setupAutomationIdentifiers();
    providerView_->setIndex(index_);
    calenderView_->setIndex(index_);
    visitView_->setIndex(index_);
}

void VTAppointmentTableCell::setupAutomationIdentifiers() {
    titleLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, index_));
    navigationIcon_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::navigationIcon, index_));
}

// Making the container one accessibility element hides its subviews from VoiceOver, so its label
// has to carry the text of the whole card. The hint depends on sectionType at this moment, so
// sectionType must be set before configure() is called.
void VTAppointmentTableCell::setupForVoiceover(const VTAppointmentCellDatasource& data) {
    containerView_->setIsAccessibilityElement(true);
    containerView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    // A missing row becomes an empty string, which keeps the format's four arguments in place:
    // without a visit they are title, practitioner, date and an empty string.
    auto text = [](const std::optional<IconTitleData>& info) { return info ? info->title : std::string(); };
    containerView_->setAccessibilityLabel(
        Foundation::String::format(localized(VTAppointmentListAccessibilityConstants::appointmentCardAL),
                                   {data.title(), text(data.practionerInfo()), text(data.calenderInfo()),
                                    text(data.visitInfo())}));
    // A reused card of another section must not keep a today or upcoming card's hint.
    const bool opensDetails =
        sectionType == AppointmentCategory::today || sectionType == AppointmentCategory::upcoming;
    containerView_->setAccessibilityHint(
        opensDetails ? localized(VTAppointmentListAccessibilityConstants::appointmentCardAH) : std::string());
}

} // namespace VantraCore
