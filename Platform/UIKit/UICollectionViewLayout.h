#pragma once
// The base of collection view layouts: prepares element frames for the collection view it is
// attached to, answers which elements lie in a rectangle, and keeps the sizes that self-sizing
// views reported (only views that were shown are measured; the rest keep their estimates).
// After a reload those sizes stand in as the elements' estimates until they are measured again.
// The base layout itself places nothing.

#include "UIKit/UICollectionViewLayoutAttributes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UICollectionView;

class UICollectionViewLayout {
public:
    virtual ~UICollectionViewLayout() = default;

    // One element of the collection: its category, its kind (supplementary and decoration
    // views) and its index path. The collection view keys the views it shows by it too.
    struct ElementKey {
        UICollectionElementCategory category;
        std::string kind;
        Foundation::IndexPath indexPath;
        auto operator<=>(const ElementKey&) const = default;
    };

    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }

    // Computes frames; runs at the first layout after invalidateLayout.
    virtual void prepare() {}
    virtual CGSize collectionViewContentSize() const { return {}; }
    virtual std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
    layoutAttributesForElements(const CGRect& rect) const;
    virtual std::shared_ptr<UICollectionViewLayoutAttributes>
    layoutAttributesForItem(const Foundation::IndexPath& indexPath) const;
    virtual std::shared_ptr<UICollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind,
                                         const Foundation::IndexPath& indexPath) const;
    // Marks the layout for a new prepare() (the collection view lays out again).
    virtual void invalidateLayout();
    // True makes a bounds change invalidate the layout; by default only a size change does.
    virtual bool shouldInvalidateLayout(const CGRect& newBounds) const;

    bool needsPrepare() const { return needsPrepare_; }
    // Called by the collection view: prepares when invalidated.
    void prepareIfNeeded();

    // Self-sizing: the size a shown view asked for. Returns true when it differs from what the
    // layout used, which invalidates the layout.
    bool recordPreferredSize(const UICollectionViewLayoutAttributes& attributes, CGSize size);
    // Forgets one element's measured size (its content changed).
    void forgetMeasuredSize(UICollectionElementCategory category, const std::string& kind,
                            const Foundation::IndexPath& indexPath) {
        measured_.erase({category, kind, indexPath});
    }
    // Data reloaded: the sizes stay in use, and each element is measured again when it shows.
    void rememberMeasuredSizes();
    // Items moved (old → new index paths, and sections old → new index): each surviving item's
    // size goes with it, and each surviving section's supplementary sizes with the section, to
    // stand in until measured again when they show; the sizes of what went are forgotten.
    void moveMeasuredSizes(const std::map<Foundation::IndexPath, Foundation::IndexPath>& items,
                           const std::map<std::int64_t, std::int64_t>& sections);
    // The measured (or remembered) size of an element, or nullptr.
    const CGSize* measuredSize(UICollectionElementCategory category, const std::string& kind,
                               const Foundation::IndexPath& indexPath) const;
    // True while an element's size is an estimate: never measured, or remembered from before a reload.
    bool needsMeasuring(UICollectionElementCategory category, const std::string& kind,
                        const Foundation::IndexPath& indexPath) const;

    // Used by UICollectionView when the layout is assigned.
    void attach(const std::shared_ptr<UICollectionView>& collectionView);

protected:
    // The section an index path names, or nullptr when it is out of range.
    template <class Section>
    static const Section* sectionAt(const std::vector<Section>& sections,
                                    const Foundation::IndexPath& indexPath) {
        if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(sections.size()))
            return nullptr;
        return &sections[std::size_t(indexPath.section())];
    }
    // A copy of the item's attributes from its section's `items`, or nullptr when out of range.
    template <class Section>
    static std::shared_ptr<UICollectionViewLayoutAttributes>
    itemAttributes(const std::vector<Section>& sections, const Foundation::IndexPath& indexPath) {
        const Section* section = sectionAt(sections, indexPath);
        if (!section || indexPath.item() < 0 || indexPath.item() >= std::int64_t(section->items.size()))
            return nullptr;
        return section->items[std::size_t(indexPath.item())]->copy();
    }

private:
    struct Measured {
        CGSize size;
        bool remembered = false; // stands in until the element is measured again
    };
    std::weak_ptr<UICollectionView> collectionView_;
    std::map<ElementKey, Measured> measured_;
    bool needsPrepare_ = true;
};

} // namespace UIKit
