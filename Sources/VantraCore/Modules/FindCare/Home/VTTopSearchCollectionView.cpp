/*
 * Shows the top searches as a two-column grid under a header with the search field and the
 * location. The grid is its own UIKit delegate and data source: it pulls tile texts from the view
 * data source and forwards taps to the view delegate. Header taps come in through the same
 * delegate methods and are passed on unchanged. The location text is held apart from the list and
 * written into the header whenever UIKit asks for one.
 */
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionView.h"

#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIColor.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/FindCare/Home/Cells/VTTopSearchCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionViewDataSource.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionViewDelegate.h"
#include "VantraCore/Modules/FindCare/Home/Views/VTTopSearchCollectionReusableView.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"

namespace VantraCore {

using namespace UIKit;

namespace {

// Both tile shares are fractions of the grid's full width, so tiles keep their height when the
// grid itself only grows taller.
constexpr CGFloat tileWidthShare = 0.5, tileHeightShare = 0.3, pressedScale = 0.95, pressedBorder = 2;

} // namespace

VTTopSearchCollectionView::VTTopSearchCollectionView(CGRect frame,
                                                     std::shared_ptr<UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

// Setup waits for this step instead of running in the constructor, because it needs
// sharedFromThis().
void VTTopSearchCollectionView::build() {
    UICollectionView::build();
    setup();
}

void VTTopSearchCollectionView::setup() {
    auto self = std::static_pointer_cast<VTTopSearchCollectionView>(sharedFromThis());
    setDelegate(self);
    setDataSource(self);
    // Replaces the layout given to the constructor. It is kept as a flow layout because
    // sizeForItemAt reads its item spacing.
    layout_ = std::make_shared<UICollectionViewFlowLayout>();
    layout_->setScrollDirection(UICollectionViewFlowLayout::ScrollDirection::vertical);
    layout_->setMinimumInteritemSpacing(Spacing::Horizontal::extraSmall);
    setCollectionViewLayout(layout_);
    setBackgroundColor(UIColor::white());
    VantraCore::registerCell<VTTopSearchCollectionViewCell>(*this);
    VantraCore::registerView<VTTopSearchCollectionReusableView>(*this, elementKindSectionHeader);
    setShowsVerticalScrollIndicator(false);
    const CGFloat inset = Spacing::Vertical::medium;
    setContentInset({inset, inset, inset, inset});
}

std::int64_t VTTopSearchCollectionView::numberOfItemsInSection(UICollectionView&, std::int64_t) {
    return viewDataSource_ ? viewDataSource_->numberOfData() : 0;
}

std::shared_ptr<UICollectionViewCell>
VTTopSearchCollectionView::cellForItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto cell = VantraCore::dequeueReusableCell<VTTopSearchCollectionViewCell>(*this, indexPath);
    cell->config(viewDataSource_ ? viewDataSource_->dataAt(indexPath) : "");
    cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                     std::to_string(indexPath.row()));
    return cell;
}

// Called anew after a reload, possibly with another reused header, so the remembered search field,
// the location text and the delegate are all set each time.
std::shared_ptr<UICollectionReusableView>
VTTopSearchCollectionView::viewForSupplementaryElementOfKind(UICollectionView&, const std::string&,
                                                             const Foundation::IndexPath& indexPath) {
    auto header = dequeueResuableSupplementaryHeaderView<VTTopSearchCollectionReusableView>(*this, indexPath);
    searchField_ = header->searchTextField();
    header->config(locationData_.value_or(""));
    header->setDelegate(std::static_pointer_cast<VTTopSearchCollectionView>(sharedFromThis()));
    return header;
}

// Half the width, less the gap and one inset, so that two tiles fit in a row. For a width of 390,
// a gap of 8 and insets of 16, a tile is 195 - 8 - 16 = 171 wide and 117 high; two tiles and the
// gap take 350 of the 358 points available.
std::optional<CGSize> VTTopSearchCollectionView::sizeForItemAt(UICollectionView&, UICollectionViewLayout&,
                                                               const Foundation::IndexPath&) {
    const CGFloat width = frame().size.width;
    return CGSize{width * tileWidthShare - layout_->minimumInteritemSpacing() - contentInset().right,
                  width * tileHeightShare};
}

// Measures a separate header that is never put on screen, since UIKit wants the size before it
// asks for the real one. It must get the same text as the real header, or the height would not
// match. It is created once and reused.
std::optional<CGSize> VTTopSearchCollectionView::referenceSizeForHeaderInSection(UICollectionView&,
                                                                                 UICollectionViewLayout&,
                                                                                 std::int64_t) {
    if (!sizingHeader_)
        sizingHeader_ = UIKit::make<VTTopSearchCollectionReusableView>(CGRect{});
    sizingHeader_->config(locationData_.value_or(""));
    const CGFloat width = frame().size.width;
    sizingHeader_->setFrame({{0, 0}, {width, 0}});
    // The width is binding and the height is only a weak wish, so a long location text wraps and
    // makes the header taller instead of wider.
    return sizingHeader_->systemLayoutSizeFitting({width, layoutFittingCompressedSize.height},
                                                  UILayoutPriority::required(),
                                                  UILayoutPriority::fittingSizeLevel());
}

// Plays the pressed look first and reports the tap only when the animation ends. Until then
// tapPending_ swallows further taps, so a quick double tap opens one page, not two. A tile that is
// not on screen has no cell and is ignored.
void VTTopSearchCollectionView::didSelectItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto tile = cellForItem(indexPath);
    if (!tile || tapPending_)
        return;
    tapPending_ = true;
    // The animation can outlast the grid, so its completion holds the grid weakly and reports
    // nothing once it has gone.
    std::weak_ptr<VTTopSearchCollectionView> weak =
        std::static_pointer_cast<VTTopSearchCollectionView>(sharedFromThis());
    UIView::animate(
        tapDuration, tapDelay, UIViewAnimationOptions{},
        [tile] {
            tile->contentView()->layer()->setBorderWidth(pressedBorder);
            tile->contentView()->layer()->setBorderColor(VantraColor::accent()->cgColor());
            tile->setTransform(CGAffineTransform::makeScale(pressedScale, pressedScale));
        },
        [weak, indexPath](bool) {
            auto grid = weak.lock();
            if (!grid)
                return;
            // Cleared before the delegate runs, and whether or not the animation finished, so the
            // grid accepts taps again when the patient comes back.
            grid->tapPending_ = false;
            if (auto delegate = grid->viewDelegate())
                delegate->collectionView(indexPath);
        });
}

// The header knows only the grid as its delegate; this passes the tap on to the screen, and a
// missing delegate makes it a no-op.
void VTTopSearchCollectionView::didSelectSearchTextField(UITextField& textField) {
    if (auto delegate = viewDelegate())
        delegate->didSelectSearchTextField(textField);
}

void VTTopSearchCollectionView::didSelectLocation() {
    if (auto delegate = viewDelegate())
        delegate->didSelectLocation();
}

} // namespace VantraCore
