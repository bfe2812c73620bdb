/*
 * Shows time slots as a grid of chips and keeps track of the one selected. The view is the
 * collection view's data source and flow layout delegate, so the count, cells, sizes and spacing
 * are all answered here from timeSlots_ and selectedRow_. A tap changes selectedRow_, informs the
 * owner and reloads, and the reload redraws the chips from that state. Changes of content size
 * take a separate path through the observer to both delegates.
 */
#include "VantraCore/Modules/Common/Views/TimeSlotView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Cells/CollectionViewCells/TimeslotCollectionCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/TimeSlotDataSource.h"
#include "VantraCore/Modules/Common/Views/TimeSlotViewDelegate.h"
#include "VantraCore/Modules/Common/Views/TimeSlotViewUpdateDelegate.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

namespace VantraCore {

using namespace UIKit;

TimeSlotView::TimeSlotView(CGRect frame) : UIView(frame) {}

TimeSlotView::~TimeSlotView() {
    collectionViewContentSizeObserver_.reset();
}

void TimeSlotView::build() {
    UIView::build();
    // Runs outside the constructor because collectionView() calls sharedFromThis(), which needs
    // the view to be owned by a shared_ptr.
    buildUI();
    setupContentSizeObserver();
}

const std::shared_ptr<UICollectionView>& TimeSlotView::collectionView() {
    if (!collectionView_) {
        collectionView_ = IOComponent::createCollectionView(false, false);
        collectionView_->setCollectionViewLayout(std::make_shared<UICollectionViewFlowLayout>());
        auto self = std::static_pointer_cast<TimeSlotView>(sharedFromThis());
        collectionView_->setDelegate(self);
        collectionView_->setDataSource(self);
        collectionView_->setBackgroundColor(UIColor::clear());
    }
    return collectionView_;
}

void TimeSlotView::buildUI() {
    addSubview(collectionView());
    collectionView()->registerCell<TimeslotCollectionCell>(cellIdentifier);
    PlinthUI::constrainEdges(collectionView());
}

void TimeSlotView::setupContentSizeObserver() {
    // Held weakly because the view owns the observer; a strong pointer in the callback would keep
    // the view alive for good.
    std::weak_ptr<TimeSlotView> weakSelf = std::static_pointer_cast<TimeSlotView>(sharedFromThis());
    collectionViewContentSizeObserver_ = collectionView()->observeContentSize(
        [weakSelf](UICollectionView& view, CGSize oldSize, CGSize newSize) {
            auto self = weakSelf.lock();
            if (!self || oldSize == newSize)
                return;
            // The height goes out first, so it has already been passed on when the owner hears
            // that the content size changed.
            if (auto sizer = self->uiDelegate())
                sizer->updateTimeSlotViewHeight(view.contentSize().height);
            if (auto owner = self->delegate())
                owner->timeSlotViewDidChangeContentSize();
        });
}

void TimeSlotView::setTimeSlots(std::optional<Slots> slots) {
    timeSlots_ = std::move(slots);
    // The row is an index into the old list and could point at a different slot in the new one.
    // The delegate is not told of this clearing.
    selectedRow_ = -1;
    collectionView()->reloadData();
}

std::int64_t TimeSlotView::numberOfItemsInSection(UICollectionView&, std::int64_t) {
    // No list and an empty list both show no chips; timeSlots() still tells them apart.
    return timeSlots_ ? std::int64_t(timeSlots_->size()) : 0;
}

std::shared_ptr<UICollectionViewCell> TimeSlotView::cellForItemAt(UICollectionView& view,
                                                                  const Foundation::IndexPath& indexPath) {
    auto dequeued = view.dequeueReusableCell(cellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<TimeslotCollectionCell>(dequeued);
    // A cell of another class stays empty; it is still the dequeued one, which is all a
    // collection view accepts.
    const auto* slot = timeSlots_ ? elementAt(*timeSlots_, indexPath.item()) : nullptr;
    if (!cell || !slot)
        return dequeued;
    cell->updateDataSource(*slot);
    // Set for each cell, selected or not, because a reused cell may still carry the look of
    // another row.
    cell->updateViewStatus(indexPath.item() == selectedRow_);
    return cell;
}

void TimeSlotView::didSelectItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    const auto* tapped = timeSlots_ ? elementAt(*timeSlots_, indexPath.item()) : nullptr;
    if (!tapped)
        return;
    // Stays null when the tap clears the selection, which is how the owner learns of it. With row
    // 2 selected, a tap on row 2 gives -1 and null, and a tap on row 4 gives 4 and that slot.
    std::shared_ptr<TimeSlotDataSource> slot;
    if (indexPath.item() == selectedRow_) {
        selectedRow_ = -1; // a second tap clears the selection
    } else {
        selectedRow_ = indexPath.item();
        // A copy of the shared pointer, so the slot stays valid even if the owner replaces the
        // list during the callback.
        slot = *tapped;
    }
    if (auto owner = delegate())
        owner->didSelectItem(*this, slot);
    // Reloads after the callback, so both the old and the new chip are redrawn, along with
    // anything the owner changed in selectedRow_.
    collectionView()->reloadData();
}

std::optional<CGSize> TimeSlotView::sizeForItemAt(UICollectionView& view, UICollectionViewLayout&,
                                                  const Foundation::IndexPath&) {
    // At a width of 320 a chip is 80 wide. The side insets of 8 leave 304, so three chips (240)
    // fit and a fourth (320) does not; without the insets four could fit if the gap were 0.
    return CGSize{view.frame().width() / 4, Spacing::Vertical::large + Spacing::Vertical::small};
}

std::optional<UIEdgeInsets> TimeSlotView::insetForSectionAt(UICollectionView&, UICollectionViewLayout&,
                                                            std::int64_t) {
    // The order is top, left, bottom, right, so only the sides are inset.
    return UIEdgeInsets{0, Spacing::Vertical::small, 0, Spacing::Vertical::small};
}

std::optional<CGFloat> TimeSlotView::minimumLineSpacingForSectionAt(UICollectionView&,
                                                                    UICollectionViewLayout&, std::int64_t) {
    return Spacing::Vertical::small;
}

std::optional<CGFloat>
TimeSlotView::minimumInteritemSpacingForSectionAt(UICollectionView&, UICollectionViewLayout&, std::int64_t) {
    // A minimum only: the flow layout spreads a full line, so at a width of 320 the two gaps grow
    // to (304 - 240) / 2 = 32.
    return Spacing::Vertical::extraSmall;
}

} // namespace VantraCore
