#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"
#include "VantraCore/Modules/Home/HomeAccessibilityConstants.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"

namespace VantraCore {

void SmallCardCollectionViewCell::build() {
    UICollectionViewCell::build();
    smallCardView_ = UIKit::make<SmallCardView>();
    smallCardView_->setBackgroundColor(VantraColor::greyLight());
    smallCardView_->layer()->setCornerRadius(Spacing::Horizontal::medium);
    smallCardView_->setClipsToBounds(true);
    contentView()->addSubview(smallCardView_);
    PlinthUI::constrainEdges(smallCardView_);
    smallCardView_->setAccessibilityIdentifier("smallCardView");
}

void SmallCardCollectionViewCell::setIndex(std::int64_t index) {
    index_ = index;
    smallCardView_->setIndex(index);
}

void SmallCardCollectionViewCell::configureCell(const SmallCardCollectionViewDataSource& dataSource) {
    smallCardView_->configureView(dataSource);
    setupForVoiceover(dataSource);
}

void SmallCardCollectionViewCell::setupForVoiceover(const SmallCardCollectionViewDataSource& data) {
    CardStrip::setupCellForVoiceover(
        *smallCardView_,
        Foundation::String::format(localized(HomeAccessibilityConstants::clinicsCardAL),
                                   {data.cardTitle(), data.cardSubTitle()}),
        localized(HomeAccessibilityConstants::clinicsCardAH));
}

} // namespace VantraCore
