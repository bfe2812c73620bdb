#pragma once
// The cell of the practitioner carousel: one white card filling it, read by VoiceOver as one
// button ("DOCTORS_CARD_AL" with the name and specialization).

#include "VantraCore/Modules/Common/Views/Cards/CardCollectionViewCell.h"

namespace VantraCore {

class ProfileCardDataSource;
class ProfileCardView;

extern template class CardCollectionViewCell<ProfileCardView, ProfileCardDataSource>;

class ProfileCardCollectionViewCell : public CardCollectionViewCell<ProfileCardView, ProfileCardDataSource> {
public:
    using CardCollectionViewCell::CardCollectionViewCell;
    void build() override;

    const std::shared_ptr<ProfileCardView>& profileCardView() const { return card(); }

private:
    void setupForVoiceover(const ProfileCardDataSource& data) override;
};

} // namespace VantraCore
