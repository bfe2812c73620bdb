#pragma once
// One-call builders for the items and groups of compositional collection layouts (the
// practitioner screen's sections, the slot schedule's rows of time slots).

#include "UIKit/NSCollectionLayoutGroup.h"

#include <memory>
#include <vector>

namespace VantraCore {

// The direction a group lays out its items.
enum class CompositionalGroupAlignment { vertical, horizontal };

class CompositionalLayout {
public:
    CompositionalLayout() = delete;

    // An item of that size, `spacing` inside its slot on all four sides.
    static std::shared_ptr<UIKit::NSCollectionLayoutItem>
    createItem(UIKit::NSCollectionLayoutDimension width, UIKit::NSCollectionLayoutDimension height,
               UIKit::CGFloat spacing = 0);
    // A group over these items, in their order.
    static std::shared_ptr<UIKit::NSCollectionLayoutGroup>
    createGroup(CompositionalGroupAlignment alignment, UIKit::NSCollectionLayoutDimension width,
                UIKit::NSCollectionLayoutDimension height,
                std::vector<std::shared_ptr<UIKit::NSCollectionLayoutItem>> items);
    // A group of `count` copies of one item, sharing the group's length equally.
    static std::shared_ptr<UIKit::NSCollectionLayoutGroup>
    createGroup(CompositionalGroupAlignment alignment, UIKit::NSCollectionLayoutDimension width,
                UIKit::NSCollectionLayoutDimension height,
                std::shared_ptr<UIKit::NSCollectionLayoutItem> item, int count);
};

} // namespace VantraCore
