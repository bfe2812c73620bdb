#pragma once
// A day row of the schedule: the weekday and the day of the month on the left, and the day's
// start times as chips, three to a line, wrapping downwards. A tap on a chip hands its slot to
// the delegate (held weakly).

#include "UIKit/UICollectionViewDelegate.h"
#include "UIKit/UICollectionViewDiffableDataSource.h"
#include "UIKit/UITableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/SlotTime.h"

#include <memory>
#include <string>
#include <vector>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

struct SlotItem;
class VTScheduleSlotSelectionDelegate;

class VTScheduleAppointmentTableViewCell final : public UIKit::UITableViewCell,
                                                 public UIKit::UICollectionViewDelegate {
public:
    enum class Section { main };

    explicit VTScheduleAppointmentTableViewCell(CellStyle style = CellStyle::default_,
                                                std::string reuseIdentifier = {});
    void build() override;

    void configData(const SlotItem& data);
    void updateSnapshot(std::vector<SlotTime> list);

    const std::string& index() const { return index_; }
    // The row number; suffixes the labels' identifiers.
    void setIndex(std::string index);
    std::shared_ptr<VTScheduleSlotSelectionDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTScheduleSlotSelectionDelegate>& delegate) {
        delegate_ = delegate;
    }

    const std::shared_ptr<UIKit::UICollectionView>& collectionView() const { return collectionView_; }
    const std::vector<SlotTime>& slotList() const { return slotList_; }

    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;

private:
    static std::shared_ptr<UIKit::UICollectionViewLayout> createLayout();
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UICollectionViewDiffableDataSource<Section, SlotTime>> dataSource_;
    std::vector<SlotTime> slotList_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> descriptionLabel_;
    std::shared_ptr<UIKit::UICollectionView> collectionView_;
    std::shared_ptr<UIKit::UIView> dividerView_;
    std::string index_;
    std::weak_ptr<VTScheduleSlotSelectionDelegate> delegate_;
};

} // namespace VantraCore
