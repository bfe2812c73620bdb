/*
 * Shows one location as a picture beside a title, a subtitle row and an opening-hours row, the
 * last two led by icons. build() creates the nested stacks and must come first, because
 * configureView() and setIndex() write straight into the views it makes. configureView() then
 * copies the texts from a data source and chooses the active or inactive look from its status.
 * setIndex() affects only the accessibility identifiers, which tell repeated instances apart.
 */
#include "VantraCore/Modules/Common/Views/VTLocationView.h"

#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationImageAssets.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {

using UIKit::NSLayoutConstraintAxis;
using UIKit::UIStackView;
using Alignment = UIStackView::Alignment;
using Distribution = UIStackView::Distribution;

// One case for each view that gets an identifier in setupAutomationIdentifiers(); the stack views
// have none.
enum class AutomationControl {
    imageView,
    titleLabel,
    subtitleLabel,
    infoLabel,
    subtitleImageView,
    infoImageView
};

} // namespace

// Pairs each case with its text. A new case needs a row here as well as a line in
// setupAutomationIdentifiers().
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::imageView, "imageView"},
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::subtitleLabel, "subtitleLabel"},
        {AutomationControl::infoLabel, "infoLabel"},
        {AutomationControl::subtitleImageView, "subtitleImageView"},
        {AutomationControl::infoImageView, "infoImageView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

namespace {

// The small stack holding an icon: 2 points above and below it.
std::shared_ptr<UIStackView> iconStackView() {
    auto stack = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                              Alignment::top, Spacing::Horizontal::none);
    stack->setLayoutMargins({Spacing::Vertical::extraExtraSmall, 0, Spacing::Vertical::extraExtraSmall, 0});
    // A stack view ignores its layout margins when placing arranged views unless this is on, so
    // the icon would lose its offset from the top.
    stack->setLayoutMarginsRelativeArrangement(true);
    return stack;
}

std::shared_ptr<UIKit::UIImageView> iconView(VTAppointmentLocationImageAssets asset) {
    auto icon = IOComponent::createImageView(image(asset), UIKit::UIViewContentMode::scaleAspectFill);
    // Lets the icon scale with the text when the user picks one of the larger accessibility sizes.
    icon->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    return icon;
}

// Used for both the subtitle and the hours, so the two rows share font, colour and truncation;
// configureView() later recolours only the subtitle.
std::shared_ptr<Typorum::TypographyLabel> detailLabel() {
    return IOComponent::createLabel(VantraTypography::tag().regular(), std::nullopt, VantraColor::greyDark(),
                                    UIKit::NSLineBreakMode::byTruncatingTail);
}

} // namespace

// The child views are not created here but in build(), so until that runs the view pointers are
// null.
VTLocationView::VTLocationView(UIKit::CGRect frame) : UIView(frame) {}

void VTLocationView::build() {
    UIView::build();
    // Makes the icon-and-text rows for subtitle and hours with the same settings, so their spacing
    // stays equal.
    const auto horizontalRow = [] {
        return IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                            Alignment::fill, 3 * Spacing::Horizontal::extraExtraSmall);
    };
    mainStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                                  Alignment::fill, Spacing::Horizontal::medium);
    // Top alignment keeps the picture at its own height beside the title when the text column
    // grows taller; a fill alignment would try to stretch it.
    leftStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                                  Alignment::top, Spacing::Horizontal::none);
    // Starts with an empty image; the real one is requested in configureView().
    imageView_ =
        IOComponent::createImageView(UIKit::UIImage::make(), UIKit::UIViewContentMode::scaleAspectFill);
    imageView_->layer()->setCornerRadius(Spacing::Horizontal::small);
    // The corner radius alone does not cut the image's content; clipping is what makes the
    // picture's corners round.
    imageView_->setClipsToBounds(true);
    imageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    verticalStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, Distribution::fill,
                                                      Alignment::fill, Spacing::Vertical::small);
    titleLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    subtitleStackView_ = horizontalRow();
    leftSubtitleStackView_ = iconStackView();
    subtitleImageView_ = iconView(VTAppointmentLocationImageAssets::boldLocation);
    subtitleLabel_ = detailLabel();
    infoStackView_ = horizontalRow();
    leftInfoStackView_ = iconStackView();
    infoImageView_ = iconView(VTAppointmentLocationImageAssets::clock);
    infoLabel_ = detailLabel();
    buildHierarchy();
    buildConstraints();
    setupAutomationIdentifiers();
}

// Nests the views as main stack, then picture column and text column, with title, subtitle row and
// hours row in the latter. The order of the calls is the order on screen, so swapping two of them
// swaps the views.
void VTLocationView::buildHierarchy() {
    leftStackView_->addArrangedSubview(imageView_);
    verticalStackView_->addArrangedSubview(titleLabel_);
    leftSubtitleStackView_->addArrangedSubview(subtitleImageView_);
    subtitleStackView_->addArrangedSubview(leftSubtitleStackView_);
    subtitleStackView_->addArrangedSubview(subtitleLabel_);
    verticalStackView_->addArrangedSubview(subtitleStackView_);
    leftInfoStackView_->addArrangedSubview(infoImageView_);
    infoStackView_->addArrangedSubview(leftInfoStackView_);
    infoStackView_->addArrangedSubview(infoLabel_);
    verticalStackView_->addArrangedSubview(infoStackView_);
    mainStackView_->addArrangedSubview(leftStackView_);
    mainStackView_->addArrangedSubview(verticalStackView_);
    addSubview(mainStackView_);
}

void VTLocationView::buildConstraints() {
    using PlinthUI::DimensionAnchor;
    // A fixed size keeps the picture's frame the same whatever the dimensions of the image loaded
    // into it.
    PlinthUI::constrainSize(imageView_, Spacing::Horizontal::extraExtraLarge,
                            Spacing::Vertical::extraExtraLarge);
    PlinthUI::constrainSize(subtitleImageView_, Spacing::Horizontal::medium, Spacing::Vertical::medium);
    PlinthUI::constrainSize(infoImageView_, Spacing::Horizontal::medium, Spacing::Vertical::medium);
    PlinthUI::constrainEdges(mainStackView_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                             UIKit::NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::topAndBottom(Spacing::Vertical::mediumSmall,
                                                                       Spacing::Horizontal::mediumSmall));
}

// Runs once in build() and again after each setIndex(), overwriting the former identifiers, so it
// must stay free of one-time work.
void VTLocationView::setupAutomationIdentifiers() {
    imageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::imageView, index_));
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, index_));
    subtitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::subtitleLabel, index_));
    infoLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::infoLabel, index_));
    subtitleImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::subtitleImageView, index_));
    infoImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::infoImageView, index_));
}

void VTLocationView::setIndex(std::string index) {
    index_ = std::move(index);
    // The identifiers contain the index, so they have to be written again or they would keep the
    // old one.
    setupAutomationIdentifiers();
}

// Reads the data source once and stores no reference to it in the view, so later changes appear
// only after another call.
void VTLocationView::configureView(const VTLocationViewDataSource& dataSource) {
    titleLabel_->setText(dataSource.locationTitle());
    subtitleLabel_->setText(dataSource.locationSubtitle());
    infoLabel_->setText(dataSource.locationHoursOfOperation());
    setImage(*imageView_, dataSource.locationImageUrl(), image(CommonAppImages::imagePlaceholder));
    // One flag drives the whole look. Each property below is set for both outcomes, so a view
    // reused for another location keeps nothing of the former state.
    const bool active = VTLocationModel::isActiveStatus(dataSource.locationStatus());
    setBackgroundColor(active ? VantraColor::white() : VantraColor::ultraLightGray());
    titleLabel_->setTextColor(active ? VantraColor::dark() : VantraColor::greyDark());
    subtitleLabel_->setTextColor(active ? VantraColor::greyDark() : VantraColor::coolGrey());
    // A stack view gives a hidden arranged view no space, so an inactive location loses the hours
    // row and the text column closes up. The hours text is still set above, but not shown.
    infoStackView_->setHidden(!active);
    imageView_->setAlpha(active ? 1.0 : 0.7);
}

} // namespace VantraCore
