#pragma once
// The cell of the practitioner carousel: one white card filling it, read by VoiceOver as one
// button ("DOCTORS_CARD_AL" with the name and specialization).

#include "UIKit/UICollectionViewCell.h"

#include <cstdint>
#include <memory>

namespace VantraCore {

class ProfileCardDataSource;
class ProfileCardView;

class ProfileCardCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    std::int64_t index() const { return index_; }
    // Passed on to the card.
    void setIndex(std::int64_t index);
    virtual void configureCell(const ProfileCardDataSource& dataSource);

    const std::shared_ptr<ProfileCardView>& profileCardView() const { return profileCardView_; }

private:
    void setupForVoiceover(const ProfileCardDataSource& data);

    std::shared_ptr<ProfileCardView> profileCardView_;
    std::int64_t index_ = 0;
};

} // namespace VantraCore
