/*
 * Gives the template's single card its grey rounded tile and its VoiceOver texts. The styling
 * follows the base's build(), because it works on card().
 */
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"

#include "Foundation/String.h"

namespace VantraCore {

template class CardCollectionViewCell<SmallCardView, SmallCardCollectionViewDataSource>;

void SmallCardCollectionViewCell::build() {
    CardCollectionViewCell::build();
    card()->setBackgroundColor(VantraColor::greyLight());
    // The radius rounds only the card's own background; the clipping below makes the subviews
    // follow the same outline.
    card()->layer()->setCornerRadius(Spacing::Horizontal::medium);
    card()->setClipsToBounds(true);
    card()->setAccessibilityIdentifier("smallCardView");
}

// The title is the format's first argument and the subtitle its second; the hint takes no
// arguments and is the same for each card.
void SmallCardCollectionViewCell::setupForVoiceover(const SmallCardCollectionViewDataSource& data) {
    CardStrip::setupCellForVoiceover(
        *card(),
        Foundation::String::format(localized(HomeAccessibilityConstants::clinicsCardAL),
                                   {data.cardTitle(), data.cardSubTitle()}),
        localized(HomeAccessibilityConstants::clinicsCardAH));
}

} // namespace VantraCore
