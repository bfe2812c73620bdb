/*
 * Shows one paragraph of text in a padded collection view cell. build() creates the label and must
 * run before the other two public methods, which use it unchecked. After that, configData() can be
 * called again for each new item, while the identifiers are set separately with a suffix from the
 * caller.
 */
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerAboutCollectionViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionItem.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// The description has no identifier of its own: the paragraph is the row's one label.
enum class AutomationControl { primaryTitleLabel, primaryDescriptionLabel };
} // namespace

// Stands outside the unnamed namespace because a template can only be specialised in a namespace
// that encloses it. The enum itself stays inside, which keeps it a different type from the
// AutomationControl of other source files.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::primaryTitleLabel, "primaryTitleLabel"},
        {AutomationControl::primaryDescriptionLabel, "primaryDescriptionLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTPractitionerAboutCollectionViewCell::build() {
    UICollectionViewCell::build();
    titleLabel_ = IOComponent::createLabel(VantraTypography::bodyText());
    buildHeirarchy();
    buildConstraints();
}

void VTPractitionerAboutCollectionViewCell::buildHeirarchy() {
    contentView()->addSubview(titleLabel_);
}

void VTPractitionerAboutCollectionViewCell::buildConstraints() {
    const auto vertical = Spacing::Horizontal::small;
    // The same sum as the leading offset of the photo in VTPractitionerHeaderReusableView, so the
    // paragraph lines up with the header's texts when both views start at the same edge.
    const auto horizontal = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // Negative outsets act as padding. With all four edges tied, the height the text needs carries
    // through to the content view.
    PlinthUI::constrainEdgesWithOutsets(titleLabel_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                                        UIKit::NSLayoutRelation::equal,
                                        {-vertical, -horizontal, -vertical, -horizontal});
}

void VTPractitionerAboutCollectionViewCell::configData(const VTPractitionerDetailSectionItem& data) {
    titleLabel_->setText(data.description);
    // Set on each call, so a reused cell does not keep the last item's alignment: after a centred
    // item, one without an alignment goes back to left.
    titleLabel_->setTextAlignment(data.alignment.value_or(UIKit::NSTextAlignment::left));
}

void VTPractitionerAboutCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    // The suffix lets the caller tell the rows' labels apart, as they share one control name.
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::primaryTitleLabel, suffix));
}

} // namespace VantraCore
