/*
 * Builds groups and counts the cells they hold. The four factories differ in axis and in whether a
 * count is given, and all pass through the constructor, which checks the subitems and the count.
 * itemCount() relies on those checks when it recurses through nested groups.
 */
#include "UIKit/NSCollectionLayoutGroup.h"

#include "Foundation/FatalError.h"

#include <algorithm>

namespace UIKit {

NSCollectionLayoutGroup::NSCollectionLayoutGroup(
    Axis axis, NSCollectionLayoutSize layoutSize,
    std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems, std::optional<int> count)
    : NSCollectionLayoutItem(layoutSize), axis_(axis), subitems_(std::move(subitems)), count_(count) {
    // Tests the member, because the parameter has already been moved from. A null subitem is
    // refused like an empty list, so itemCount() can take front() and gets at least 1 from each
    // subitem.
    if (subitems_.empty() || std::any_of(subitems_.begin(), subitems_.end(), [](auto& s) { return !s; }))
        Foundation::fatalError("NSCollectionLayoutGroup needs at least one subitem");
    if (count_ && *count_ < 1)
        Foundation::fatalError("NSCollectionLayoutGroup count must be at least 1");
}

std::shared_ptr<NSCollectionLayoutGroup>
NSCollectionLayoutGroup::horizontal(NSCollectionLayoutSize layoutSize,
                                    std::shared_ptr<NSCollectionLayoutItem> subitem, int count) {
    // The vector type is spelled out because make_shared cannot deduce a type from a bare braced
    // list.
    return std::make_shared<NSCollectionLayoutGroup>(
        Axis::horizontal, layoutSize, std::vector<std::shared_ptr<NSCollectionLayoutItem>>{subitem}, count);
}

std::shared_ptr<NSCollectionLayoutGroup>
NSCollectionLayoutGroup::horizontal(NSCollectionLayoutSize layoutSize,
                                    std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems) {
    return std::make_shared<NSCollectionLayoutGroup>(Axis::horizontal, layoutSize, std::move(subitems),
                                                     std::nullopt);
}

std::shared_ptr<NSCollectionLayoutGroup>
NSCollectionLayoutGroup::vertical(NSCollectionLayoutSize layoutSize,
                                  std::shared_ptr<NSCollectionLayoutItem> subitem, int count) {
    return std::make_shared<NSCollectionLayoutGroup>(
        Axis::vertical, layoutSize, std::vector<std::shared_ptr<NSCollectionLayoutItem>>{subitem}, count);
}

std::shared_ptr<NSCollectionLayoutGroup>
NSCollectionLayoutGroup::vertical(NSCollectionLayoutSize layoutSize,
                                  std::vector<std::shared_ptr<NSCollectionLayoutItem>> subitems) {
    return std::make_shared<NSCollectionLayoutGroup>(Axis::vertical, layoutSize, std::move(subitems),
                                                     std::nullopt);
}

int NSCollectionLayoutGroup::itemCount() const {
    auto countOf = [](const std::shared_ptr<NSCollectionLayoutItem>& item) {
        // A nested group counts as its own cells, and any other item as one cell.
        auto group = std::dynamic_pointer_cast<NSCollectionLayoutGroup>(item);
        return group ? group->itemCount() : 1;
    };
    // With a count, the first subitem stands for all copies: count 3 of a nested group of 2 cells
    // gives 6. Without one, a plain item beside that nested group gives 1 + 2 = 3.
    if (count_)
        return *count_ * countOf(subitems_.front());
    int total = 0;
    for (const auto& item : subitems_)
        total += countOf(item);
    return total;
}

} // namespace UIKit
