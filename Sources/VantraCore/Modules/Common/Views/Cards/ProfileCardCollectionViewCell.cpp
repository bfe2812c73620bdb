/*
 * Styles the single card that the cell template provides and turns the card's data into its
 * VoiceOver label and hint. The base's build() has to come first, because card() is used right
 * after it.
 */
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"

#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"

#include "Foundation/String.h"

namespace VantraCore {

template class CardCollectionViewCell<ProfileCardView, ProfileCardDataSource>;

void ProfileCardCollectionViewCell::build() {
    CardCollectionViewCell::build();
    card()->setBackgroundColor(UIKit::UIColor::white());
    card()->setAccessibilityIdentifier("profileCardView");
}

// The title is the format's first argument and the subtitle its second, so each translation has to
// expect them in that order.
void ProfileCardCollectionViewCell::setupForVoiceover(const ProfileCardDataSource& data) {
    CardStrip::setupCellForVoiceover(
        *card(),
        Foundation::String::format(localized(HomeAccessibilityConstants::doctorsCardAL),
                                   {data.title(), data.subTitle()}),
        localized(HomeAccessibilityConstants::doctorsCardAH));
}

} // namespace VantraCore
