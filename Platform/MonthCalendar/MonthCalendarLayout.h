#pragma once
// Pages of months side by side: section m fills page m, its days in rows of seven, each a
// seventh of the width and an equal share of the height.

#include "UIKit/UICollectionViewLayout.h"

namespace MonthCalendar {

class MonthCalendarLayout : public UIKit::UICollectionViewLayout {
public:
    explicit MonthCalendarLayout(int rows) : rows_(rows) {}
    void setRows(int rows);

    void prepare() override;
    UIKit::CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>>
    layoutAttributesForElements(const UIKit::CGRect& rect) const override;
    std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>
    layoutAttributesForItem(const Foundation::IndexPath& indexPath) const override;

private:
    UIKit::CGRect frameFor(const Foundation::IndexPath& indexPath) const;
    int rows_;
    UIKit::CGSize page_;
    std::vector<std::int64_t> counts_;
    UIKit::CGSize contentSize_;
};

} // namespace MonthCalendar
