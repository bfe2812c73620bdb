/*
 * Builds a practitioner row and fills it from a data object. The photo and a column of three
 * labels sit side by side in a horizontal stack, with an arrow after it and a line below. build()
 * makes the views, then their hierarchy, then the constraints, and measures the photo from the
 * content view's width at that moment. configData then sets the texts, hides absent lines,
 * requests the photo and finishes with setupForVoiceOver, which reads the data again and not the
 * labels.
 */
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Protocols/VTProviderCellProtocol.h"
#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstraintConstants.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {

enum class AccessibilityConstants { providerCardAL, providerCardAH };
enum class AutomationControl { VTProviderTableViewCell };

} // namespace

// The strings are the keys used for lookup, and the hint's key does not follow its enumerator's
// name, so search for the string when changing the text.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::providerCardAL, "PROVIDER_CARD_AL"},
        {AccessibilityConstants::providerCardAH, "DOCTORS_CARD_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::VTProviderTableViewCell, "VTProviderTableViewCell"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using UIKit::NSDirectionalRectEdge;
using UIKit::NSLayoutAttribute;
using UIKit::NSLayoutRelation;
using UIKit::UIStackView;

// Makes no subviews. They exist only after build(), so configData must not run before it.
VTProviderTableViewCell::VTProviderTableViewCell(CellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void VTProviderTableViewCell::build() {
    UITableViewCell::build();
    seperatorLine_ = IOComponent::createView(VantraColor::lightCoolGrey());
    navigationIcon_ = IOComponent::createImageView(
        image(AppointmentImages::rightArrow)->withTintColor(VantraColor::lightCoolGrey()),
        UIKit::UIViewContentMode::scaleToFill);
    // The labels, stacks and photo are created in this step, while the line and the arrow had to
    // exist already because it adds them too. The constraints come after it, as they refer to all
    // of these views.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

void VTProviderTableViewCell::buildHeirarchy() {
    providerNameLabel_ = IOComponent::createLabel(VantraTypography::bodyText());
    providerWorkPlaceLabel_ =
        IOComponent::createLabel(VantraTypography::tag().regular(), std::nullopt, VantraColor::coolGrey());
    providerStatusLabel_ =
        IOComponent::createLabel(VantraTypography::tag(), std::nullopt, VantraColor::accent());
    verticalStackView_ =
        IOComponent::createStackView(UIKit::NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Vertical::none);
    verticalStackView_->addArrangedSubview(providerNameLabel_);
    verticalStackView_->addArrangedSubview(providerWorkPlaceLabel_);
    verticalStackView_->addArrangedSubview(providerStatusLabel_);
    // Adds a gap between speciality and status only; name and speciality stay close together. The
    // gap belongs to the speciality label and goes away with it when that line is hidden.
    verticalStackView_->setCustomSpacing(Spacing::Vertical::small, providerWorkPlaceLabel_);

    horizantalStackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
        UIStackView::Alignment::top, Spacing::Vertical::medium);
    // The photo's corner radius comes from the content view's width now, once.
    providerImageView_ = UIKit::make<UIKit::UIImageView>();
    // Fills the square without distortion and lets the rest overflow, which the clipping below
    // cuts off. A 200 by 100 photo in a 64-point square is scaled to 128 by 64 and loses 32 points
    // on each side.
    providerImageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    providerImageView_->setBackgroundColor(VantraColor::greyLight());
    providerImageView_->setClipsToBounds(true);
    // Must stay half of the 0.2 used for the photo's sides in buildConstraints, or the photo is no
    // longer round: at a width of 320 the radius is 32 and the side 64.
    providerImageView_->layer()->setCornerRadius(0.1 * contentView()->frame().width());
    horizantalStackView_->addArrangedSubview(providerImageView_);
    horizantalStackView_->addArrangedSubview(verticalStackView_);

    contentView()->addSubview(horizantalStackView_);
    contentView()->addSubview(seperatorLine_);
    contentView()->addSubview(navigationIcon_);
}

void VTProviderTableViewCell::buildConstraints() {
    const auto& content = contentView();
    // The side is a constant computed from the present frame, not a constraint on the content
    // view's width, so a later resize or rotation leaves it alone. The content view therefore
    // needs its width before build() runs.
    constrain(providerImageView_, NSLayoutAttribute::width, NSLayoutAttribute::notAnAttribute, nullptr,
              NSLayoutRelation::equal, 1, 0.2 * content->frame().width());
    constrain(providerImageView_, NSLayoutAttribute::height, NSLayoutAttribute::notAnAttribute, nullptr,
              NSLayoutRelation::equal, 1, 0.2 * content->frame().width());
    // Starts the vertical chain that gives the row its height: content top, stack, line, content
    // bottom. The stack is as tall as the taller of photo and text column, so a row with one line
    // of text still has room for the photo. Removing a link leaves a self-sizing row without a
    // defined height.
    PlinthUI::constrainEdges(horizantalStackView_, NSDirectionalRectEdge::top(), nullptr,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::mediumSmall));
    PlinthUI::constrainEdges(horizantalStackView_, NSDirectionalRectEdge::leading());
    PlinthUI::constrainBelow(seperatorLine_, horizantalStackView_, NSLayoutRelation::equal,
                             Spacing::Vertical::medium + Spacing::Vertical::extraSmall);
    constrain(seperatorLine_, NSLayoutAttribute::height, NSLayoutAttribute::notAnAttribute, nullptr,
              NSLayoutRelation::equal, 1, rawValue(VTFindCareConstraintConstants::seperatorHeight));
    PlinthUI::constrainEdges(seperatorLine_, PlinthUI::EdgeSets::horizontal());
    PlinthUI::constrainEdges(seperatorLine_, NSDirectionalRectEdge::bottom(), nullptr,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Horizontal::small));
    constrain(navigationIcon_, NSLayoutAttribute::height, NSLayoutAttribute::notAnAttribute, nullptr,
              NSLayoutRelation::equal, 1, Spacing::Vertical::large);
    constrain(navigationIcon_, NSLayoutAttribute::width, NSLayoutAttribute::notAnAttribute, nullptr,
              NSLayoutRelation::equal, 1, Spacing::Horizontal::large);
    PlinthUI::constrainEdges(navigationIcon_, NSDirectionalRectEdge::trailing());
    constrain(navigationIcon_, PlinthUI::YAxisAnchor::centerYAnchor, horizantalStackView_->centerYAnchor());
    // The stack has no trailing constraint of its own; this one limits it. With the arrow on the
    // trailing edge, the stack gets the content width less the arrow's width and this gap, and
    // long texts have to fit in what the photo leaves of that.
    PlinthUI::constrainAfter(navigationIcon_, horizantalStackView_, NSLayoutRelation::equal,
                             Spacing::Horizontal::large);
}

void VTProviderTableViewCell::additionalSetup() {
    setSelectionStyle(SelectionStyle::none);
    setBackgroundColor(UIKit::UIColor::clear());
}

void VTProviderTableViewCell::configData(const VTProviderCellProtocol& data) {
    const auto name = data.providerName();
    const auto speciality = data.providerSpeciality();
    const auto status = data.providerStatus();
    providerNameLabel_->setText(name);
    providerWorkPlaceLabel_->setText(speciality);
    providerStatusLabel_->setText(status);
    setImage(*providerImageView_, data.imageURL(), UIKit::UIImage::make());
    // Set in both directions on each call, so a line hidden for the previous practitioner appears
    // again. The test is for an absent value: an empty string does not hide its label. A hidden
    // label takes no room in the stack, and the lines below move up.
    providerNameLabel_->setHidden(!name);
    providerWorkPlaceLabel_->setHidden(!speciality);
    providerStatusLabel_->setHidden(!status);
    setupForVoiceOver(data);
}

void VTProviderTableViewCell::setupForVoiceOver(const VTProviderCellProtocol& data) {
    // Once the cell is an element itself, VoiceOver no longer visits the labels inside it, so the
    // label built below has to carry all their text.
    setIsAccessibilityElement(true);
    setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    // Read as "Anna Berg, Family Medicine, Accepting new patients": lines without text are left out.
    std::string spoken;
    for (const auto& part : {data.providerName(), data.providerSpeciality(), data.providerStatus()}) {
        if (!part || part->empty())
            continue;
        // The separator goes in only before a part that follows another. With no name, the
        // speciality "Family Medicine" and an empty status, the result is "Family Medicine",
        // without a stray comma at either end. With no parts at all the format receives an empty
        // string.
        if (!spoken.empty())
            spoken += ", ";
        spoken += *part;
    }
    setAccessibilityLabel(
        Foundation::String::format(localized(AccessibilityConstants::providerCardAL), {spoken}));
    setAccessibilityHint(localized(AccessibilityConstants::providerCardAH));
}

void VTProviderTableViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::VTProviderTableViewCell, suffix));
}

} // namespace VantraCore
