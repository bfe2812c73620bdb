/*
 * Configures views the caller passes in and keeps nothing itself. The strip's set-up adjusts the
 * scroll view and then its flow layout. The two VoiceOver functions work at different levels: one
 * exposes a card's parts separately, the other turns a whole view into a single element.
 */
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "Foundation/String.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace VantraCore {

namespace {
enum class Constants { imageViewAL };
} // namespace

template <> struct RawValues<Constants> {
    static constexpr std::pair<Constants, std::string_view> cases[] = {
        {Constants::imageViewAL, "IMAGEVIEW_AL"}};
};
template <> inline constexpr bool conformsToLocalizableAccessibility<Constants> = true;

namespace CardStrip {

void initialSetUp(UIKit::UICollectionView& strip, UIKit::CGFloat lineSpacing,
                  std::optional<UIKit::CGSize> itemSize, UIKit::CGSize estimatedItemSize) {
    strip.setShowsHorizontalScrollIndicator(false);
    strip.setBackgroundColor(UIKit::UIColor::clear());
    strip.setContentInset({Spacing::Vertical::none, Spacing::Horizontal::medium, Spacing::Vertical::none,
                           Spacing::Horizontal::medium});
    if (auto flow =
            std::dynamic_pointer_cast<UIKit::UICollectionViewFlowLayout>(strip.collectionViewLayout())) {
        flow->setScrollDirection(UIKit::UICollectionViewFlowLayout::ScrollDirection::horizontal);
        flow->setMinimumLineSpacing(lineSpacing);
        // Without an item size the layout keeps the one it already has, and only the estimate
        // below is set.
        if (itemSize)
            flow->setItemSize(*itemSize);
        flow->setEstimatedItemSize(estimatedItemSize);
    }
}

void setupCardForVoiceover(UIKit::UIView& card, UIKit::UIImageView& picture, const UIKit::UILabel& name,
                           const std::vector<std::shared_ptr<UIKit::UIView>>& elements) {
    // VoiceOver visits the parts in the order of the vector, so the caller's order is the reading
    // order.
    for (const auto& element : elements)
        element->setIsAccessibilityElement(true);
    card.setAccessibilityElements(elements);
    // Image views carry the image trait by default; clearing it leaves just the label to be read
    // out.
    picture.setAccessibilityTraits(UIKit::UIAccessibilityTraits::none);
    // The name is read once, at this call, and a label without text fills the format with an empty
    // string. After the name changes, this function has to run again for the picture's label to
    // follow.
    picture.setAccessibilityLabel(
        Foundation::String::format(localized(Constants::imageViewAL), {name.text().value_or("")}));
}

// Once a view is an accessibility element itself, VoiceOver no longer steps into its subviews, so
// the label has to carry everything the user should hear.
void setupCellForVoiceover(UIKit::UIView& card, std::string label, std::string hint) {
    card.setIsAccessibilityElement(true);
    card.setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    card.setAccessibilityLabel(std::move(label));
    card.setAccessibilityHint(std::move(hint));
}

} // namespace CardStrip
} // namespace VantraCore
