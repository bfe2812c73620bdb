/*
 * Wraps the layout item and group factories so that a caller states width, height and direction in
 * one call. Items come from createItem() and go into one of the two createGroup() overloads,
 * either as a list or as one item to repeat. No state is kept, and each call returns a new object.
 */
#include "VantraCore/Modules/Common/CompositionalLayout.h"

namespace VantraCore {

using namespace UIKit;

std::shared_ptr<NSCollectionLayoutItem> CompositionalLayout::createItem(NSCollectionLayoutDimension width,
                                                                        NSCollectionLayoutDimension height,
                                                                        CGFloat spacing) {
    auto item = NSCollectionLayoutItem::make({width, height});
    // The spacing is taken out of the item's own size: a 100 by 48 item with spacing 4 shows
    // content of 92 by 40. Neighbours each bring their own inset, so the visible gap between two
    // such items is 8.
    item->setContentInsets({spacing, spacing, spacing, spacing});
    return item;
}

std::shared_ptr<NSCollectionLayoutGroup>
CompositionalLayout::createGroup(CompositionalGroupAlignment alignment, NSCollectionLayoutDimension width,
                                 NSCollectionLayoutDimension height,
                                 std::vector<std::shared_ptr<NSCollectionLayoutItem>> items) {
    const NSCollectionLayoutSize size{width, height};
    if (alignment == CompositionalGroupAlignment::horizontal)
        return NSCollectionLayoutGroup::horizontal(size, std::move(items));
    return NSCollectionLayoutGroup::vertical(size, std::move(items));
}

std::shared_ptr<NSCollectionLayoutGroup>
CompositionalLayout::createGroup(CompositionalGroupAlignment alignment, NSCollectionLayoutDimension width,
                                 NSCollectionLayoutDimension height,
                                 std::shared_ptr<NSCollectionLayoutItem> item, int count) {
    // With a count, the group divides its length along the chosen direction: 300 wide, horizontal
    // and count 3 gives slots of 100.
    const NSCollectionLayoutSize size{width, height};
    if (alignment == CompositionalGroupAlignment::horizontal)
        return NSCollectionLayoutGroup::horizontal(size, std::move(item), count);
    return NSCollectionLayoutGroup::vertical(size, std::move(item), count);
}

} // namespace VantraCore
