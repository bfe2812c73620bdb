/*
 * Lays out each section as one page, side by side from left to right, with seven columns and rows_
 * rows. prepare() caches the page size and item counts from the collection view, and the attribute
 * queries answer from that cache, so it must run again after a change.
 */
#include "MonthCalendar/MonthCalendarLayout.h"

#include "UIKit/UICollectionView.h"

#include <algorithm>

namespace MonthCalendar {

// At least one row, because frameFor() divides by this number.
void MonthCalendarLayout::setRows(int rows) {
    rows_ = std::max(1, rows);
    invalidateLayout();
}

// Without a view the counts stay empty, so the queries return nothing.
void MonthCalendarLayout::prepare() {
    counts_.clear();
    auto view = collectionView();
    if (!view)
        return;
    page_ = view->bounds().size;
    for (std::int64_t s = 0; s < view->numberOfSections(); ++s)
        counts_.push_back(view->numberOfItemsInSection(s));
    contentSize_ = {page_.width * UIKit::CGFloat(counts_.size()), page_.height};
}

// On a 350 by 300 page with 6 rows a cell is 50 by 50; item 9 of section 1 is in column 2, row 1,
// at x 450, y 50.
UIKit::CGRect MonthCalendarLayout::frameFor(const Foundation::IndexPath& indexPath) const {
    const UIKit::CGFloat width = page_.width / 7, height = page_.height / UIKit::CGFloat(rows_);
    const auto item = indexPath.item();
    return {page_.width * UIKit::CGFloat(indexPath.section()) + width * UIKit::CGFloat(item % 7),
            height * UIKit::CGFloat(item / 7), width, height};
}

std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>>
MonthCalendarLayout::layoutAttributesForElements(const UIKit::CGRect& rect) const {
    std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>> result;
    // Guards the divisions by the page width below.
    if (page_.width <= 0 || page_.height <= 0)
        return result;
    // Only pages the rect can touch are walked, clamped to existing sections; with none, last is
    // -1 and the loop is skipped.
    const auto first = std::max<std::int64_t>(0, std::int64_t(rect.minX() / page_.width));
    const auto last =
        std::min<std::int64_t>(std::int64_t(counts_.size()) - 1, std::int64_t(rect.maxX() / page_.width));
    for (std::int64_t s = first; s <= last; ++s)
        for (std::int64_t i = 0; i < counts_[std::size_t(s)]; ++i) {
            auto attributes = UIKit::UICollectionViewLayoutAttributes::forCell(Foundation::IndexPath(i, s));
            attributes->frame = frameFor(attributes->indexPath);
            if (attributes->frame.intersects(rect))
                result.push_back(std::move(attributes));
        }
    return result;
}

std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>
MonthCalendarLayout::layoutAttributesForItem(const Foundation::IndexPath& indexPath) const {
    // Checks the section first, as it indexes counts_.
    if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(counts_.size()) ||
        indexPath.item() < 0 || indexPath.item() >= counts_[std::size_t(indexPath.section())])
        return nullptr;
    auto attributes = UIKit::UICollectionViewLayoutAttributes::forCell(indexPath);
    attributes->frame = frameFor(indexPath);
    return attributes;
}

} // namespace MonthCalendar
