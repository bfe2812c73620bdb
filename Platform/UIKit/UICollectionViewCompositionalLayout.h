#pragma once
// A collection layout built from sections of repeated groups of items (compositional layout).
// Sections come from one fixed section or a provider asked per section, at every prepare, with
// the container's size; a provider's nil gives an empty section. Estimated dimensions use the
// sizes shown views report; a group of estimated height takes its tallest item's height.

#include "UIKit/NSCollectionLayoutSection.h"
#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UITraitCollection.h"

#include <functional>
#include <optional>

namespace UIKit {

struct NSCollectionLayoutContainer {
    CGSize contentSize;
    CGSize effectiveContentSize; // without the collection view's adjusted content insets
};

struct NSCollectionLayoutEnvironment {
    NSCollectionLayoutContainer container;
    UITraitCollection traitCollection;
};

class UICollectionViewCompositionalLayout : public UICollectionViewLayout {
public:
    using SectionProvider = std::function<std::shared_ptr<NSCollectionLayoutSection>(
        std::int64_t sectionIndex, const NSCollectionLayoutEnvironment& environment)>;

    explicit UICollectionViewCompositionalLayout(std::shared_ptr<NSCollectionLayoutSection> section);
    explicit UICollectionViewCompositionalLayout(SectionProvider sectionProvider);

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
    struct Placement;
    struct Section {
        CGRect frame;
        std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> items;
        std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> supplementaries;
    };
    CGSize placeGroup(const NSCollectionLayoutGroup& group, CGPoint origin, CGSize size, bool estimatedAlong,
                      bool estimatedAcross, Placement& placement) const;
    CGSize placeItem(const NSCollectionLayoutItem& item, bool horizontal, CGPoint origin, CGSize slot,
                     bool estimatedAlong, bool estimatedAcross, std::optional<CGFloat> stretch,
                     Placement& placement) const;
    void placeBoundaryItems(const NSCollectionLayoutSection& layoutSection, NSRectAlignment alignment,
                            std::int64_t sectionIndex, CGFloat x, CGFloat width, CGFloat containerHeight,
                            CGFloat& cursor, Section& section) const;

    SectionProvider provider_;
    std::vector<Section> sections_;
    CGSize contentSize_;
};

} // namespace UIKit
