#pragma once
// A row (horizontal) or column (vertical) of items or nested groups inside a compositional
// section; the section repeats it until the items run out. With a count, that many copies of
// one item share the group's length equally (the item's own length along the axis is ignored).

#include "UIKit/NSCollectionLayoutItem.h"

#include <optional>
#include <vector>

namespace UIKit {

class NSCollectionLayoutGroup : public NSCollectionLayoutItem {
public:
    enum class Axis { horizontal, vertical };
    static std::shared_ptr<NSCollectionLayoutGroup>
    horizontal(NSCollectionLayoutSize layoutSize, std::shared_ptr<NSCollectionLayoutItem> subitem, int count);
    static std::shared_ptr<NSCollectionLayoutGroup>
    horizontal(NSCollectionLayoutSize layoutSize,
               std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems);
    static std::shared_ptr<NSCollectionLayoutGroup>
    vertical(NSCollectionLayoutSize layoutSize, std::shared_ptr<NSCollectionLayoutItem> subitem, int count);
    static std::shared_ptr<NSCollectionLayoutGroup>
    vertical(NSCollectionLayoutSize layoutSize,
             std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems);

    NSCollectionLayoutGroup(Axis axis, NSCollectionLayoutSize layoutSize,
                            std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems,
                            std::optional<int> count);

    Axis axis() const { return axis_; }
    const std::vector<std::shared_ptr<NSCollectionLayoutItem>>& subitems() const { return subitems_; }
    // Set for groups made with a count.
    std::optional<int> count() const { return count_; }
    NSCollectionLayoutSpacing interItemSpacing() const { return interItemSpacing_; }
    void setInterItemSpacing(NSCollectionLayoutSpacing spacing) { interItemSpacing_ = spacing; }
    // Cells one repetition of the group shows.
    int itemCount() const;

private:
    Axis axis_;
    std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems_;
    std::optional<int> count_;
    NSCollectionLayoutSpacing interItemSpacing_;
};

} // namespace UIKit
