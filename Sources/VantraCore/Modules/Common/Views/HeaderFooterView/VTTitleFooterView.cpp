/*
 * Builds a table footer around a single text button and forwards its taps. The button is created
 * on first request, so config() and build() share one instance whichever of them runs first. A tap
 * arrives at didSelectTitleButton(), which hands the whole footer to the delegate given in the
 * latest config() call.
 */
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyButton.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterViewDelegate.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {
enum class AccessibilityConstants { moreResultsAH };
enum class AutomationControl { titleButton };
} // namespace

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::moreResultsAH, "MORE_RESULTS_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;
// The enum's unnamed namespace makes it a different type in each source file, so this
// specialisation does not clash with those that other files write for an enum of the same name.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleButton, "titleButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

void VTTitleFooterView::build() {
    UITableViewHeaderFooterView::build();
    contentView()->addSubview(titleButton());
    PlinthUI::constrainEdges(titleButton(), NSDirectionalRectEdge::all(), contentView(),
                             NSLayoutRelation::equal,
                             {Spacing::Vertical::medium, 0, Spacing::Vertical::small, 0});
    contentView()->setBackgroundColor(VantraColor::white());
}

// Must first be called once a shared_ptr owns the footer: registering the tap action goes through
// sharedFromThis(), which a constructor cannot use.
const std::shared_ptr<Typorum::TypographyButton>& VTTitleFooterView::titleButton() {
    if (!titleButton_) {
        // Fixed: the button keeps its size when the user changes the text size.
        titleButton_ = IOComponent::createTitleButton(
            VantraTypography::buttonText().fixed(), "", VantraColor::primary(), UIColor::clear(),
            UIControl::ContentHorizontalAlignment::center, UIControl::ContentVerticalAlignment::center);
        titleButton_->addTarget(std::static_pointer_cast<VTTitleFooterView>(sharedFromThis()),
                                &VTTitleFooterView::didSelectTitleButton, UIControl::Event::touchUpInside);
    }
    return titleButton_;
}

void VTTitleFooterView::config(const std::string& data, int tag,
                               const std::shared_ptr<VTTitleFooterViewDelegate>& delegate) {
    titleButton()->setTitle(data, UIControl::State::normal);
    setTag(tag);
    delegate_ = delegate;
    // The identifier takes its suffix from the label, so the title has to be set first; otherwise
    // a reused footer would be tagged with its previous title.
    titleButton()->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(
        AutomationControl::titleButton, titleButton()->titleLabel()->text().value_or("")));
    titleButton()->setAccessibilityHint(localized(AccessibilityConstants::moreResultsAH));
}

void VTTitleFooterView::didSelectTitleButton(UIControl*) {
    // The locked pointer keeps the delegate alive until the call returns; if the delegate is
    // already gone, the tap is ignored.
    if (auto owner = delegate_.lock())
        owner->didSelectFooterView(*this);
}

} // namespace VantraCore
