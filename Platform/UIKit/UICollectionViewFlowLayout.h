#pragma once
// Lines of items, wrapping at the content width (vertical scrolling) or height (horizontal):
// fixed or delegate-given item sizes, or self-sizing items from an estimate; spacing, section
// insets, headers and footers. Items of a line with spare room are spread across it; a lone
// item is centred. Subclasses may adjust frames in layoutAttributesForElements(in:).

#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UIEdgeInsets.h"

namespace UIKit {

class UICollectionViewDelegateFlowLayout;

class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    enum class ScrollDirection { vertical, horizontal };
    // UICollectionViewFlowLayout.automaticSize: self-sizing with the layout's own estimate.
    static constexpr CGSize automaticSize{-1, -1};

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    // Zero: sizes are fixed. Anything else (automaticSize, 1 × 1 …): items self-size from it.
    CGSize estimatedItemSize() const { return estimatedItemSize_; }
    void setEstimatedItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& insets);
    CGSize headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(CGSize size);

    void prepare() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
    layoutAttributesForElements(const CGRect& rect) const override;
    std::shared_ptr<UICollectionViewLayoutAttributes>
    layoutAttributesForItem(const Foundation::IndexPath& indexPath) const override;
    std::shared_ptr<UICollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind,
                                         const Foundation::IndexPath& indexPath) const override;

private:
    struct Section {
        std::shared_ptr<UICollectionViewLayoutAttributes> header, footer;
        std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> items;
        CGRect frame;
    };
    // What prepare() carries from one section to the next.
    struct SectionPass {
        UICollectionView& view;
        UICollectionViewDelegateFlowLayout* delegate;
        CGFloat lineExtent; // the content's width (vertical scrolling) or height
        CGFloat cursor = 0; // where the next section starts
        bool oversizeReported = false;
    };
    struct SectionMetrics {
        UIEdgeInsets inset;
        CGFloat lineSpacing, itemSpacing;
        CGSize headerSize, footerSize;
    };
    SectionMetrics metrics(const SectionPass& pass, std::int64_t section);
    Section prepareSection(SectionPass& pass, std::int64_t section);
    CGSize itemSize(const SectionPass& pass, UICollectionViewLayoutAttributes& attributes);
    std::shared_ptr<UICollectionViewLayoutAttributes> supplementary(const char* kind, std::int64_t section,
                                                                    CGSize reference, CGFloat& cursor,
                                                                    CGFloat crossExtent) const;

    ScrollDirection scrollDirection_ = ScrollDirection::vertical;
    CGSize itemSize_{50, 50};
    CGSize estimatedItemSize_{0, 0};
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    CGSize headerReferenceSize_, footerReferenceSize_;

    std::vector<Section> sections_;
    CGSize contentSize_;
};

} // namespace UIKit
