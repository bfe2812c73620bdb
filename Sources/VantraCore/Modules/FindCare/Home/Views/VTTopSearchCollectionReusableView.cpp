/*
 * Builds the header above the top-search tiles as one vertical stack and passes its two user
 * actions outward. build creates the subviews first, because the constraints, identifiers and
 * VoiceOver texts set after them all use the stored pointers. From then on the view keeps no state
 * of its own: config hands the area text to the location view, and the start of editing or a tap
 * is forwarded to the delegate as it happens.
 */
#include "VantraCore/Modules/FindCare/Home/Views/VTTopSearchCollectionReusableView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Modules/FindCare/Home/Views/VTTopSearchCollectionReusableViewDelegate.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareConstants.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareImageAssets.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

// Unnamed namespace, because VTCareTeamViewController.cpp declares enums with the same two names
// and other cases; with internal linkage they stay separate types.
enum class AccessibilityConstants { searchTextFieldAL, searchTextFieldAH };
enum class AutomationControl { searchTextField, viewTitleLabel, locationHeaderView };

} // namespace

// A specialisation must stand in a namespace enclosing its template, so the unnamed namespace is
// closed before this one.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::searchTextFieldAL, "SEARCH_TEXTFIELD_AL"},
        {AccessibilityConstants::searchTextFieldAH, "SEARCH_TEXTFIELD_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::searchTextField, "searchTextField"},
        {AutomationControl::viewTitleLabel, "viewTitleLabel"},
        {AutomationControl::locationHeaderView, "locationHeaderView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// Setup happens here and not in a constructor because buildHeirarchy asks for a shared pointer to
// this view, which does not exist until construction is over.
void VTTopSearchCollectionReusableView::build() {
    UICollectionReusableView::build();
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupVoiceOver();
}

void VTTopSearchCollectionReusableView::buildHeirarchy() {
    auto self = std::static_pointer_cast<VTTopSearchCollectionReusableView>(sharedFromThis());
    searchTextField_ = UIKit::make<UITextField>();
    searchTextField_->setBorderStyle(UITextField::BorderStyle::roundedRect);
    // Makes this view the one told when editing starts, which is how textFieldDidBeginEditing
    // comes to run.
    searchTextField_->setDelegate(self);
    searchTextField_->setReturnKeyType(UIReturnKeyType::search);
    searchTextField_->setPlaceholder(localized(VTFindCareConstants::placeHolderText));
    leftView(*searchTextField_, image(VTFindCareImageAssets::searchIcon));
    searchTextField_->setClearButtonMode(UITextField::ViewMode::whileEditing);
    searchTextField_->setAutocorrectionType(UITextAutocorrectionType::no);

    locationHeaderView_ = UIKit::make<VTLocationHeaderView>(CGRect{});
    // A view with interaction switched off receives no touches, and the tap recogniser added below
    // would then never fire.
    locationHeaderView_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self, &VTTopSearchCollectionReusableView::didSelectLocation);
    locationHeaderView_->addGestureRecognizer(tap);

    viewTitleLabel_ = IOComponent::createLabel(
        VantraTypography::header4(), localized(VTFindCareConstants::topSearches), VantraColor::dark());
    // The three views need a common ancestor before buildConstraints ties them to each other, so
    // they are added here first.
    addSubview(searchTextField_);
    addSubview(locationHeaderView_);
    addSubview(viewTitleLabel_);
}

// The vertical links run unbroken from the safe area's top through field, area line and title to
// the view's bottom. Auto Layout can therefore work out the header's height from its content;
// without any one link the height would be left open.
void VTTopSearchCollectionReusableView::buildConstraints() {
    auto safeArea = safeAreaLayoutGuide();
    PlinthUI::constrain(searchTextField_, YAxisAnchor::topAnchor, safeArea->topAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrain(searchTextField_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(searchTextField_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(searchTextField_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::small);

    PlinthUI::constrain(locationHeaderView_, YAxisAnchor::topAnchor, searchTextField_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::medium);
    PlinthUI::constrain(locationHeaderView_, XAxisAnchor::leadingAnchor, searchTextField_->leadingAnchor());
    PlinthUI::constrain(locationHeaderView_, XAxisAnchor::trailingAnchor, searchTextField_->trailingAnchor());

    PlinthUI::constrain(viewTitleLabel_, YAxisAnchor::topAnchor, locationHeaderView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::extraLarge);
    PlinthUI::constrain(viewTitleLabel_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    // The constant is negative because the title ends above the view's bottom edge: with a gap of
    // 8 in a header 200 high, its bottom would lie at 192.
    PlinthUI::constrain(viewTitleLabel_, YAxisAnchor::bottomAnchor, bottomAnchor(), NSLayoutRelation::equal,
                        -Spacing::Vertical::small);
}

// Accessibility identifiers serve UI tests and are not spoken, so they are kept apart from the
// localised texts in setupVoiceOver.
void VTTopSearchCollectionReusableView::setupAutomationIdentifiers() {
    searchTextField_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::searchTextField));
    viewTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::viewTitleLabel));
    locationHeaderView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationHeaderView));
}

void VTTopSearchCollectionReusableView::setupVoiceOver() {
    searchTextField_->setAccessibilityLabel(localized(AccessibilityConstants::searchTextFieldAL));
    searchTextField_->setAccessibilityHint(localized(AccessibilityConstants::searchTextFieldAH));
}

// Call only after build; until then the location view's pointer is null.
void VTTopSearchCollectionReusableView::config(const std::string& data) {
    locationHeaderView_->config(data);
}

// delegate() locks the weak pointer, so the target stays alive for the whole call; if it is
// already gone, the event is dropped.
void VTTopSearchCollectionReusableView::textFieldDidBeginEditing(UITextField& textField) {
    if (auto target = delegate())
        target->didSelectSearchTextField(textField);
}

// Runs as the action of the tap recogniser added in buildHeirarchy.
void VTTopSearchCollectionReusableView::didSelectLocation() {
    if (auto target = delegate())
        target->didSelectLocation();
}

} // namespace VantraCore
