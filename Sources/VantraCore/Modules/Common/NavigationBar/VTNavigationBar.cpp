/*
 * Assembles the booking bar once in build(), then only passes values in and taps out. The title
 * and progress views are made directly in build(), while the two buttons are made on first access
 * through leftButton() and rightButton(). Setters keep a copy of the value for the getters and
 * update the matching subview, so they need a bar that has been built. Button taps arrive at the
 * didSelect methods, which hand them to the delegate.
 */
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBar.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIProgressView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationAccessibilityConstants.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationConstants.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationImageAssets.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {

// The controls that receive an accessibility identifier in setupAutomationIdentifiers(); the grey
// line behind the progress is decoration and has none.
enum class AutomationControl { backButton, cancelButton, navigationTitle, progressView };

// The gap between the bar's sides and the cancel button and the progress line.
constexpr UIKit::CGFloat sideInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;

} // namespace

// The specialization stands outside the unnamed namespace because a template may only be
// specialized in a namespace that encloses it. It must also precede the first use of RawValues
// with this enum.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::backButton, "backButton"},
        {AutomationControl::cancelButton, "cancelButton"},
        {AutomationControl::navigationTitle, "navigationTitle"},
        {AutomationControl::progressView, "progressView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// No subviews are made here: the buttons register the bar as their target through
// sharedFromThis(), which works only once a shared_ptr owns the bar.
VTNavigationBar::VTNavigationBar(CGRect frame) : UIView(frame) {}

void VTNavigationBar::build() {
    UIView::build();
    navigationTitle_ =
        IOComponent::createLabel(VantraTypography::navigation().fixed(), std::nullopt, VantraColor::dark());
    navigationTitle_->setTextAlignment(NSTextAlignment::center);
    progressBackgroundView_ = IOComponent::createView();
    progressBackgroundView_->setBackgroundColor(VantraColor::lightCoolGrey());
    progressView_ = UIKit::make<UIProgressView>(UIProgressView::Style::bar);
    // The clear track lets the grey background line show through where no progress has been made
    // yet.
    progressView_->setTrackTintColor(UIColor::clear());
    progressView_->setProgressTintColor(VantraColor::primary());
    progressView_->setProgress(0);

    // The hierarchy comes first for two reasons: it creates the buttons whose fields the later
    // steps read directly, and constraints between a subview and the bar can only be activated
    // once both share an ancestor.
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTNavigationBar::setNavTitle(std::string title) {
    navTitle_ = std::move(title);
    // The label gets the stored member because the parameter has just been moved from.
    navigationTitle_->setText(navTitle_);
}

// Hiding does not release the space: a hidden view keeps its constraints, so the title stays where
// it is when either button disappears.
void VTNavigationBar::setIsBackHidden(bool hidden) {
    isBackHidden_ = hidden;
    leftButton()->setHidden(hidden);
}

void VTNavigationBar::setIsRightButtonHidden(bool hidden) {
    isRightButtonHidden_ = hidden;
    rightButton()->setHidden(hidden);
}

// The ratio is stored as passed, without clamping here, so progressRatio() returns exactly the
// given number. A ratio of 0.5 fills half of the line between the side insets.
void VTNavigationBar::setProgressRatio(float ratio) {
    progressRatio_ = ratio;
    progressView_->setProgress(ratio, true);
}

void VTNavigationBar::didSelectLeftButton(UIButton*) {
    // Locking the weak delegate gives a strong reference that keeps the receiver alive for the
    // length of the call. With no delegate set, or one already destroyed, the tap does nothing.
    if (auto receiver = delegate())
        receiver->leftButtonAction();
}

void VTNavigationBar::didSelectRightButton(UIButton*) {
    if (auto receiver = delegate())
        receiver->rightButtonAction();
}

// Creates the back button on the first call and returns the same one afterwards, so the tap target
// is registered just once. The first call must come after the bar is owned by a shared_ptr.
const std::shared_ptr<UIButton>& VTNavigationBar::leftButton() {
    if (!leftButton_) {
        leftButton_ = IOComponent::createCustomButton(
            image(VTNavigationImageAssets::back)->withTintColor(VantraColor::dark()));
        leftButton_->addTarget(std::static_pointer_cast<VTNavigationBar>(sharedFromThis()),
                               &VTNavigationBar::didSelectLeftButton, UIControl::Event::touchUpInside);
    }
    return leftButton_;
}

// Follows the same create-once pattern as leftButton(). The cancel text is looked up at creation
// and is not refreshed later.
const std::shared_ptr<Typorum::TypographyButton>& VTNavigationBar::rightButton() {
    if (!rightButton_) {
        rightButton_ = UIKit::make<Typorum::TypographyButton>(VantraTypography::tag().bold().fixed());
        rightButton_->setTitle(localized(VTNavigationConstants::cancel), UIControl::State::normal);
        rightButton_->setTitleColor(VantraColor::primary(), UIControl::State::normal);
        rightButton_->setContentHorizontalAlignment(UIControl::ContentHorizontalAlignment::right);
        rightButton_->addTarget(std::static_pointer_cast<VTNavigationBar>(sharedFromThis()),
                                &VTNavigationBar::didSelectRightButton, UIControl::Event::touchUpInside);
    }
    return rightButton_;
}

// Later subviews are drawn above earlier ones, so the progress view has to follow its background
// to cover the grey line.
void VTNavigationBar::buildHeirarchy() {
    addSubview(leftButton());
    addSubview(rightButton());
    addSubview(navigationTitle_);
    addSubview(progressBackgroundView_);
    addSubview(progressView_);
}

void VTNavigationBar::buildConstraints() {
    buildBackButtonConstraints();
    buildCloseButtonConstraints();
    buildNavigationConstraints();
    buildProgressViewBgConstriants();
    buildProgressViewConstriants();
}

void VTNavigationBar::buildBackButtonConstraints() {
    PlinthUI::constrain(leftButton_, YAxisAnchor::centerYAnchor, centerYAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::none);
    PlinthUI::constrain(leftButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::extraLarge);
    PlinthUI::constrain(leftButton_, DimensionAnchor::heightAnchor, Spacing::Vertical::extraLarge);
    PlinthUI::constrain(leftButton_, XAxisAnchor::leadingAnchor, leadingAnchor(), NSLayoutRelation::equal,
                        Spacing::Horizontal::small);
}

void VTNavigationBar::buildCloseButtonConstraints() {
    PlinthUI::constrain(rightButton_, YAxisAnchor::centerYAnchor, centerYAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::none);
    PlinthUI::constrain(rightButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::extraExtraLarge);
    PlinthUI::constrain(rightButton_, DimensionAnchor::heightAnchor, Spacing::Vertical::extraLarge);
    // The constant is negative because it is added to the bar's trailing edge, and moving inwards
    // from there means going back.
    PlinthUI::constrain(rightButton_, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
                        -sideInset);
}

// The title fills the gap between the two buttons, so its centred text is centred in that gap and
// not necessarily in the whole bar. Both buttons must already exist, since their anchors are read
// here.
void VTNavigationBar::buildNavigationConstraints() {
    PlinthUI::constrain(navigationTitle_, XAxisAnchor::leadingAnchor, leftButton_->trailingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::mediumSmall);
    PlinthUI::constrain(navigationTitle_, XAxisAnchor::trailingAnchor, rightButton_->leadingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::mediumSmall);
    PlinthUI::constrain(navigationTitle_, YAxisAnchor::centerYAnchor, centerYAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
}

void VTNavigationBar::buildProgressViewBgConstriants() {
    PlinthUI::constrainEdges(progressBackgroundView_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(sideInset));
    // This bottom offset equals the one used for the progress view, so the lower edges of the two
    // lines coincide. Change both together, along with the shared side inset, or the coloured line
    // will drift off the grey one.
    PlinthUI::constrain(progressBackgroundView_, YAxisAnchor::bottomAnchor, bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::extraExtraSmall);
    PlinthUI::constrain(progressBackgroundView_, DimensionAnchor::heightAnchor, 1);
}

void VTNavigationBar::buildProgressViewConstriants() {
    PlinthUI::constrainEdges(progressView_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(sideInset));
    PlinthUI::constrain(progressView_, YAxisAnchor::bottomAnchor, bottomAnchor(), NSLayoutRelation::equal,
                        -Spacing::Vertical::extraExtraSmall);
    PlinthUI::constrain(progressView_, DimensionAnchor::heightAnchor, Spacing::Vertical::extraExtraSmall);
}

void VTNavigationBar::setupAutomationIdentifiers() {
    leftButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::backButton));
    rightButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::cancelButton));
    navigationTitle_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::navigationTitle));
    progressView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::progressView));
}

// The explicit list sets the VoiceOver order to back, title, cancel, progress, which differs from
// the order the subviews were added in. The background line is left out and is therefore not
// reachable. A new control has to be added to this list to be read at all.
void VTNavigationBar::setupForVoiceover() {
    setAccessibilityElements(
        std::vector<std::shared_ptr<UIView>>{leftButton_, navigationTitle_, rightButton_, progressView_});
    navigationTitle_->setAccessibilityTraits(UIAccessibilityTraits::header);
    leftButton_->setAccessibilityHint(localized(VTNavigationAccessibilityConstants::backButtonAH));
    rightButton_->setAccessibilityHint(localized(VTNavigationAccessibilityConstants::cancelButtonAH));
}

} // namespace VantraCore
