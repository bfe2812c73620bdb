/*
 * Declares a view that is both the data source and the flow layout delegate of a collection view
 * it creates itself. An owner constructs it, calls build(), sets the delegates and hands over the
 * slots; the collection view then calls back into the public overrides for counts, cells and
 * sizes. Selection is stored as a row index beside the list, so the two must be changed in the
 * right order: the list first, then the row.
 */
#pragma once
// A grid of time-slot chips, three to a row: one slot can be selected (a second tap on it clears
// the selection), and the owner hears the selection and every change of the content height.

#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {
class UICollectionView;
class UICollectionViewContentSizeObserver;
} // namespace UIKit

namespace VantraCore {

// Forward declarations are enough here, since the header holds these types only through smart
// pointers.
class TimeSlotDataSource;
class TimeSlotViewDelegate;
class TimeSlotViewUpdateDelegate;

// Inherits the flow layout variant of the delegate because chip sizes, insets and gaps are
// answered by the view, not set on the layout.
class TimeSlotView : public UIKit::UIView,
                     public UIKit::UICollectionViewDataSource,
                     public UIKit::UICollectionViewDelegateFlowLayout {
public:
    using Slots = std::vector<std::shared_ptr<TimeSlotDataSource>>;

    // Stores only the frame; the collection view is created later, by build() or by the first
    // setTimeSlots().
    explicit TimeSlotView(UIKit::CGRect frame = {});
    ~TimeSlotView() override;
    void build() override;

    // -1: nothing selected. Assigning it does not reload the chips.
    virtual std::int64_t selectedRow() const { return selectedRow_; }
    // Call it after setTimeSlots(), which resets the row to -1. A row assigned before the cells
    // are made is drawn with them; chips already on screen keep their look until a reload. The
    // delegate is not called.
    virtual void setSelectedRow(std::int64_t row) { selectedRow_ = row; }
    virtual const std::optional<Slots>& timeSlots() const { return timeSlots_; }
    // Clears the selection and reloads.
    virtual void setTimeSlots(std::optional<Slots> slots);
    virtual std::shared_ptr<TimeSlotViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<TimeSlotViewDelegate>& delegate) { delegate_ = delegate; }
    // A second listener, separate from delegate(), that receives the new height itself, whereas
    // delegate() is told only that the content size changed.
    virtual std::shared_ptr<TimeSlotViewUpdateDelegate> uiDelegate() const { return uiDelegate_.lock(); }
    virtual void setUiDelegate(const std::shared_ptr<TimeSlotViewUpdateDelegate>& delegate) {
        uiDelegate_ = delegate;
    }

    std::int64_t numberOfItemsInSection(UIKit::UICollectionView& collectionView,
                                        std::int64_t section) override;
    std::shared_ptr<UIKit::UICollectionViewCell>
    cellForItemAt(UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) override;
    // Toggles the row and reports the slot, or null when the selection was cleared.
    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;
    std::optional<UIKit::CGSize> sizeForItemAt(UIKit::UICollectionView& collectionView,
                                               UIKit::UICollectionViewLayout& layout,
                                               const Foundation::IndexPath& indexPath) override;
    std::optional<UIKit::UIEdgeInsets> insetForSectionAt(UIKit::UICollectionView& collectionView,
                                                         UIKit::UICollectionViewLayout& layout,
                                                         std::int64_t section) override;
    std::optional<UIKit::CGFloat> minimumLineSpacingForSectionAt(UIKit::UICollectionView& collectionView,
                                                                 UIKit::UICollectionViewLayout& layout,
                                                                 std::int64_t section) override;
    std::optional<UIKit::CGFloat> minimumInteritemSpacingForSectionAt(UIKit::UICollectionView& collectionView,
                                                                      UIKit::UICollectionViewLayout& layout,
                                                                      std::int64_t section) override;

    static constexpr const char* cellIdentifier = "TimeslotCollectionCell";

private:
    // Creates the collection view on first use; other methods go through this accessor rather than
    // the member, which may still be null.
    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    void buildUI();
    void setupContentSizeObserver();

    std::shared_ptr<UIKit::UICollectionView> collectionView_;
    // Row in timeSlots_, or -1 for none. It is not checked against the list, so a row past its end
    // simply marks no chip.
    std::int64_t selectedRow_ = -1;
    std::optional<Slots> timeSlots_;
    // Kept as a member so that the observation lasts as long as the view.
    std::shared_ptr<UIKit::UICollectionViewContentSizeObserver> collectionViewContentSizeObserver_;
    // Both delegates are weak, so an owner that holds this view strongly forms no cycle, and each
    // must be kept alive elsewhere.
    std::weak_ptr<TimeSlotViewDelegate> delegate_;
    std::weak_ptr<TimeSlotViewUpdateDelegate> uiDelegate_;
};

} // namespace VantraCore
