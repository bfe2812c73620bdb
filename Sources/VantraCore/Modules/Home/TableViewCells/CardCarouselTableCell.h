#pragma once
// The body the dashboard's two carousel rows share: a table cell holding one card carousel that
// fills the content view at a fixed height, fed a whole card list at a time. The carousel is
// made on first use and reports taps to the row, which passes them on to its own delegate.

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

// Carousel: SmallCardCollectionView or ProfileCardCollectionView; CarouselDelegate: the
// carousel's delegate protocol, which the row adopts.
template <class Carousel, class CarouselDelegate>
class CardCarouselTableCell : public UIKit::UITableViewCell, public CarouselDelegate {
public:
    using Items = typename Carousel::Items;

    void build() override {
        UITableViewCell::build();
        setSelectionStyle(SelectionStyle::none);
        contentView()->addSubview(collectionView());
        PlinthUI::constrainEdges(collectionView_);
        PlinthUI::constrain(collectionView_, PlinthUI::DimensionAnchor::heightAnchor, collectionViewHeight_);
    }

    // Replaces the cards; the carousel reloads itself.
    void configureCell(Items dataSource) { collectionView()->setCellDataSource(std::move(dataSource)); }

    const std::shared_ptr<Carousel>& collectionView() {
        if (!collectionView_) {
            collectionView_ =
                UIKit::make<Carousel>(UIKit::CGRect{}, std::make_shared<UIKit::UICollectionViewFlowLayout>());
            collectionView_->setViewDelegate(std::dynamic_pointer_cast<CarouselDelegate>(sharedFromThis()));
        }
        return collectionView_;
    }

protected:
    CardCarouselTableCell(CellStyle style, std::string reuseIdentifier, UIKit::CGFloat collectionViewHeight)
        : UITableViewCell(style, std::move(reuseIdentifier)), collectionViewHeight_(collectionViewHeight) {}

private:
    std::shared_ptr<Carousel> collectionView_;
    const UIKit::CGFloat collectionViewHeight_;
};

} // namespace VantraCore
