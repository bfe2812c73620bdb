#pragma once
// A scrolling grid of cells placed by a replaceable layout. Only the elements in the visible
// rectangle (plus a small margin) exist as views; the rest are layout attributes. Views that
// scroll away go to per-identifier reuse pools (last in, first out) and come back through
// dequeue with prepareForReuse. Self-sizing elements are measured when they show, in their own
// small layout systems, and the layout is re-prepared with what they reported.

#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewContentSizeObserver.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegate.h"
#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UIScrollView.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace UIKit {

enum class UICollectionViewScrollPosition {
    none,
    top,
    centeredVertically,
    bottom,
    left,
    centeredHorizontally,
    right
};

class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<UICollectionReusableView>(CGRect)>;

    UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);
    void build() override;

    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource);
    std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate);

    // register(_:forCellWithReuseIdentifier:). Cells are made with init(frame:) at their layout frame.
    template <class Cell> void registerCell(const std::string& identifier) {
        registerCellFactory(identifier, [](CGRect frame) { return UIKit::make<Cell>(frame); });
    }
    template <class View>
    void registerSupplementaryView(const std::string& kind, const std::string& identifier) {
        registerSupplementaryFactory(kind, identifier, [](CGRect frame) { return UIKit::make<View>(frame); });
    }
    void registerCellFactory(const std::string& identifier, CellFactory factory);
    void registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                      CellFactory factory);
    // Unregistered identifiers stop the program, as the platform raises.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                              const Foundation::IndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView>
    dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier,
                                     const Foundation::IndexPath& indexPath);

    std::int64_t numberOfSections() const;
    std::int64_t numberOfItemsInSection(std::int64_t section) const;

    // Drops every shown element and the selection; rebuilt at the next layout. Measured sizes
    // stand in as estimates until the elements show and are measured again.
    void reloadData();
    void reloadSections(const std::set<std::int64_t>& sections);
    // Asks the data source again for these items' cells (fresh dequeues).
    void reloadItems(const std::vector<Foundation::IndexPath>& indexPaths);
    // Asks again with the same cell instances (a dequeue for the item returns its current cell).
    void reconfigureItems(const std::vector<Foundation::IndexPath>& indexPaths);
    // Item moves as old → new index paths (and sections as old → new index): cells of
    // surviving items are kept (not asked for again), the rest go to the pools, new items are
    // asked for at the next layout. Measured sizes go with their items and sections, standing in
    // until they are measured again. The first surviving item in view keeps its place on screen,
    // unless the content rested at its start or the offset is set before that layout.
    void applyItemMoves(const std::map<Foundation::IndexPath, Foundation::IndexPath>& survivors,
                        const std::map<std::int64_t, std::int64_t>& sectionSurvivors);
    void performBatchUpdates(const std::function<void()>& updates,
                             std::function<void(bool)> completion = nullptr);

    std::shared_ptr<UICollectionViewCell> cellForItem(const Foundation::IndexPath& indexPath) const;
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<Foundation::IndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<UICollectionReusableView> supplementaryView(const std::string& kind,
                                                                const Foundation::IndexPath& indexPath) const;
    std::optional<Foundation::IndexPath> indexPathForItem(CGPoint point) const;
    std::optional<Foundation::IndexPath> indexPath(const UICollectionViewCell& cell) const;
    std::shared_ptr<UICollectionViewLayoutAttributes>
    layoutAttributesForItem(const Foundation::IndexPath& indexPath);
    void scrollToItem(const Foundation::IndexPath& indexPath, UICollectionViewScrollPosition position,
                      bool animated);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::vector<Foundation::IndexPath> indexPathsForSelectedItems() const;
    // Programmatic selection sends no delegate messages, as on the platform.
    void selectItem(const std::optional<Foundation::IndexPath>& indexPath, bool animated,
                    UICollectionViewScrollPosition position);
    void deselectItem(const Foundation::IndexPath& indexPath, bool animated);
    // What a tap on an item does: may-select, single-selection deselect (with its notice) first,
    // then select and did-select.
    void userSelectItem(const Foundation::IndexPath& indexPath);

    // Weak observers of content-size changes.
    void addContentSizeObserver(const std::shared_ptr<UICollectionViewContentSizeObserver>& observer);
    // observe(\.contentSize, options: [.old, .new]) with a closure: the returned token is the
    // observation, which ends when the token goes (the view holds it weakly).
    using ContentSizeChangeHandler = std::function<void(UICollectionView&, CGSize oldSize, CGSize newSize)>;
    std::shared_ptr<UICollectionViewContentSizeObserver> observeContentSize(ContentSizeChangeHandler handler);
    // The content size the layout gives at `width` with every item measured (for a collection view
    // that grows to its content inside an Auto Layout parent: all its items are visible).
    CGSize contentSizeFitting(CGFloat width);

    // How far beyond the visible rectangle elements are kept, as a fraction of the viewport.
    static constexpr CGFloat visibleMargin = 0.25;

    void layoutSubviews() override;
    void setBounds(const CGRect& bounds) override;
    void setFrame(const CGRect& frame) override;

protected:
    void didChangeContentOffset() override;

private:
    using ElementKey = UICollectionViewLayout::ElementKey;
    struct Shown {
        std::shared_ptr<UICollectionReusableView> view;
        std::shared_ptr<UICollectionViewLayoutAttributes> attributes;
    };
    // An item and where its frame's origin sat in the bounds.
    struct Anchor {
        Foundation::IndexPath indexPath;
        CGPoint position;
    };
    std::optional<Anchor>
    survivingAnchor(const std::map<Foundation::IndexPath, Foundation::IndexPath>& survivors) const;
    void restoreAnchor(const Anchor& anchor);
    void updateVisibleElements(const CGRect& area);
    void refreshCounts() const;
    void enqueue(const std::shared_ptr<UICollectionReusableView>& view);
    std::shared_ptr<UICollectionReusableView> dequeue(const std::string& poolKey, const CellFactory* factory,
                                                      const Foundation::IndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> viewFor(const UICollectionViewLayoutAttributes& attributes);
    void setSelectedState(const Foundation::IndexPath& indexPath, bool selected);
    void notifyContentSize(CGSize old);
    CGRect visibleArea() const;
    void handleTap(CGPoint point);

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::weak_ptr<UICollectionViewDelegate> delegate_;
    std::unordered_map<std::string, CellFactory> cellFactories_, supplementaryFactories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> pools_;
    std::map<ElementKey, Shown> shown_;
    std::map<Foundation::IndexPath, std::shared_ptr<UICollectionReusableView>> reconfiguring_;
    std::set<Foundation::IndexPath> selected_;
    std::vector<std::weak_ptr<UICollectionViewContentSizeObserver>> contentSizeObservers_;
    mutable std::optional<std::vector<std::int64_t>> counts_;
    std::optional<Anchor> moveAnchor_; // put back by the next layout after items moved
    CGSize preparedSize_{-1, -1};
    CGRect pendingFrame_{0, 0, 50, 50}; // the frame a cell made during a data-source call gets
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool updating_ = false;
};

} // namespace UIKit
