/*
 * Builds and fills the tappable header of one section in the cancellation form: a title, an
 * optional subtitle and an arrow between two thin separator lines. The build step creates the
 * views, nests them, constrains them and attaches the tap, in that order. After that, configure
 * can run repeatedly as the header is reused, changing content without adding views or
 * recognizers. A tap is passed to the delegate with the content view's tag, which is how the
 * receiver learns which section was touched.
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewData.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewDelegate.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITapGestureRecognizer.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel, subtitleLabel, arrowImageView };
} // namespace

// Gives each control the text used in its accessibility identifier. The specialization stands
// outside the unnamed namespace because it must be declared in a namespace that encloses the
// primary template.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::subtitleLabel, "subtitleLabel"},
        {AutomationControl::arrowImageView, "arrowImageView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTAppointmentCancelHeaderView::VTAppointmentCancelHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {}

// The subviews exist only after this has run, so it must come before configure. The work is not
// done in the constructor because additionalSetup needs a shared pointer to this object, which is
// not available during construction.
void VTAppointmentCancelHeaderView::build() {
    UITableViewHeaderFooterView::build();
    mainStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                                  UIStackView::Alignment::fill, Spacing::Vertical::mediumSmall);
    contentStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                                     UIStackView::Alignment::fill, Spacing::Horizontal::small);
    leftStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                                  UIStackView::Alignment::fill, Spacing::Vertical::none);
    titleLabel_ = IOComponent::createLabel(VantraTypography::header5());
    subtitleLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark());
    // Top alignment keeps the arrow level with the title when a subtitle makes the row taller.
    rightStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                                   UIStackView::Alignment::top, Spacing::Horizontal::none);
    // This image is only a starting value; configure replaces it with the arrow for the section's
    // state.
    arrowImageView_ = IOComponent::createImageView(image(VTAppointmentCancelImageAssets::rightArrow),
                                                   UIViewContentMode::scaleAspectFill);
    arrowImageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    topSeparatorView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    bottomSeparatorView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    // The hierarchy comes first because Auto Layout cannot activate a constraint between views
    // that share no ancestor.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

// Title and subtitle are stacked on the left with the arrow on the right, and that row sits
// between the separators in the main stack, the only view added directly to the content view.
void VTAppointmentCancelHeaderView::buildHeirarchy() {
    leftStackView_->addArrangedSubview(titleLabel_);
    leftStackView_->addArrangedSubview(subtitleLabel_);
    rightStackView_->addArrangedSubview(arrowImageView_);
    contentStackView_->addArrangedSubview(leftStackView_);
    contentStackView_->addArrangedSubview(rightStackView_);
    mainStackView_->addArrangedSubview(topSeparatorView_);
    mainStackView_->addArrangedSubview(contentStackView_);
    mainStackView_->addArrangedSubview(bottomSeparatorView_);
    contentView()->addSubview(mainStackView_);
}

void VTAppointmentCancelHeaderView::buildConstraints() {
    PlinthUI::constrain(arrowImageView_, PlinthUI::DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    PlinthUI::constrain(arrowImageView_, PlinthUI::DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    // Fixed heights keep the separators as hairlines; in a filling stack they could otherwise be
    // stretched in place of the content row.
    PlinthUI::constrain(topSeparatorView_, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrain(bottomSeparatorView_, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrainEdges(mainStackView_, NSDirectionalRectEdge::top());
    // Just below required: the table sizes a new header from nothing before it measures it.
    PlinthUI::constrainEdges(mainStackView_, NSDirectionalRectEdge::bottom(), nullptr, NSLayoutRelation::equal, {},
                             UILayoutPriority(999));
    // The side inset is the sum of two spacing steps, applied to the main stack, so the separators
    // are inset along with the text.
    PlinthUI::constrainEdges(mainStackView_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(Spacing::Horizontal::medium +
                                                                             Spacing::Horizontal::extraSmall));
}

void VTAppointmentCancelHeaderView::additionalSetup() {
    contentView()->setBackgroundColor(VantraColor::white());
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(std::static_pointer_cast<VTAppointmentCancelHeaderView>(sharedFromThis()),
                   &VTAppointmentCancelHeaderView::didTapHeaderView);
    // The recognizer is on the content view, so the whole header responds and not just the arrow.
    // It is added once per build, so reuse does not make a tap fire twice.
    contentView()->addGestureRecognizer(tap);
    contentView()->setUserInteractionEnabled(true);
}

void VTAppointmentCancelHeaderView::didTapHeaderView() {
    // The tag is read at the moment of the tap, so a reused header reports the section it was last
    // tagged with. If the delegate has gone, the tap does nothing.
    if (auto delegate = delegate_.lock())
        delegate->didTapHeaderView(contentView()->tag());
}

// Sets the texts, image, visibility and accessibility values on each call, so nothing from the
// section shown before is left behind.
void VTAppointmentCancelHeaderView::configure(const VTAppointmentCancelHeaderViewDataSource& dataSource) {
    const auto title = dataSource.title();
    const auto subtitle = dataSource.subtitle();
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
    arrowImageView_->setImage(dataSource.image());
    // A stack view gives no space to a hidden arranged subview, so without a subtitle the header
    // shrinks to fit the title.
    subtitleLabel_->setHidden(!subtitle);

    // The title is part of each identifier, which keeps the controls of differently titled headers
    // apart. A missing title becomes an empty suffix.
    const auto suffix = title.value_or("");
    titleLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, suffix));
    subtitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::subtitleLabel, suffix));
    arrowImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::arrowImageView, suffix));

    // Making the stack one element has VoiceOver read the header as a single button instead of
    // stopping at each label inside it.
    mainStackView_->setIsAccessibilityElement(true);
    mainStackView_->setAccessibilityTraits(UIAccessibilityTraits::button);
    // The format receives the title and a phrase built from the subtitle. Title "Reason" with
    // subtitle "Illness" passes "Reason" and "is Illness"; without a subtitle the second argument
    // is empty, so no dangling "is" is read out.
    mainStackView_->setAccessibilityLabel(
        Foundation::String::format(localized(VTAppointmentCancelAccessibility::sectionAL),
                                   {suffix, subtitle ? "is " + *subtitle : std::string()}));
    mainStackView_->setAccessibilityHint(
        Foundation::String::format(localized(VTAppointmentCancelAccessibility::sectionAH), {suffix}));
}

} // namespace VantraCore
