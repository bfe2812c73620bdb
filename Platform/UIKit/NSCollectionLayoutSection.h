/*
 * Holds the settings of one section as plain data and computes no frames itself. The group is
 * given at construction and has no setter, while insets, spacing, boundary items and scrolling
 * behaviour can be replaced afterwards. Setters only store the value and notify nobody.
 */
#pragma once
// One section of a compositional layout: the group it repeats, the insets around its content,
// the spacing between repetitions, its header and footer, and whether it scrolls sideways.

#include "UIKit/NSCollectionLayoutBoundarySupplementaryItem.h"
#include "UIKit/NSCollectionLayoutGroup.h"

#include <vector>

namespace UIKit {

// Any value other than none stands for a section that scrolls sideways.
enum class UICollectionLayoutSectionOrthogonalScrollingBehavior {
    none,
    continuous,
    continuousGroupLeadingBoundary,
    paging,
    groupPaging,
    groupPagingCentered
};

class NSCollectionLayoutSection {
public:
    // The group is taken without a null check, so a caller of group() sees exactly the pointer
    // passed here.
    explicit NSCollectionLayoutSection(std::shared_ptr<NSCollectionLayoutGroup> group)
        : group_(std::move(group)) {}
    static std::shared_ptr<NSCollectionLayoutSection> make(std::shared_ptr<NSCollectionLayoutGroup> group) {
        return std::make_shared<NSCollectionLayoutSection>(std::move(group));
    }

    const std::shared_ptr<NSCollectionLayoutGroup>& group() const { return group_; }
    // Returned by value: changing the copy has no effect on the section until it is passed to
    // setContentInsets().
    NSDirectionalEdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(const NSDirectionalEdgeInsets& insets) { contentInsets_ = insets; }
    CGFloat interGroupSpacing() const { return interGroupSpacing_; }
    void setInterGroupSpacing(CGFloat spacing) { interGroupSpacing_ = spacing; }
    const std::vector<std::shared_ptr<NSCollectionLayoutBoundarySupplementaryItem>>&
    boundarySupplementaryItems() const {
        return boundaryItems_;
    }
    // Replaces the whole list and keeps the given order; an empty vector removes all headers and
    // footers.
    void setBoundarySupplementaryItems(
        std::vector<std::shared_ptr<NSCollectionLayoutBoundarySupplementaryItem>> items) {
        boundaryItems_ = std::move(items);
    }
    // Groups of a sideways-scrolling section sit in one row instead of stacking.
    UICollectionLayoutSectionOrthogonalScrollingBehavior orthogonalScrollingBehavior() const {
        return orthogonal_;
    }
    void setOrthogonalScrollingBehavior(UICollectionLayoutSectionOrthogonalScrollingBehavior behavior) {
        orthogonal_ = behavior;
    }

private:
    // Shared, not copied: a later change to the group, such as its item spacing, shows in each
    // section that holds it.
    std::shared_ptr<NSCollectionLayoutGroup> group_;
    NSDirectionalEdgeInsets contentInsets_;
    CGFloat interGroupSpacing_ = 0;
    std::vector<std::shared_ptr<NSCollectionLayoutBoundarySupplementaryItem>> boundaryItems_;
    UICollectionLayoutSectionOrthogonalScrollingBehavior orthogonal_ =
        UICollectionLayoutSectionOrthogonalScrollingBehavior::none;
};

} // namespace UIKit
