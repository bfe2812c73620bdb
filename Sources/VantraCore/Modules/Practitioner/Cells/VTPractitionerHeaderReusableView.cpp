/*
 * Lays out the practitioner header as one vertical chain: cover, overlapping photo, then the
 * stacked texts down to the view's bottom edge. build() reads the width, creates the views, and
 * then adds, constrains and names them in that order. The photo's size and corner radius both come
 * from the stored width, so they must be changed together. configData() only fills in the photo
 * and the texts, and needs build() to have run.
 */
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerHeaderReusableView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Protocols/VTPractitionerDetailHeaderViewProtocol.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Home/HomeImageAssets.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailConstants.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

namespace {
// Kept in the unnamed namespace because another cell's source file has an enum of the same name;
// with external linkage the two would clash, along with their RawValues specialisations.
enum class AutomationControl {
    profileImageView,
    backgroundImageView,
    nameLabel,
    acceptingLabel,
    specialtiesTitleLabel,
    specialtiesDetailLabel,
    aboutLabel,
    dropDownButton
};

// In points, and independent of the header's width, unlike the photo's size.
constexpr UIKit::CGFloat coverHeight = 200;
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::profileImageView, "profileImageView"},
        {AutomationControl::backgroundImageView, "backgroundImageView"},
        {AutomationControl::nameLabel, "nameLabel"},
        {AutomationControl::acceptingLabel, "acceptingLabel"},
        {AutomationControl::specialtiesTitleLabel, "specialtiesTitleLabel"},
        {AutomationControl::specialtiesDetailLabel, "specialtiesDetailLabel"},
        {AutomationControl::aboutLabel, "aboutLabel"},
        {AutomationControl::dropDownButton, "dropDownButton"},
    };
};
// Both specialisations must come before the first use of the enum with accessibilityIdentifier(),
// further down in setupAutomationIdentifiers().
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutConstraintAxis;
using UIKit::NSLayoutRelation;
using UIKit::UIStackView;

void VTPractitionerHeaderReusableView::build() {
    UICollectionReusableView::build();
    // Read before anything else because the corner radius below and the photo's constraints depend
    // on it. The header must already have its real width here: at a width of 0 the photo would
    // have no size.
    width_ = frame().width();

    profileImageView_ = UIKit::make<UIKit::UIImageView>();
    profileImageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    profileImageView_->setBackgroundColor(VantraColor::greyLight());
    // Clips the picture to the rounded corners. It also cuts what aspect fill leaves over: a 300
    // by 400 picture in a 78-point square is scaled to 78 by 104, so 26 points of its height are
    // hidden.
    profileImageView_->layer()->setMasksToBounds(true);
    // Half of the photo's side, which makes the square a circle: at a width of 390 the side is 78
    // and the radius 39. A change to the 0.2 in profileImageViewConstraints() needs the same
    // change here.
    profileImageView_->layer()->setCornerRadius(0.1 * width_);
    profileImageView_->layer()->setBorderWidth(2);
    profileImageView_->layer()->setBorderColor(VantraColor::white()->cgColor());

    // The cover is the same for all practitioners; configData() does not touch it.
    backgroundImageView_ = UIKit::make<UIKit::UIImageView>(image(CommonAppImages::coverPage));
    backgroundImageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    backgroundImageView_->setBackgroundColor(VantraColor::greyLight());

    // The three stacks differ in spacing alone. The outer one keeps the name group and the
    // specialities group further apart than the labels within each group.
    auto stack = [](UIKit::CGFloat spacing) {
        return IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                            UIStackView::Alignment::fill, spacing);
    };
    stackView_ = stack(Spacing::Vertical::medium);
    nameStackView_ = stack(Spacing::Vertical::small);
    specialtiesStackView_ = stack(Spacing::Vertical::small);
    practitionerNameLabel_ = IOComponent::createLabel(VantraTypography::header4());
    acceptingNewPatientsLabel_ =
        IOComponent::createLabel(VantraTypography::buttonText(), std::nullopt, VantraColor::accent());
    specialtiesTitleLabel_ = IOComponent::createLabel(VantraTypography::header5());
    specialtiesDescriptionLabel_ = IOComponent::createLabel(VantraTypography::bodyText());

    // The constraints relate sibling views to each other, which requires them to share an ancestor
    // first, so the hierarchy is built before them.
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
}

void VTPractitionerHeaderReusableView::buildHeirarchy() {
    // The cover is added first so that the photo, which overlaps its lower edge, is drawn over it.
    addSubview(backgroundImageView_);
    addSubview(profileImageView_);
    addSubview(stackView_);
    nameStackView_->addArrangedSubview(practitionerNameLabel_);
    nameStackView_->addArrangedSubview(acceptingNewPatientsLabel_);
    specialtiesStackView_->addArrangedSubview(specialtiesTitleLabel_);
    specialtiesStackView_->addArrangedSubview(specialtiesDescriptionLabel_);
    stackView_->addArrangedSubview(nameStackView_);
    stackView_->addArrangedSubview(specialtiesStackView_);
}

void VTPractitionerHeaderReusableView::buildConstraints() {
    // The photo is tied to the cover before the cover has its own constraints. That is fine, since
    // the layout solves them together and both views are already in the tree.
    profileImageViewConstraints();
    backGroundImageViewConstraints();
    stackViewConstraints();
}

void VTPractitionerHeaderReusableView::profileImageViewConstraints() {
    constrain(profileImageView_, XAxisAnchor::leadingAnchor, leadingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall);
    // The negative constant lifts the photo's top above the cover's bottom edge, which makes the
    // overlap.
    constrain(profileImageView_, YAxisAnchor::topAnchor, backgroundImageView_->bottomAnchor(),
              NSLayoutRelation::equal, -Spacing::Vertical::extraLarge);
    // Constants rather than a share of the current width, so a later change of width leaves the
    // photo and its radius as they are, and still matching.
    constrain(profileImageView_, DimensionAnchor::widthAnchor, 0.2 * width_);
    constrain(profileImageView_, DimensionAnchor::heightAnchor, 0.2 * width_);
}

void VTPractitionerHeaderReusableView::backGroundImageViewConstraints() {
    // The cover runs up under the status bar while the screen hides its navigation bar.
    constrain(backgroundImageView_, YAxisAnchor::topAnchor, safeAreaLayoutGuide()->topAnchor(),
              NSLayoutRelation::equal, -Spacing::Vertical::extraExtraLarge);
    constrain(backgroundImageView_, XAxisAnchor::leadingAnchor, leadingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::none);
    constrain(backgroundImageView_, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::none);
    constrain(backgroundImageView_, DimensionAnchor::heightAnchor, coverHeight);
}

void VTPractitionerHeaderReusableView::stackViewConstraints() {
    // Tied to the photo, not to the header's edge, so the texts follow if the photo's indent
    // changes.
    constrain(stackView_, XAxisAnchor::leadingAnchor, profileImageView_->leadingAnchor());
    constrain(stackView_, YAxisAnchor::topAnchor, profileImageView_->bottomAnchor(), NSLayoutRelation::equal,
              Spacing::Vertical::medium + Spacing::Vertical::extraSmall);
    // Negative because the constant is added to the trailing anchor and the stack has to end
    // before it.
    constrain(stackView_, XAxisAnchor::trailingAnchor, safeAreaLayoutGuide()->trailingAnchor(),
              NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    // Closes the chain from the top of the safe area, so the content determines the header's
    // height. At a width of 390 the cover and photo bring 200 + 78 = 278 points, less the cover's
    // upward shift and the overlap, plus the gaps and the texts. Without this constraint, longer
    // texts could not make the header taller.
    constrain(stackView_, YAxisAnchor::bottomAnchor, bottomAnchor(), NSLayoutRelation::equal,
              -Spacing::Vertical::medium);
}

// Runs once from build(). The names take no suffix, so two headers on one screen would share them.
// UI tests find elements by these strings, so renaming a raw value breaks such lookups.
void VTPractitionerHeaderReusableView::setupAutomationIdentifiers() {
    profileImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::profileImageView));
    backgroundImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::backgroundImageView));
    practitionerNameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::nameLabel));
    acceptingNewPatientsLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::acceptingLabel));
    specialtiesTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::specialtiesTitleLabel));
    specialtiesDescriptionLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::specialtiesDetailLabel));
}

void VTPractitionerHeaderReusableView::configData(
    const std::shared_ptr<VTPractitionerDetailHeaderViewProtocol>& data) {
    if (!data)
        return;
    // The default profile picture goes along with the URL, for use when there is no photo to show.
    setImage(*profileImageView_, data->practitionerImageURL(), image(HomeImageAssets::defaultProfile));
    practitionerNameLabel_->setText(data->practitionerName());
    acceptingNewPatientsLabel_->setText(data->practitionerStatus());
    // The title is fixed text but is set here, so it stays blank until the first data arrives and
    // does not stand alone above an empty description.
    specialtiesTitleLabel_->setText(localized(VTPractitionerDetailConstants::specialties));
    specialtiesDescriptionLabel_->setText(data->practitionerSpeciality());
}

} // namespace VantraCore
