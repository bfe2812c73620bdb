/*
 * Builds the contact row once and then refills it for each location. build() makes the views,
 * places them in the content view, constrains them, and then sets colours, identifiers and spoken
 * hints; the later steps use the views made by the earlier ones. config() writes the address and
 * phone number into those existing views, so it needs build() to have run. Taps on the two buttons
 * pass through private handlers to the delegate, which decides what getting directions or calling
 * means.
 */
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactTableViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailConstants.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {

// The unnamed namespace matters: other sources in VantraCore define their own AutomationControl
// with different members, and the definitions would clash without it.
enum class AutomationControl {
    locationImageView,
    phoneImageView,
    addressLabel,
    directionButton,
    phoneNumberButton
};

// Both buttons and the phone icon are 20 points high.
constexpr UIKit::CGFloat buttonHeight = Spacing::Vertical::medium + Spacing::Vertical::extraSmall;

} // namespace

// The specialisation stands in VantraCore itself, where the enum from the unnamed namespace can
// still be named. The strings are independent of the members: directionsButton_ is published as
// "directionButton", so renaming a member changes no identifier.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::locationImageView, "locationImageView"},
        {AutomationControl::phoneImageView, "phoneImageView"},
        {AutomationControl::addressLabel, "addressLabel"},
        {AutomationControl::directionButton, "directionButton"},
        {AutomationControl::phoneNumberButton, "phoneNumberButton"},
    };
};
// Opts the enum in to accessibilityIdentifier(), which setupAutomationIdentifiers() calls with it.
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

// The base class is built first, since buildUI() relies on its contentView().
void VTLocationContactTableViewCell::build() {
    UITableViewCell::build();
    buildUI();
}

void VTLocationContactTableViewCell::buildUI() {
    // addTarget() is given a shared pointer to this cell, which can exist only once construction
    // has finished, so buildUI() must not be called from the constructor.
    const auto self = std::static_pointer_cast<VTLocationContactTableViewCell>(sharedFromThis());
    locationImageView_ = IOComponent::createImageView(
        image(VTLocationDetailAssets::location)->withTintColor(VantraColor::primary()),
        UIKit::UIViewContentMode::scaleAspectFill);
    phoneImageView_ = IOComponent::createImageView(
        image(VTLocationDetailAssets::phone)->withTintColor(VantraColor::primary()),
        UIKit::UIViewContentMode::scaleAspectFill);
    addressLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    // This title is the same for each location, so it is set here once and config() leaves it
    // alone.
    directionsButton_ = IOComponent::createTitleButton(VantraTypography::buttonText().fixed(),
                                                       localized(VTLocationDetailConstants::getDirections),
                                                       VantraColor::primary(), UIKit::UIColor::clear(),
                                                       UIKit::UIControl::ContentHorizontalAlignment::leading);
    directionsButton_->addTarget(self, &VTLocationContactTableViewCell::didSelectDirectionsButton,
                                 UIKit::UIControl::Event::touchUpInside);
    // The title stays empty until config() supplies the number.
    phoneNumberButton_ = IOComponent::createTitleButton(
        VantraTypography::bodyText().fixed(), "", VantraColor::primary(), UIKit::UIColor::clear(),
        UIKit::UIControl::ContentHorizontalAlignment::leading);
    phoneNumberButton_->addTarget(self, &VTLocationContactTableViewCell::didSelctPhoneNumber,
                                  UIKit::UIControl::Event::touchUpInside);
    cellSeperator_ = IOComponent::createView(VantraColor::lightCoolGrey());

    // Views need a common ancestor before constraints can tie them together, so the hierarchy
    // comes before the constraints.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

void VTLocationContactTableViewCell::buildHeirarchy() {
    const auto content = contentView();
    content->addSubview(locationImageView_);
    content->addSubview(addressLabel_);
    content->addSubview(directionsButton_);
    content->addSubview(phoneImageView_);
    content->addSubview(phoneNumberButton_);
    content->addSubview(cellSeperator_);
}

// One chain of vertical constraints runs from the content's top to its bottom and gives the row
// its height: Vertical::small, the address, Vertical::mediumSmall, the 20 point link, a 20 point
// gap, the 20 point phone row, Vertical::large and the 0.5 point hairline. Only the address
// varies, so a longer address makes a taller row.
void VTLocationContactTableViewCell::buildConstraints() {
    const auto content = contentView();
    constexpr auto equal = NSLayoutRelation::equal;

    // The pin hangs beside the chain. Nothing is placed below it, so its height does not push the
    // directions link down when the address is short.
    constrain(locationImageView_, YAxisAnchor::topAnchor, content->topAnchor(), equal,
              Spacing::Vertical::small);
    constrain(locationImageView_, XAxisAnchor::leadingAnchor, content->leadingAnchor(), equal,
              Spacing::Horizontal::medium);
    constrain(locationImageView_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    constrain(locationImageView_, DimensionAnchor::heightAnchor, Spacing::Vertical::large);

    constrain(addressLabel_, YAxisAnchor::topAnchor, locationImageView_->topAnchor());
    constrain(addressLabel_, XAxisAnchor::leadingAnchor, locationImageView_->trailingAnchor(), equal,
              Spacing::Horizontal::medium);
    // The offset is negative because it is measured towards the trailing side; a positive one
    // would push the label past the content's edge.
    constrain(addressLabel_, XAxisAnchor::trailingAnchor, content->trailingAnchor(), equal,
              -Spacing::Horizontal::medium);

    constrain(directionsButton_, YAxisAnchor::topAnchor, addressLabel_->bottomAnchor(), equal,
              Spacing::Vertical::mediumSmall);
    constrain(directionsButton_, XAxisAnchor::leadingAnchor, addressLabel_->leadingAnchor());
    constrain(directionsButton_, XAxisAnchor::trailingAnchor, content->trailingAnchor());
    constrain(directionsButton_, DimensionAnchor::heightAnchor, buttonHeight);

    // Here buttonHeight serves as a distance as well: if the link ends at y = 100, the phone icon
    // spans 120 to 140.
    constrain(phoneImageView_, YAxisAnchor::topAnchor, directionsButton_->bottomAnchor(), equal,
              buttonHeight);
    constrain(phoneImageView_, XAxisAnchor::leadingAnchor, locationImageView_->leadingAnchor());
    constrain(phoneImageView_, DimensionAnchor::widthAnchor, buttonHeight);
    constrain(phoneImageView_, DimensionAnchor::heightAnchor, buttonHeight);

    constrain(phoneNumberButton_, YAxisAnchor::topAnchor, phoneImageView_->topAnchor());
    // Measured from the shared leading edge of the icons, the number starts at 20 plus
    // Horizontal::large and the address at Horizontal::large plus Horizontal::medium. The two text
    // columns line up exactly when Horizontal::medium is 20.
    constrain(phoneNumberButton_, XAxisAnchor::leadingAnchor, phoneImageView_->trailingAnchor(), equal,
              Spacing::Horizontal::large);
    constrain(phoneNumberButton_, XAxisAnchor::trailingAnchor, content->trailingAnchor());
    constrain(phoneNumberButton_, DimensionAnchor::heightAnchor, buttonHeight);

    constrain(cellSeperator_, DimensionAnchor::heightAnchor, 0.5);
    constrain(cellSeperator_, YAxisAnchor::topAnchor, phoneNumberButton_->bottomAnchor(), equal,
              Spacing::Vertical::large);
    // Pins the leading, trailing and bottom edges. The bottom one closes the vertical chain;
    // without it the content's height would be undetermined.
    PlinthUI::constrainEdges(cellSeperator_, PlinthUI::EdgeSets::notTop(), content);
}

// The row itself has no action, so it shows no highlight when touched; the two buttons handle the
// taps.
void VTLocationContactTableViewCell::additionalSetup() {
    setBackgroundColor(UIKit::UIColor::white());
    setSelectionStyle(SelectionStyle::none);
}

void VTLocationContactTableViewCell::setupAutomationIdentifiers() {
    locationImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationImageView));
    phoneImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::phoneImageView));
    addressLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::addressLabel));
    directionsButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::directionButton));
    phoneNumberButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::phoneNumberButton));
}

// The address gets no hint because tapping it does nothing.
void VTLocationContactTableViewCell::setupForVoiceOver() {
    addressLabel_->setIsAccessibilityElement(true);
    directionsButton_->setIsAccessibilityElement(true);
    directionsButton_->setAccessibilityHint(
        localized(VTLocationDetailAccessibilityConstants::directionsButtonAH));
    phoneNumberButton_->setIsAccessibilityElement(true);
    phoneNumberButton_->setAccessibilityHint(
        localized(VTLocationDetailAccessibilityConstants::phoneNumberButtonAH));
}

// Both texts are replaced on each call, so a recycled row keeps nothing of the previous location.
// The delegate is not touched here and has to be set separately.
void VTLocationContactTableViewCell::config(const VTLocationContactCellProtocol& data) {
    addressLabel_->setText(data.address());
    phoneNumberButton_->setTitle(data.phoneNumber(), UIKit::UIControl::State::normal);
}

// The hint goes on the cell itself; the buttons keep the ones from setupForVoiceOver().
void VTLocationContactTableViewCell::configAccessibility(const std::string& titleAccessibilityHint) {
    setAccessibilityHint(titleAccessibilityHint);
}

// Locking gives a strong reference, which keeps the delegate alive until the call returns.
void VTLocationContactTableViewCell::didSelectDirectionsButton() {
    if (auto listener = delegate_.lock())
        listener->didSelectDirection();
}

// Reports the tap without the number, so the delegate has to look up what to call.
void VTLocationContactTableViewCell::didSelctPhoneNumber() {
    if (auto listener = delegate_.lock())
        listener->didSelctPhoneNumber();
}

} // namespace VantraCore
