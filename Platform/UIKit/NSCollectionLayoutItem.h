#pragma once
// The leaf of a compositional layout: its size relative to the group that holds it, and the
// insets that shrink the cell inside the slot it gets.

#include "UIKit/NSCollectionLayoutDimension.h"
#include "UIKit/NSDirectionalEdgeInsets.h"

#include <memory>

namespace UIKit {

class NSCollectionLayoutItem {
public:
    explicit NSCollectionLayoutItem(NSCollectionLayoutSize layoutSize) : layoutSize_(layoutSize) {}
    virtual ~NSCollectionLayoutItem() = default;
    static std::shared_ptr<NSCollectionLayoutItem> make(NSCollectionLayoutSize layoutSize) {
        return std::make_shared<NSCollectionLayoutItem>(layoutSize);
    }

    const NSCollectionLayoutSize& layoutSize() const { return layoutSize_; }
    NSDirectionalEdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(const NSDirectionalEdgeInsets& insets) { contentInsets_ = insets; }

private:
    NSCollectionLayoutSize layoutSize_;
    NSDirectionalEdgeInsets contentInsets_;
};

} // namespace UIKit
