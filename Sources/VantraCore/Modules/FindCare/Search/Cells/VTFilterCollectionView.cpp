/*
 * Shows active filters as chips and routes their removal back to the data source. A chip's row is
 * stored in its cell as a tag, and a tap on its cancel button returns that tag through
 * didSelectCancelButton to removeDataAt. After a removal the owner has to reload the bar so that
 * the tags match the positions again.
 */
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"

#include "PlinthUI/Extensions/EdgeInsets.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewDataSource.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"

#include <string>

namespace VantraCore {

using namespace UIKit;

VTFilterCollectionView::VTFilterCollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

void VTFilterCollectionView::build() {
    UICollectionView::build();
    setup();
}

void VTFilterCollectionView::setup() {
    // Requires an owning shared_ptr, so setup is reached through build and not the constructor.
    auto self = std::static_pointer_cast<VTFilterCollectionView>(sharedFromThis());
    setDataSource(self);
    setDelegate(self);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(Spacing::Horizontal::medium);
    // A non-zero estimate switches on self-sizing; 1 by 1 is just a starting guess, and the cell's
    // constraints decide the real size.
    layout->setEstimatedItemSize({1, 1});
    layout->setItemSize(UICollectionViewFlowLayout::automaticSize);
    layout->setScrollDirection(UICollectionViewFlowLayout::ScrollDirection::horizontal);
    setCollectionViewLayout(layout);
    setBackgroundColor(UIColor::white());
    VantraCore::registerCell<VTFilterCollectionViewCell>(*this);
    setShowsHorizontalScrollIndicator(false);
    setContentInset(PlinthUI::EdgeInsets::all(Spacing::Horizontal::small));
}

std::int64_t VTFilterCollectionView::numberOfItemsInSection(UICollectionView&, std::int64_t) {
    return viewDataSource_ ? viewDataSource_->numberOfFilters() : 0;
}

std::shared_ptr<UICollectionViewCell>
VTFilterCollectionView::cellForItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto cell = VantraCore::dequeueReusableCell<VTFilterCollectionViewCell>(*this, indexPath);
    if (viewDataSource_) {
        // Set at each dequeue, so a new or reused cell reports to this bar. The cell keeps it
        // weakly, so bar and cell don't own each other.
        cell->setDelegate(std::static_pointer_cast<VTFilterCollectionView>(sharedFromThis()));
        // The tag keeps the row and drops the section, so positions are unique within a single
        // section.
        cell->config(viewDataSource_->filterAt(indexPath), int(indexPath.row()));
        cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                         std::to_string(indexPath.row()));
    }
    return cell;
}

// A tap on the third chip arrives as tag 2 and removes the filter at position 2. With filters 0 to
// 2, removing 1 moves the last filter to position 1, but its chip keeps tag 2 until it is
// configured again.
void VTFilterCollectionView::didSelectCancelButton(int tag) {
    if (viewDataSource_)
        viewDataSource_->removeDataAt(tag);
}

} // namespace VantraCore
