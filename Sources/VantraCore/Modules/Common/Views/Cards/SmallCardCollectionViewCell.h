#pragma once
// The cell of the location carousel: one grey tile with four rounded corners filling it, read
// by VoiceOver as one button ("LOCATIONS_CARD_AL" with the name and address).

#include "VantraCore/Modules/Common/Views/Cards/CardCollectionViewCell.h"

namespace VantraCore {

class SmallCardCollectionViewDataSource;
class SmallCardView;

extern template class CardCollectionViewCell<SmallCardView, SmallCardCollectionViewDataSource>;

class SmallCardCollectionViewCell
    : public CardCollectionViewCell<SmallCardView, SmallCardCollectionViewDataSource> {
public:
    using CardCollectionViewCell::CardCollectionViewCell;
    void build() override;

    const std::shared_ptr<SmallCardView>& smallCardView() const { return card(); }

private:
    void setupForVoiceover(const SmallCardCollectionViewDataSource& data) override;
};

} // namespace VantraCore
