#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"

#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"

namespace VantraCore {

void ProfileCardCollectionViewCell::build() {
    UICollectionViewCell::build();
    profileCardView_ = UIKit::make<ProfileCardView>();
    profileCardView_->setBackgroundColor(UIKit::UIColor::white());
    contentView()->addSubview(profileCardView_);
    PlinthUI::constrainEdges(profileCardView_);
    profileCardView_->setAccessibilityIdentifier("profileCardView");
}

void ProfileCardCollectionViewCell::setIndex(std::int64_t index) {
    index_ = index;
    profileCardView_->setIndex(index);
}

void ProfileCardCollectionViewCell::configureCell(const ProfileCardDataSource& dataSource) {
    profileCardView_->configureView(dataSource);
    setupForVoiceover(dataSource);
}

void ProfileCardCollectionViewCell::setupForVoiceover(const ProfileCardDataSource& data) {
    CardStrip::setupCellForVoiceover(
        *profileCardView_,
        Foundation::String::format(localized(HomeAccessibilityConstants::doctorsCardAL),
                                   {data.title(), data.subTitle()}),
        localized(HomeAccessibilityConstants::doctorsCardAH));
}

} // namespace VantraCore
