#pragma once
// The body the two carousels' cells share: one card view filling the cell, which the cell
// passes its index and data on to and then presents to VoiceOver as one button. Each cell
// styles its card, names it for automation, and says what VoiceOver reads; each instantiates
// this template once in its own source file.

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UICollectionViewCell.h"

#include <cstdint>
#include <memory>

namespace VantraCore {

// Card: a view with configureView(const DataSource&) and setIndex(std::int64_t).
template <class Card, class DataSource> class CardCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    // Makes the card and pins it to the content view's edges.
    void build() override;

    std::int64_t index() const { return index_; }
    // Passed on to the card.
    void setIndex(std::int64_t index);
    virtual void configureCell(const DataSource& dataSource);

protected:
    const std::shared_ptr<Card>& card() const { return card_; }

private:
    virtual void setupForVoiceover(const DataSource& data) = 0;

    std::shared_ptr<Card> card_;
    std::int64_t index_ = 0;
};

template <class Card, class DataSource> void CardCollectionViewCell<Card, DataSource>::build() {
    UICollectionViewCell::build();
    card_ = UIKit::make<Card>();
    contentView()->addSubview(card_);
    PlinthUI::constrainEdges(card_);
}

template <class Card, class DataSource>
void CardCollectionViewCell<Card, DataSource>::setIndex(std::int64_t index) {
    index_ = index;
    card_->setIndex(index);
}

template <class Card, class DataSource>
void CardCollectionViewCell<Card, DataSource>::configureCell(const DataSource& dataSource) {
    card_->configureView(dataSource);
    setupForVoiceover(dataSource);
}

} // namespace VantraCore
