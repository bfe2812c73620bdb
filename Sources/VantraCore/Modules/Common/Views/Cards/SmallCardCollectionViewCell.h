#pragma once
// The cell of the location carousel: one grey tile with four rounded corners filling it, read
// by VoiceOver as one button ("LOCATIONS_CARD_AL" with the name and address).

#include "UIKit/UICollectionViewCell.h"

#include <cstdint>
#include <memory>

namespace VantraCore {

class SmallCardCollectionViewDataSource;
class SmallCardView;

class SmallCardCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    std::int64_t index() const { return index_; }
    // Passed on to the card.
    void setIndex(std::int64_t index);
    virtual void configureCell(const SmallCardCollectionViewDataSource& dataSource);

    const std::shared_ptr<SmallCardView>& smallCardView() const { return smallCardView_; }

private:
    void setupForVoiceover(const SmallCardCollectionViewDataSource& data);

    std::shared_ptr<SmallCardView> smallCardView_;
    std::int64_t index_ = 0;
};

} // namespace VantraCore
