/*
 * Shows the elements of a layout that lie near the bounds as views, recycles the others through
 * pools, and tracks the selection. Layout passes and offset changes end in updateVisibleElements,
 * which prepares the layout, gets missing views from the data source through viewFor, and feeds
 * measured sizes back to the layout until they settle. Lookups, hit testing and selection read
 * shown_, the map from element keys to live views and their attributes. Data changes drop or rekey
 * its entries, invalidate the layout and request a new pass. Cells must be dequeued inside the
 * data source callback, because dequeue reads state set just before it.
 */
#include "UIKit/UICollectionView.h"

#include "Foundation/FatalError.h"
#include "UIKit/UICollectionViewListCell.h"
#include "UIKit/UITapGestureRecognizer.h"

#include <algorithm>

namespace UIKit {

namespace {
std::string poolKeyFor(const std::string& kind, const std::string& identifier) {
    // Cells use an empty kind, so identifier "row" gives "\nrow", while kind "header" gives
    // "header\nrow". dequeue depends on this form: a leading newline marks a cell, and the
    // identifier is what follows the first newline, so a kind must not contain one.
    return kind + "\n" + identifier;
}

// Cells of a section after its supplementary views, each group in index order: the order views
// are asked for and told they will display.
bool displayOrder(const std::shared_ptr<UICollectionViewLayoutAttributes>& a,
                  const std::shared_ptr<UICollectionViewLayoutAttributes>& b) {
    if (a->indexPath.section() != b->indexPath.section())
        return a->indexPath.section() < b->indexPath.section();
    const bool aCell = a->representedElementCategory == UICollectionElementCategory::cell;
    const bool bCell = b->representedElementCategory == UICollectionElementCategory::cell;
    if (aCell != bCell)
        return !aCell;
    // Descending string order, so this holds as long as the header kind's string sorts after the
    // footer kind's.
    if (a->representedElementKind != b->representedElementKind)
        return a->representedElementKind > b->representedElementKind; // headers before footers
    return a->indexPath.item() < b->indexPath.item();
}
} // namespace

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(std::move(layout)) {
    // Later code dereferences layout_ without a test, so a null layout has to stop here.
    if (!layout_)
        Foundation::fatalError("UICollectionView must be initialized with a non-nil layout parameter");
}

void UICollectionView::build() {
    UIScrollView::build();
    // Attached here and not in the constructor, because a shared pointer to this object cannot be
    // had until construction has finished.
    layout_->attach(std::static_pointer_cast<UICollectionView>(sharedFromThis()));
    auto tap = std::make_shared<UITapGestureRecognizer>();
    // Touches still reach the views inside a cell, such as its controls, when the tap is
    // recognised.
    tap->setCancelsTouchesInView(false);
    // The view holds the recognizer and the recognizer holds the action, so a strong capture would
    // form a cycle that keeps the view alive.
    std::weak_ptr<UICollectionView> weak = std::static_pointer_cast<UICollectionView>(sharedFromThis());
    tap->addAction([weak](UIGestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleTap(recognizer.location(self.get()));
    });
    addGestureRecognizer(tap);
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout) {
    // Ignoring null keeps layout_ non-null for the whole life of the view.
    if (!layout || layout == layout_)
        return;
    // Shown views stay in place for now; the next pass pools those whose keys the new layout does
    // not return for the area.
    layout_ = std::move(layout);
    layout_->attach(std::static_pointer_cast<UICollectionView>(sharedFromThis()));
    setNeedsLayout();
}

void UICollectionView::setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource) {
    // Held weakly, so the caller must keep the data source alive. The reload drops the counts,
    // views and selection that belonged to the previous one.
    dataSource_ = dataSource;
    reloadData();
}

void UICollectionView::setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(delegate);
    layout_->invalidateLayout(); // a flow layout's answers may come from the delegate
}

void UICollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    // Registering an identifier again affects views made from now on; those already pooled under
    // it are still handed out.
    cellFactories_[identifier] = std::move(factory);
}

void UICollectionView::registerSupplementaryFactory(const std::string& kind, const std::string& identifier,
                                                    CellFactory factory) {
    supplementaryFactories_[poolKeyFor(kind, identifier)] = std::move(factory);
}

// Tries three sources in turn: the shown cell being reconfigured, a pooled view, then the factory.
// The factory must be non-null, and pendingFrame_ must already hold the frame for a new view.
std::shared_ptr<UICollectionReusableView> UICollectionView::dequeue(const std::string& poolKey,
                                                                    const CellFactory* factory,
                                                                    const Foundation::IndexPath& indexPath) {
    // The newline test keeps a supplementary view requested at the same index path from receiving
    // the cell. The cell comes back without prepareForReuse, so it keeps its state, and erasing
    // the entry means it is handed out once.
    if (auto found = reconfiguring_.find(indexPath);
        found != reconfiguring_.end() && poolKey.starts_with("\n")) {
        auto view = found->second;
        reconfiguring_.erase(found);
        return view;
    }
    auto& pool = pools_[poolKey];
    std::shared_ptr<UICollectionReusableView> view;
    const CGRect frame = pendingFrame_;
    if (!pool.empty()) {
        view = std::move(pool.back());
        pool.pop_back();
        // Runs when the view is handed out, not when it is pooled, so a pooled view still carries
        // its old content.
        view->prepareForReuse();
    } else {
        view = (*factory)(frame);
        view->setReuseIdentifier(poolKey.substr(poolKey.find('\n') + 1));
        view->setReusePoolKey(poolKey);
    }
    // viewFor refuses a cell without this flag, which is how it detects one that did not come from
    // here.
    view->setDequeued(true);
    return view;
}

std::shared_ptr<UICollectionViewCell>
UICollectionView::dequeueReusableCell(const std::string& identifier, const Foundation::IndexPath& indexPath) {
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end())
        Foundation::fatalError(
            "could not dequeue a view of kind: UICollectionElementKindCell with identifier " + identifier +
            " - must register a nib or a class for the identifier");
    auto view = dequeue(poolKeyFor({}, identifier), &factory->second, indexPath);
    // Cell factories have the same type as supplementary ones and may return another kind of view,
    // so the type is checked here.
    auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(view);
    if (!cell)
        Foundation::fatalError("the view registered for cell identifier " + identifier +
                               " is not a UICollectionViewCell");
    return cell;
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier,
                                                   const Foundation::IndexPath& indexPath) {
    const std::string key = poolKeyFor(kind, identifier);
    auto factory = supplementaryFactories_.find(key);
    if (factory == supplementaryFactories_.end())
        Foundation::fatalError("could not dequeue a view of kind: " + kind + " with identifier " +
                               identifier + " - must register a nib or a class for the identifier");
    return dequeue(key, &factory->second, indexPath);
}

void UICollectionView::refreshCounts() const {
    if (counts_)
        return;
    // Filled in before the source is asked, so a source that queries the counts while answering
    // sees the partial list and does not start this again. With no source the list stays empty,
    // which reads as zero sections until the next reset.
    counts_.emplace();
    auto source = dataSource_.lock();
    if (!source)
        return;
    auto& self = const_cast<UICollectionView&>(*this);
    const std::int64_t sections = std::max<std::int64_t>(0, source->numberOfSections(self));
    for (std::int64_t s = 0; s < sections; ++s)
        counts_->push_back(std::max<std::int64_t>(0, source->numberOfItemsInSection(self, s)));
}

std::int64_t UICollectionView::numberOfSections() const {
    refreshCounts();
    return std::int64_t(counts_->size());
}

std::int64_t UICollectionView::numberOfItemsInSection(std::int64_t section) const {
    refreshCounts();
    // A section out of range counts as empty, so callers need no check of their own.
    return section >= 0 && section < std::int64_t(counts_->size()) ? (*counts_)[std::size_t(section)] : 0;
}

void UICollectionView::enqueue(const std::shared_ptr<UICollectionReusableView>& view) {
    view->removeFromSuperview();
    view->setDequeued(false);
    // A view without a pool key was not made by dequeue, for instance a supplementary view the
    // source built itself; it is removed but not kept.
    if (!view->reusePoolKey().empty())
        pools_[view->reusePoolKey()].push_back(view);
}

void UICollectionView::reloadData() {
    // Pooling the shown views first lets the next pass fill them again instead of making new ones.
    for (auto& [key, shown] : shown_)
        enqueue(shown.view);
    shown_.clear();
    selected_.clear();
    counts_.reset();
    layout_->rememberMeasuredSizes();
    layout_->invalidateLayout();
    setNeedsLayout();
}

void UICollectionView::reloadSections(const std::set<std::int64_t>& sections) {
    // Selection is left alone, unlike in reloadData: viewFor selects the replacement cells again
    // from selected_. The erase must supply the next iterator, since the current one becomes
    // invalid.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (sections.count(it->first.indexPath.section())) {
            enqueue(it->second.view);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    counts_.reset();
    layout_->rememberMeasuredSizes();
    layout_->invalidateLayout();
    setNeedsLayout();
}

// The cached counts are kept, so this suits items whose content changed but whose number did not.
void UICollectionView::reloadItems(const std::vector<Foundation::IndexPath>& indexPaths) {
    for (const auto& path : indexPaths) {
        auto found = shown_.find({UICollectionElementCategory::cell, {}, path});
        if (found != shown_.end()) {
            enqueue(found->second.view);
            shown_.erase(found);
        }
        // Done for items off screen too, so that an old measurement does not stand when they
        // scroll in.
        layout_->forgetMeasuredSize(UICollectionElementCategory::cell, {}, path);
    }
    layout_->invalidateLayout();
    setNeedsLayout();
}

void UICollectionView::reconfigureItems(const std::vector<Foundation::IndexPath>& indexPaths) {
    auto source = dataSource_.lock();
    for (const auto& path : indexPaths) {
        auto found = shown_.find({UICollectionElementCategory::cell, {}, path});
        // An item not on screen needs nothing here: the source configures its cell when it comes
        // into view.
        if (found == shown_.end() || !source)
            continue;
        // While this entry exists, dequeue answers with the cell already on screen, so the source
        // updates it in place. It is erased after the call in case the source did not dequeue, or
        // a later dequeue would get a cell still in use.
        reconfiguring_[path] = found->second.view;
        pendingFrame_ = found->second.view->frame();
        source->cellForItemAt(*this, path);
        reconfiguring_.erase(path);
        layout_->forgetMeasuredSize(UICollectionElementCategory::cell, {}, path);
    }
    layout_->invalidateLayout();
    setNeedsLayout();
}

// The first item in view (by index path) that survives the move, with its new index path,
// unless the content rests at its start: what comes in there should show.
std::optional<UICollectionView::Anchor> UICollectionView::survivingAnchor(
    const std::map<Foundation::IndexPath, Foundation::IndexPath>& survivors) const {
    const CGPoint offset = contentOffset(), start = minimumContentOffset();
    // Half a point of slack absorbs rounding: with a start of -88, an offset of -87.6 still counts
    // as resting there. Both axes must be at the start.
    if (offset.x <= start.x + 0.5 && offset.y <= start.y + 0.5)
        return std::nullopt;
    const CGRect inView = bounds().inset(adjustedContentInset());
    for (const auto& [key, shown] : shown_) {
        const CGRect frame = shown.attributes->frame;
        if (key.category != UICollectionElementCategory::cell || !overlapsVisibly(frame, inView))
            continue;
        // The position is kept relative to the offset: an item at 500 with the offset at 480 is
        // stored as 20.
        if (auto moved = survivors.find(key.indexPath); moved != survivors.end())
            return Anchor{moved->second, {frame.minX() - offset.x, frame.minY() - offset.y}};
    }
    return std::nullopt;
}

// Puts the anchor's item back where it was in the bounds, as far as the content allows.
void UICollectionView::restoreAnchor(const Anchor& anchor) {
    auto attributes = layout_->layoutAttributesForItem(anchor.indexPath);
    if (!attributes)
        return;
    // An item stored at 20 that now begins at 560 asks for offset 540, which puts it back at 20 in
    // the bounds.
    const CGPoint wanted =
        clamped({attributes->frame.minX() - anchor.position.x, attributes->frame.minY() - anchor.position.y});
    if (wanted != contentOffset())
        setContentOffset(wanted);
}

// Survivors map old index paths to new ones, and an old path missing from the map means the item
// is gone. Surviving cells keep their views and are rekeyed; supplementary views are pooled and
// requested again.
void UICollectionView::applyItemMoves(const std::map<Foundation::IndexPath, Foundation::IndexPath>& survivors,
                                      const std::map<std::int64_t, std::int64_t>& sectionSurvivors) {
    // Must come first, since it looks up old index paths in shown_, which is rekeyed below.
    moveAnchor_ = survivingAnchor(survivors);
    // Built apart from shown_, because rekeying in place would let items that swap places
    // overwrite each other.
    std::map<ElementKey, Shown> kept;
    for (auto& [key, shown] : shown_) {
        auto moved = survivors.find(key.indexPath);
        if (key.category == UICollectionElementCategory::cell && moved != survivors.end()) {
            shown.attributes->indexPath = moved->second;
            kept[{key.category, key.kind, moved->second}] = std::move(shown);
        } else {
            enqueue(shown.view);
        }
    }
    shown_ = std::move(kept);
    std::set<Foundation::IndexPath> selected;
    for (const auto& path : selected_)
        if (auto moved = survivors.find(path); moved != survivors.end())
            selected.insert(moved->second);
    selected_ = std::move(selected);
    counts_.reset();
    layout_->moveMeasuredSizes(survivors, sectionSurvivors);
    layout_->invalidateLayout();
    setNeedsLayout();
}

// Runs synchronously: the updates, a forced layout and the completion are done before this
// returns, and the completion receives true. Either function may be empty.
void UICollectionView::performBatchUpdates(const std::function<void()>& updates,
                                           std::function<void(bool)> completion) {
    if (updates)
        updates();
    layoutIfNeeded();
    if (completion)
        completion(true);
}

std::shared_ptr<UICollectionViewCell>
UICollectionView::cellForItem(const Foundation::IndexPath& indexPath) const {
    auto found = shown_.find({UICollectionElementCategory::cell, {}, indexPath});
    // shown_ also holds cells in the margin around the bounds, so a cell can exist and still be
    // reported as not visible.
    if (found == shown_.end() || !overlapsVisibly(found->second.attributes->frame, bounds()))
        return nullptr;
    return std::static_pointer_cast<UICollectionViewCell>(found->second.view);
}

std::vector<Foundation::IndexPath> UICollectionView::indexPathsForVisibleItems() const {
    std::vector<Foundation::IndexPath> paths;
    for (const auto& [key, shown] : shown_)
        if (key.category == UICollectionElementCategory::cell &&
            overlapsVisibly(shown.attributes->frame, bounds()))
            paths.push_back(key.indexPath);
    return paths; // the map keeps them sorted
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    for (const auto& path : indexPathsForVisibleItems())
        cells.push_back(cellForItem(path));
    return cells;
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::supplementaryView(const std::string& kind, const Foundation::IndexPath& indexPath) const {
    // Not filtered by the bounds, unlike cellForItem, so a view waiting in the margin is returned
    // as well.
    auto found = shown_.find({UICollectionElementCategory::supplementaryView, kind, indexPath});
    return found == shown_.end() ? nullptr : found->second.view;
}

std::optional<Foundation::IndexPath> UICollectionView::indexPathForItem(CGPoint point) const {
    // Searches shown cells alone, in key order, so the earlier index path wins where frames
    // overlap. The point is in content coordinates, like the frames.
    for (const auto& [key, shown] : shown_)
        if (key.category == UICollectionElementCategory::cell && !shown.view->isHidden() &&
            shown.attributes->frame.contains(point))
            return key.indexPath;
    return std::nullopt;
}

std::optional<Foundation::IndexPath> UICollectionView::indexPath(const UICollectionViewCell& cell) const {
    for (const auto& [key, shown] : shown_)
        if (shown.view.get() == &cell)
            return key.indexPath;
    return std::nullopt;
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionView::layoutAttributesForItem(const Foundation::IndexPath& indexPath) {
    // The layout may have been invalidated since the last pass, so it is prepared before it
    // answers.
    layout_->prepareIfNeeded();
    return layout_->layoutAttributesForItem(indexPath);
}

void UICollectionView::scrollToItem(const Foundation::IndexPath& indexPath,
                                    UICollectionViewScrollPosition position, bool animated) {
    // Pending changes are laid out first, so that the frame and the offset limits below are
    // current.
    layoutIfNeeded();
    auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes)
        return;
    const CGRect frame = attributes->frame;
    const UIEdgeInsets inset = adjustedContentInset();
    const CGSize size = bounds().size;
    CGPoint offset = contentOffset();
    switch (position) {
    case UICollectionViewScrollPosition::none:
        scrollRectToVisible(frame, animated);
        return;
    case UICollectionViewScrollPosition::top:
        // An item at 600 under a top inset of 88 gives offset 512, so it starts right below the
        // inset.
        offset.y = frame.minY() - inset.top;
        break;
    case UICollectionViewScrollPosition::centeredVertically:
        offset.y = frame.midY() - size.height / 2;
        break;
    case UICollectionViewScrollPosition::bottom:
        // An item ending at 2000 in a height of 800 with a bottom inset of 34 gives 1234, which
        // puts its end at 766, just above the inset.
        offset.y = frame.maxY() - size.height + inset.bottom;
        break;
    case UICollectionViewScrollPosition::left:
        offset.x = frame.minX() - inset.left;
        break;
    case UICollectionViewScrollPosition::centeredHorizontally:
        offset.x = frame.midX() - size.width / 2;
        break;
    case UICollectionViewScrollPosition::right:
        offset.x = frame.maxX() - size.width + inset.right;
        break;
    }
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    // Content smaller than the view can put the high limit below the low one, and std::clamp is
    // undefined for such a range; the inner max prevents that.
    offset.x = std::clamp(offset.x, low.x, std::max(low.x, high.x));
    offset.y = std::clamp(offset.y, low.y, std::max(low.y, high.y));
    setContentOffset(offset, animated);
}

std::vector<Foundation::IndexPath> UICollectionView::indexPathsForSelectedItems() const {
    return {selected_.begin(), selected_.end()};
}

// Changes the set and the shown cell together and tells no delegate. An item without a cell gets
// its state from viewFor later.
void UICollectionView::setSelectedState(const Foundation::IndexPath& indexPath, bool selected) {
    if (selected)
        selected_.insert(indexPath);
    else
        selected_.erase(indexPath);
    auto found = shown_.find({UICollectionElementCategory::cell, {}, indexPath});
    if (found != shown_.end())
        std::static_pointer_cast<UICollectionViewCell>(found->second.view)->setSelected(selected);
}

void UICollectionView::selectItem(const std::optional<Foundation::IndexPath>& indexPath, bool animated,
                                  UICollectionViewScrollPosition position) {
    if (!allowsSelection_)
        return;
    // Walks a copy, because setSelectedState erases from selected_ during the loop. No index path
    // means clear the whole selection, even with multiple selection on.
    if (!allowsMultipleSelection_ || !indexPath)
        for (const auto& path : std::set<Foundation::IndexPath>(selected_))
            if (!indexPath || path != *indexPath)
                setSelectedState(path, false);
    if (!indexPath)
        return;
    setSelectedState(*indexPath, true);
    if (position != UICollectionViewScrollPosition::none)
        scrollToItem(*indexPath, position, animated);
}

void UICollectionView::deselectItem(const Foundation::IndexPath& indexPath, bool) {
    setSelectedState(indexPath, false);
}

// The path for taps: unlike selectItem, it asks the delegate first and reports the result.
void UICollectionView::userSelectItem(const Foundation::IndexPath& indexPath) {
    if (!allowsSelection_)
        return;
    auto delegate = delegate_.lock();
    // With multiple selection a tap on a selected item deselects it. In single selection the item
    // stays selected and didSelectItemAt is sent again.
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        if (delegate && !delegate->shouldDeselectItemAt(*this, indexPath))
            return;
        setSelectedState(indexPath, false);
        if (delegate)
            delegate->didDeselectItemAt(*this, indexPath);
        return;
    }
    if (delegate && !delegate->shouldSelectItemAt(*this, indexPath))
        return;
    // The old item is deselected and reported before the new one is selected. The loop uses a
    // copy, as the set changes underneath it.
    if (!allowsMultipleSelection_)
        for (const auto& path : std::set<Foundation::IndexPath>(selected_))
            if (path != indexPath) {
                setSelectedState(path, false);
                if (delegate)
                    delegate->didDeselectItemAt(*this, path);
            }
    setSelectedState(indexPath, true);
    if (delegate)
        delegate->didSelectItemAt(*this, indexPath);
}

void UICollectionView::handleTap(CGPoint point) {
    auto path = indexPathForItem(point);
    if (!path)
        return;
    if (auto list = std::dynamic_pointer_cast<UICollectionViewListCell>(cellForItem(*path))) {
        const UICellAccessory* disclosure = list->outlineDisclosure();
        // Moves the tap from content coordinates into the cell's: y 130 in a cell starting at 88
        // becomes 42, comparable with the disclosure frame.
        const CGPoint inCell{point.x - list->frame().minX(), point.y - list->frame().minY()};
        if (disclosure &&
            (disclosure->togglesOnRowTap() || list->outlineDisclosureFrame().contains(inCell))) {
            // A handler of the accessory's own takes the tap completely, with neither an outline
            // toggle nor a selection after it.
            if (auto handler = disclosure->actionHandler())
                return handler();
            auto source = dataSource();
            // If the source reports that it toggled nothing, the tap goes on to select the item.
            if (source && source->toggleOutlineItem(*this, *path))
                return;
        }
    }
    userSelectItem(*path);
}

void UICollectionView::addContentSizeObserver(
    const std::shared_ptr<UICollectionViewContentSizeObserver>& observer) {
    // Stored weakly, so an observer drops out when its owner releases it.
    contentSizeObservers_.push_back(observer);
}

namespace {
// Adapts a plain function to the observer interface, so closures and observer objects share one
// list.
class ContentSizeObservation : public UICollectionViewContentSizeObserver {
public:
    explicit ContentSizeObservation(UICollectionView::ContentSizeChangeHandler handler)
        : handler_(std::move(handler)) {}
    void collectionViewContentSizeDidChange(UICollectionView& view, CGSize oldSize, CGSize newSize) override {
        handler_(view, oldSize, newSize);
    }

private:
    UICollectionView::ContentSizeChangeHandler handler_;
};
} // namespace

std::shared_ptr<UICollectionViewContentSizeObserver>
UICollectionView::observeContentSize(ContentSizeChangeHandler handler) {
    auto observation = std::make_shared<ContentSizeObservation>(std::move(handler));
    addContentSizeObserver(observation);
    // The caller must keep this object: the list holds it weakly, and letting go of it ends the
    // notifications.
    return observation;
}

void UICollectionView::notifyContentSize(CGSize old) {
    const CGSize now = contentSize();
    if (now == old)
        return;
    // The loop runs over a copy, so an observer may add others while being told; those hear of the
    // next change.
    auto observers = contentSizeObservers_;
    std::erase_if(contentSizeObservers_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : observers)
        if (auto observer = weak.lock())
            observer->collectionViewContentSizeDidChange(*this, old, now);
}

CGRect UICollectionView::visibleArea() const {
    const CGRect b = bounds();
    // Negative insets grow the bounds on both sides: a margin of 0.5 on a height of 800 would add
    // 400 above and below. Views are therefore ready before they scroll in.
    return b.insetBy(-b.width() * visibleMargin, -b.height() * visibleMargin);
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::viewFor(const UICollectionViewLayoutAttributes& attributes) {
    auto source = dataSource_.lock();
    if (!source)
        return nullptr;
    // Set before the source is called, because dequeue builds new views with this frame.
    pendingFrame_ = attributes.frame;
    if (attributes.representedElementCategory == UICollectionElementCategory::cell) {
        auto cell = source->cellForItemAt(*this, attributes.indexPath);
        if (!cell || !cell->isDequeued())
            Foundation::fatalError(
                "the cell returned from cellForItemAt does not have a reuseIdentifier - cells "
                "must be retrieved by calling dequeueReusableCell");
        // A recycled cell may still show the state of its previous item, so the state is set both
        // ways.
        cell->setSelected(selected_.count(attributes.indexPath) > 0);
        return cell;
    }
    return source->viewForSupplementaryElementOfKind(*this, attributes.representedElementKind,
                                                     attributes.indexPath);
}

void UICollectionView::updateVisibleElements(const CGRect& wanted) {
    CGRect area = wanted;
    // Setting the content size or offset below can lead back here through didChangeContentOffset;
    // the nested call leaves the work to the pass in progress.
    if (updating_)
        return;
    updating_ = true;
    auto delegate = delegate_.lock();
    // Measuring shown views may change sizes, which moves others into view: a few rounds settle it.
    for (int round = 0; round < 6; ++round) {
        if (bounds().size != preparedSize_) {
            preparedSize_ = bounds().size;
            layout_->invalidateLayout();
        }
        layout_->prepareIfNeeded();
        const CGSize oldSize = contentSize();
        // Read before the content size changes, since shrinking content can move the offset at
        // once.
        const CGPoint oldOffset = contentOffset();
        setContentSize(layout_->collectionViewContentSize());
        notifyContentSize(oldSize);
        // Each round's sizes may move the anchor's item: it is put back every time.
        if (moveAnchor_)
            restoreAnchor(*moveAnchor_);
        // Content that shrank (or the anchor) may have moved the offset: the area moves with it.
        area = area.offsetBy(contentOffset().x - oldOffset.x, contentOffset().y - oldOffset.y);

        auto elements = layout_->layoutAttributesForElements(area);
        std::sort(elements.begin(), elements.end(), displayOrder);
        // From here on this name means the element keys to keep, not the rectangle passed in.
        std::set<ElementKey> wanted;
        for (const auto& attributes : elements)
            wanted.insert({attributes->representedElementCategory, attributes->representedElementKind,
                           attributes->indexPath});
        // Views that left the area are pooled before new ones are requested, so the same round can
        // reuse them.
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (wanted.count(it->first)) {
                ++it;
                continue;
            }
            if (auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(it->second.view);
                cell && delegate)
                delegate->didEndDisplaying(*this, *cell, it->first.indexPath);
            enqueue(it->second.view);
            it = shown_.erase(it);
        }
        bool sizesChanged = false;
        for (const auto& attributes : elements) {
            const ElementKey key{attributes->representedElementCategory, attributes->representedElementKind,
                                 attributes->indexPath};
            auto found = shown_.find(key);
            std::shared_ptr<UICollectionReusableView> view;
            if (found != shown_.end()) {
                view = found->second.view;
                // The stored attributes are replaced as well, since lookups and hit testing read
                // their frames.
                found->second.attributes = attributes;
                view->apply(*attributes);
            } else {
                view = viewFor(*attributes);
                // Without a view the element stays out of shown_, so a later round or pass asks
                // for it again.
                if (!view)
                    continue;
                // Applied before the delegate is told, so willDisplay sees the view with its frame
                // and alpha in place.
                view->apply(*attributes);
                if (auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(view); cell && delegate)
                    delegate->willDisplay(*this, *cell, attributes->indexPath);
                else if (!cell && delegate)
                    delegate->willDisplaySupplementaryView(*this, *view, key.kind, key.indexPath);
                insertSubview(view, 0); // under the scroll indicators and any added views
                shown_[key] = {view, attributes};
            }
            if ((attributes->estimatedWidth || attributes->estimatedHeight) &&
                layout_->needsMeasuring(key.category, key.kind, key.indexPath)) {
                auto preferred = view->preferredLayoutAttributesFitting(*attributes);
                // The call stands left of the operator on purpose: the other way round, the first
                // changed size would stop later ones from being recorded.
                sizesChanged =
                    layout_->recordPreferredSize(*attributes, preferred->frame.size) || sizesChanged;
            }
        }
        // Usually the exit from the loop; the round limit stops a layout whose sizes keep
        // changing.
        if (!sizesChanged)
            break;
    }
    // The anchor serves a single pass, so later scrolling is not pulled back to it.
    moveAnchor_.reset();
    updating_ = false;
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateVisibleElements(visibleArea());
}

void UICollectionView::didChangeContentOffset() {
    UIScrollView::didChangeContentOffset();
    // An offset that someone sets after items moved (a scroll to an item, a drag) wins.
    if (!updating_)
        moveAnchor_.reset();
    // When the size differs too, updateVisibleElements invalidates the layout itself.
    if (layout_->shouldInvalidateLayout(bounds()) && bounds().size == preparedSize_)
        layout_->invalidateLayout();
    updateVisibleElements(visibleArea());
}

void UICollectionView::setBounds(const CGRect& newBounds) {
    // Asked before the base class stores the new bounds, while the old size is still there to
    // compare. A change of origin alone is left to didChangeContentOffset.
    if (layout_ && newBounds.size != bounds().size && layout_->shouldInvalidateLayout(newBounds))
        layout_->invalidateLayout();
    UIScrollView::setBounds(newBounds);
}

void UICollectionView::setFrame(const CGRect& newFrame) {
    // The layout is asked with the scroll offset as origin, since the new frame's origin is in the
    // superview's coordinates.
    if (layout_ && newFrame.size != bounds().size &&
        layout_->shouldInvalidateLayout({bounds().origin, newFrame.size}))
        layout_->invalidateLayout();
    UIScrollView::setFrame(newFrame);
}

// Resizes the view itself to the width and leaves it so. The very tall area brings practically the
// whole content in at once, so its estimated sizes get measured, at a cost that grows with the
// number of items.
CGSize UICollectionView::contentSizeFitting(CGFloat width) {
    if (bounds().width() != width)
        setBounds({bounds().origin, {width, bounds().height()}});
    updateVisibleElements({0, 0, width, 1e7});
    return contentSize();
}

} // namespace UIKit
