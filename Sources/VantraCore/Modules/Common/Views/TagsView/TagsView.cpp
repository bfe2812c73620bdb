/*
 * Shows a list of tags in a collection view and passes taps and height changes to a weakly held
 * delegate. The view is its own data source and collection view delegate: setTagList() stores the
 * tags and reloads, and the collection view then asks back for the count and the cells. When the
 * laid-out chips change the content size, the observer reports the new height. Setup belongs in
 * build(), not the constructor, because it needs a shared pointer to the view itself.
 */
#include "VantraCore/Modules/Common/Views/TagsView/TagsView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UICollectionView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewLayout.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagsViewDataSource.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagsViewDelegate.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

namespace VantraCore {

using namespace UIKit;

TagsView::TagsView(CGRect frame) : UIView(frame) {}

TagsView::~TagsView() {
    // Drops the observer while collectionView_ still exists. A callback arriving this late does
    // nothing, since the weak pointer can no longer be locked.
    collectionViewContentSizeObserver_.reset();
}

void TagsView::build() {
    UIView::build();
    buildUI();
    // The cell class has to be registered before the first dequeue, which UIKit answers with an
    // exception for an unknown identifier.
    registerCell();
    setupContentSizeObserver();
}

const std::shared_ptr<UICollectionView>& TagsView::collectionView() {
    if (!collectionView_) {
        collectionView_ = IOComponent::createCollectionView(false, false);
        collectionView_->setBackgroundColor(UIColor::clear());
        auto layout = std::make_shared<TagCollectionViewLayout>();
        layout->setItemSize(UICollectionViewFlowLayout::automaticSize);
        // The frame is still empty here: the chips estimate 0 wide and measure their width.
        layout->setEstimatedItemSize(
            {collectionView_->frame().width(), Spacing::Vertical::large + Spacing::Vertical::small});
        collectionView_->setCollectionViewLayout(layout);
        auto self = std::static_pointer_cast<TagsView>(sharedFromThis());
        collectionView_->setDelegate(self);
        collectionView_->setDataSource(self);
    }
    return collectionView_;
}

void TagsView::buildUI() {
    addSubview(collectionView());
    PlinthUI::constrainEdges(collectionView());
}

void TagsView::registerCell() {
    collectionView()->registerCell<TagCollectionViewCell>(cellIdentifier);
}

void TagsView::setupContentSizeObserver() {
    // The view owns the observer, so a strong capture in its callback would be a cycle that keeps
    // the view alive.
    std::weak_ptr<TagsView> weakSelf = std::static_pointer_cast<TagsView>(sharedFromThis());
    collectionViewContentSizeObserver_ = collectionView()->observeContentSize(
        [weakSelf](UICollectionView& view, CGSize oldSize, CGSize newSize) {
            auto self = weakSelf.lock();
            // The whole size is compared, so a change of width alone also reports the height,
            // unchanged.
            if (!self || oldSize == newSize)
                return;
            if (auto owner = self->delegate())
                owner->didUpdateContentHeight(*self, view.contentSize().height);
        });
}

void TagsView::setTagList(std::vector<std::shared_ptr<TagsViewDataSource>> tags) {
    tagList_ = std::move(tags);
    collectionView()->reloadData();
}

// The section is ignored: a collection view has one section unless its data source says otherwise.
std::int64_t TagsView::numberOfItemsInSection(UICollectionView&, std::int64_t) {
    return std::int64_t(tagList_.size());
}

std::shared_ptr<UICollectionViewCell> TagsView::cellForItemAt(UICollectionView& view,
                                                              const Foundation::IndexPath& indexPath) {
    auto dequeued = view.dequeueReusableCell(cellIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<TagCollectionViewCell>(dequeued);
    // A cell of another class stays empty; it is still the dequeued one, which is all a
    // collection view accepts.
    const auto* tag = elementAt(tagList_, indexPath.item());
    if (!cell || !tag || !*tag)
        return dequeued;
    cell->setText((*tag)->tagTitle());
    return cell;
}

void TagsView::didSelectItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    const auto* tag = elementAt(tagList_, indexPath.item());
    // The delegate is locked once and held for the call, so it cannot disappear between the test
    // and its use.
    if (auto owner = delegate(); owner && tag)
        owner->didSelectTag(*this, *tag);
}

} // namespace VantraCore
