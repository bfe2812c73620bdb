/*
 * Builds a vertical stack of an area title, a location row, a distance title and a bordered
 * distance box, and reports taps on the row and the box to a weakly held delegate. build() creates
 * the views first, then hands over to helpers that nest and constrain them and set their
 * identifiers and VoiceOver data; the order matters, because the helpers use views already made.
 * After that, configure() fills in the two texts and configureView() redraws the box for an open
 * or closed list. Neither the chosen distance nor the open state is stored here: the caller passes
 * both in.
 */
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderView.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/EdgeInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstants.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstraints.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterImageAssets.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderViewDelegate.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

// The anonymous namespace keeps this enum and the next local to the file, so another source file
// can declare enums of the same names with different cases.
enum class AccessibilityConstants { distanceAH };
enum class AutomationControl { areaTitleLabel, distanceTitleLabel, distanceLabel, arrowButton };

} // namespace

// Placed after the anonymous namespace closes, because a template may be specialised only in a
// namespace that encloses its primary declaration.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::distanceAH, "DISTANCE_AH"},
    };
};
// Has to come before the first localized() call on this enum: specialising a variable template
// after a use that already instantiated it is ill-formed.
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

// A new case needs its string here as well as its enum entry, and a call in
// setupAutomationIdentifiers() before it reaches a view.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::areaTitleLabel, "areaTitleLabel"},
        {AutomationControl::distanceTitleLabel, "distanceTitleLabel"},
        {AutomationControl::distanceLabel, "distanceLabel"},
        {AutomationControl::arrowButton, "arrowButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;

VTFindCareFilterTableHeaderView::VTFindCareFilterTableHeaderView(CGRect frame) : UIView(frame) {}

void VTFindCareFilterTableHeaderView::build() {
    UIView::build();
    // sharedFromThis() needs an owning shared_ptr, so this work cannot move into the constructor,
    // where none exists yet. Both tap recognisers take self as their target.
    auto self = std::static_pointer_cast<VTFindCareFilterTableHeaderView>(sharedFromThis());
    tableHeaderStackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::medium);
    areaTitleLabel_ =
        IOComponent::createLabel(VantraTypography::header5(), localized(VTFindCareFilterConstants::area));
    locationHeaderView_ = UIKit::make<VTLocationHeaderView>(CGRect{});
    locationHeaderView_->setUserInteractionEnabled(true);
    auto locationTap = std::make_shared<UITapGestureRecognizer>();
    locationTap->addTarget(self, &VTFindCareFilterTableHeaderView::didTapLocation);
    locationHeaderView_->addGestureRecognizer(locationTap);
    distanceTitleLabel_ =
        IOComponent::createLabel(VantraTypography::header5(), localized(VTFindCareFilterConstants::distance));
    distanceContainerView_ = IOComponent::createView();
    distanceStackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::mediumSmall);
    distanceStackView_->layer()->setBorderWidth(
        rawValue(VTFindCareFilterConstraints::distanceStackViewBorderWidth));
    distanceStackView_->layer()->setBorderColor(VantraColor::lightCoolGrey()->cgColor());
    distanceStackView_->layer()->setCornerRadius(Spacing::Horizontal::small);
    distanceStackView_->setLayoutMargins(
        PlinthUI::EdgeInsets::leftAndRight(Spacing::Horizontal::mediumSmall));
    // Without this flag the stack view ignores the layout margins set just above, and the distance
    // text would start right at the border.
    distanceStackView_->setLayoutMarginsRelativeArrangement(true);
    distanceStackView_->setClipsToBounds(true);
    distanceStackView_->setUserInteractionEnabled(true);
    auto distanceTap = std::make_shared<UITapGestureRecognizer>();
    distanceTap->addTarget(self, &VTFindCareFilterTableHeaderView::didTapDistance);
    distanceStackView_->addGestureRecognizer(distanceTap);
    distanceLabel_ = UIKit::make<Typorum::TypographyLabel>(VantraTypography::bodyText().fixed());
    distanceLabel_->setTextColor(VantraColor::greyDark());
    arrowButton_ = IOComponent::createCustomButton(image(VTFindCareFilterImageAssets::downArrow));

    buildViewHierarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTFindCareFilterTableHeaderView::buildViewHierarchy() {
    // The label sits in a container instead of directly in the box, so that buildConstraints() can
    // give it vertical insets; the edges of an arranged subview are governed by the stack view.
    distanceContainerView_->addSubview(distanceLabel_);
    distanceStackView_->addArrangedSubview(distanceContainerView_);
    distanceStackView_->addArrangedSubview(arrowButton_);
    tableHeaderStackView_->addArrangedSubview(areaTitleLabel_);
    tableHeaderStackView_->addArrangedSubview(locationHeaderView_);
    tableHeaderStackView_->addArrangedSubview(distanceTitleLabel_);
    // The box has to stay the last arranged view: getSource() hands out the whole stack, whose
    // bottom edge matches the box's only while nothing follows it.
    tableHeaderStackView_->addArrangedSubview(distanceStackView_);
    addSubview(tableHeaderStackView_);
}

// Runs after buildViewHierarchy(), since Auto Layout raises an exception when a constraint joins
// views that have no common ancestor.
void VTFindCareFilterTableHeaderView::buildConstraints() {
    PlinthUI::constrainEdges(distanceLabel_, PlinthUI::EdgeSets::vertical(), distanceContainerView_,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::topAndBottom(Spacing::Vertical::mediumSmall));
    PlinthUI::constrainEdges(distanceLabel_, PlinthUI::EdgeSets::horizontal(), distanceContainerView_);
    PlinthUI::constrain(arrowButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    // The height is a fixed sum of two spacings, so longer text does not make the box taller; the
    // label gets this height less its top and bottom insets.
    PlinthUI::constrain(distanceStackView_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
    const CGFloat sideInset = Spacing::Horizontal::large - Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(tableHeaderStackView_, PlinthUI::EdgeSets::notBottom(), nullptr,
                             NSLayoutRelation::equal, {0, sideInset, 0, sideInset});
    // Pinning the bottom as well closes the chain from top to bottom, so the header's height can
    // be worked out from its contents plus this gap.
    PlinthUI::constrainEdges(tableHeaderStackView_, NSDirectionalRectEdge::bottom(), nullptr,
                             NSLayoutRelation::equal, {0, 0, Spacing::Vertical::large, 0});
}

void VTFindCareFilterTableHeaderView::additionalSetup() {
    setBackgroundColor(VantraColor::white());
}

void VTFindCareFilterTableHeaderView::setupAutomationIdentifiers() {
    areaTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::areaTitleLabel));
    distanceTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::distanceTitleLabel));
    distanceLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::distanceLabel));
    arrowButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::arrowButton));
}

void VTFindCareFilterTableHeaderView::setupForVoiceover() {
    // The list sets both what VoiceOver can reach and the order it reads in, here top to bottom. A
    // view added to the header stays unreachable until it is listed.
    setAccessibilityElements(std::vector<std::shared_ptr<UIView>>{
        areaTitleLabel_, locationHeaderView_, distanceTitleLabel_, distanceLabel_, arrowButton_});
    arrowButton_->setAccessibilityHint(localized(AccessibilityConstants::distanceAH));
}

// Call after build(), as both views are null until then.
void VTFindCareFilterTableHeaderView::configure(const std::string& distanceText,
                                                const std::string& locationText) {
    distanceLabel_->setText(distanceText);
    locationHeaderView_->config(locationText);
}

// Changes only the drawing; it neither opens nor closes the list. With false the arrow points up
// and the two lower corners turn square, so the box meets the list opening beneath it; with true
// the arrow points down and all four corners are round again.
void VTFindCareFilterTableHeaderView::configureView(bool isHidden) {
    arrowButton_->setImage(
        image(isHidden ? VTFindCareFilterImageAssets::downArrow : VTFindCareFilterImageAssets::upArrow),
        UIControl::State::normal);
    // Layer y grows downward on iOS, so the MinY corners are the top ones. The radius from build()
    // stays as it is; the mask just picks the corners it applies to.
    const auto top = CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner;
    distanceStackView_->layer()->setMaskedCorners(
        isHidden ? top | CACornerMask::layerMinXMaxYCorner | CACornerMask::layerMaxXMaxYCorner : top);
}

std::shared_ptr<UIView> VTFindCareFilterTableHeaderView::getSource() const {
    return tableHeaderStackView_;
}

// Sends false whether the list is open or closed, because the header does not know which; the
// delegate has to handle a tap on an open box. Once the delegate is gone, lock() gives null and
// the tap does nothing.
void VTFindCareFilterTableHeaderView::didTapDistance(UIGestureRecognizer* /*sender*/) {
    if (auto delegate = delegate_.lock())
        delegate->didTapDistance(false);
}

void VTFindCareFilterTableHeaderView::didTapLocation(UIGestureRecognizer* /*sender*/) {
    if (auto delegate = delegate_.lock())
        delegate->didTapArea();
}

} // namespace VantraCore
