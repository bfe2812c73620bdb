/*
 * Draws a sideways-scrolling row of chips by acting as its own UIKit data source and delegate and
 * passing the questions on. Item counts, texts and selection come from viewDataSource_, and taps
 * go out to the view delegate. build must run before use, as it installs the layout and registers
 * the cell class.
 */
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionView.h"

#include "PlinthUI/Extensions/EdgeInsets.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDataSource.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDelegate.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"

#include <string>

namespace VantraCore {

using namespace UIKit;

VTCategoryCollectionView::VTCategoryCollectionView(CGRect frame,
                                                   std::shared_ptr<UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout)) {}

void VTCategoryCollectionView::build() {
    UICollectionView::build();
    setup();
}

void VTCategoryCollectionView::setup() {
    // Needs the object to be owned by a shared_ptr already, which isn't so inside a constructor;
    // hence this work is done from build.
    auto self = std::static_pointer_cast<VTCategoryCollectionView>(sharedFromThis());
    setDelegate(self);
    setDataSource(self);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewFlowLayout::ScrollDirection::horizontal);
    layout->setMinimumInteritemSpacing(Spacing::Horizontal::medium);
    // Turns on self-sizing, so a chip's width comes from the constraints around its label.
    layout->setEstimatedItemSize(UICollectionViewFlowLayout::automaticSize);
    setCollectionViewLayout(layout);
    setBackgroundColor(UIColor::white());
    // UIKit requires the class to be registered before cellForItemAt dequeues it.
    VantraCore::registerCell<VTCategoryCollectionViewCell>(*this);
    setShowsHorizontalScrollIndicator(false);
    setContentInset(PlinthUI::EdgeInsets::leftAndRight(Spacing::Horizontal::small));
}

std::int64_t VTCategoryCollectionView::numberOfItemsInSection(UICollectionView&, std::int64_t) {
    return viewDataSource_ ? viewDataSource_->numberOfItems() : 0;
}

std::shared_ptr<UICollectionViewCell>
VTCategoryCollectionView::cellForItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto cell = VantraCore::dequeueReusableCell<VTCategoryCollectionViewCell>(*this, indexPath);
    // Without a data source the count is 0, so this guard matters if the source is cleared after
    // the items were counted.
    if (viewDataSource_) {
        cell->config(viewDataSource_->dataFor(indexPath), viewDataSource_->isSelected(indexPath));
        // Section 0, row 2 gives the suffix "0-2" and so the identifier
        // "VTCategoryCollectionViewCell-0-2".
        cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                         std::to_string(indexPath.row()));
    }
    return cell;
}

// If the delegate has been destroyed the tap has no effect.
void VTCategoryCollectionView::didSelectItemAt(UICollectionView&, const Foundation::IndexPath& indexPath) {
    if (auto delegate = viewDelegate())
        delegate->categoryCollectionView(*this, indexPath);
}

} // namespace VantraCore
