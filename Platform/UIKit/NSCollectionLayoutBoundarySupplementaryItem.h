/*
 * Extends a layout item with an element kind and an edge, both set at construction and without
 * setters; size and content insets come from the base class.
 */
#pragma once
// A header or footer of a compositional section: its size and the edge it sits on.

#include "UIKit/NSCollectionLayoutItem.h"

#include <string>

namespace UIKit {

enum class NSRectAlignment { top, bottom };

class NSCollectionLayoutBoundarySupplementaryItem : public NSCollectionLayoutItem {
public:
    NSCollectionLayoutBoundarySupplementaryItem(NSCollectionLayoutSize layoutSize, std::string elementKind,
                                                NSRectAlignment alignment)
        : NSCollectionLayoutItem(layoutSize), elementKind_(std::move(elementKind)), alignment_(alignment) {}
    // Hides the base class's make(), which takes only a size, so calling make() on this class
    // requires a kind and an edge.
    static std::shared_ptr<NSCollectionLayoutBoundarySupplementaryItem>
    make(NSCollectionLayoutSize layoutSize, std::string elementKind, NSRectAlignment alignment) {
        return std::make_shared<NSCollectionLayoutBoundarySupplementaryItem>(
            layoutSize, std::move(elementKind), alignment);
    }
    // The reference points into this item and is valid only while the item lives.
    const std::string& elementKind() const { return elementKind_; }
    NSRectAlignment alignment() const { return alignment_; }

private:
    std::string elementKind_;
    NSRectAlignment alignment_;
};

} // namespace UIKit
