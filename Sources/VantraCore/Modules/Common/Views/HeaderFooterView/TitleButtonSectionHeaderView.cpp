/*
 * Builds a section header from a title and a details button in a horizontal stack, and refills it
 * for each data object. build() creates the views, then the hierarchy, then the constraints;
 * configure() may run only after that, as it uses the views unchecked. It sets the texts first and
 * derives the identifiers and the VoiceOver hint from what the views then hold.
 */
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderView.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderData.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {
enum class Constants { detailsButtonAH };
enum class AutomationControl { titleLabel, detailsButton };
} // namespace

// Maps the case to its localization key, which localized() looks up in setupForVoiceOver().
template <> struct RawValues<Constants> {
    static constexpr std::pair<Constants, std::string_view> cases[] = {
        {Constants::detailsButtonAH, "DETAILS_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<Constants> = true;
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::detailsButton, "detailsButton"},
    };
};
// Opts the enum in to accessibilityIdentifier(), just as the trait above opts Constants in to
// localized().
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

void TitleButtonSectionHeaderView::build() {
    UITableViewHeaderFooterView::build();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::small);
    titleLabel_ = UIKit::make<Typorum::TypographyLabel>(VantraTypography::header4());
    // This colour and the button's below are only starting values; configure() replaces both.
    titleLabel_->setTextColor(VantraColor::dark());
    detailsButton_ = UIKit::make<Typorum::TypographyButton>(VantraTypography::buttonText());
    detailsButton_->setTitleColor(VantraColor::primary(), UIControl::State::normal);
    detailsButton_->setContentHorizontalAlignment(UIControl::ContentHorizontalAlignment::right);
    // The hierarchy has to come first, because the stack can be constrained to the header only
    // once it is inside it.
    buildViewHierarchy();
    buildConstraints();
}

void TitleButtonSectionHeaderView::buildViewHierarchy() {
    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(detailsButton_);
    // On the header itself, not its content view.
    addSubview(stackView_);
}

void TitleButtonSectionHeaderView::buildConstraints() {
    // The insets run top, leading, bottom, trailing: small above and below, medium at the sides.
    // The sides use Vertical constants too, so changing Vertical::medium also moves the side
    // margins.
    PlinthUI::constrainEdges(stackView_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                             {Spacing::Vertical::small, Spacing::Vertical::medium, Spacing::Vertical::small,
                              Spacing::Vertical::medium});
    // The button's width is fixed, so the title gets what is left of the row. When the button is
    // hidden, the stack view gives its space to the title.
    PlinthUI::constrain(detailsButton_, PlinthUI::DimensionAnchor::widthAnchor,
                        Spacing::Horizontal::extraExtraExtraLarge);
}

void TitleButtonSectionHeaderView::configure(const TitleButtonSectionHeaderData& data) {
    titleLabel_->setText(data.title);
    detailsButton_->setTitle(data.buttonTitle, UIControl::State::normal);
    // Only an absent title hides the button; an empty string leaves it visible without text.
    // Setting this on each call also brings the button back when a reused header gets a title
    // again.
    detailsButton_->setHidden(!data.buttonTitle);
    titleLabel_->setTextColor(data.titleColor);
    detailsButton_->setTitleColor(data.buttonColor, UIControl::State::normal);
    // A header may have no background view; the colour is then skipped.
    if (auto background = backgroundView())
        background->setBackgroundColor(data.backgroundColor);
    // Comes after the texts and the button's visibility, since the fitting size depends on them.
    sizeToFit();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// Reads the texts back from the views, so it has to run after configure() has set them; otherwise
// the identifiers would describe the previous section.
void TitleButtonSectionHeaderView::setupAutomationIdentifiers() {
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, titleLabel_->text()));
    detailsButton_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(
        AutomationControl::detailsButton, detailsButton_->titleLabel()->text()));
}

void TitleButtonSectionHeaderView::setupForVoiceOver() {
    // The header trait lets VoiceOver users jump from heading to heading.
    titleLabel_->setAccessibilityTraits(UIAccessibilityTraits::header);
    // The button's text is the first argument and the section title the second: "See all" and
    // "Doctors" would fill the format in that order. A missing text becomes an empty string, so
    // the hint can be formatted for a hidden button too.
    detailsButton_->setAccessibilityHint(Foundation::String::format(
        localized(Constants::detailsButtonAH),
        {detailsButton_->titleLabel()->text().value_or(""), titleLabel_->text().value_or("")}));
}

} // namespace VantraCore
