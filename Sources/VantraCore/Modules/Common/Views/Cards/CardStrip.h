#pragma once
// What the home dashboard's two card carousels share: the strip's set-up (its own data source and
// delegate, horizontal self-sizing items, 16-point side insets) and the VoiceOver of a card and of
// its cell. Each carousel keeps its own names, spacing and card layout.

#include "UIKit/CGSize.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class UICollectionView;
class UIImageView;
class UILabel;
class UIView;
} // namespace UIKit

namespace VantraCore::CardStrip {

// Steps 1 to 5 of a strip's initial set-up; a layout that is not a flow layout keeps its own
// settings. `itemSize` (when given) and `estimatedItemSize` go to the flow layout as they are.
void initialSetUp(UIKit::UICollectionView& strip, UIKit::CGFloat lineSpacing,
                  std::optional<UIKit::CGSize> itemSize, UIKit::CGSize estimatedItemSize);

// The card's parts as separate elements, in order; the picture labelled with "IMAGEVIEW_AL"
// filled with the name on the card.
void setupCardForVoiceover(UIKit::UIView& card, UIKit::UIImageView& picture, const UIKit::UILabel& name,
                           const std::vector<std::shared_ptr<UIKit::UIView>>& elements);

// The whole card as one button with this label and hint.
void setupCellForVoiceover(UIKit::UIView& card, std::string label, std::string hint);

} // namespace VantraCore::CardStrip
