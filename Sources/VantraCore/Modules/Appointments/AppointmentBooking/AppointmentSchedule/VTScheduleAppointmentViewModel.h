#pragma once
// The schedule step's data: searches the backend for the practitioner's free slots at the
// chosen location, three months at a time (up to twelve), keeps every slot received (each once),
// and arranges them as one section per searched month (list) or as the chosen day (calendar).
// Answers are applied on the main queue; the screen hears serviceEnded() once no search is left
// running, and a failed search once. A slot the backend refused as taken is dropped and never
// offered again, even when a later answer still carries it.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/HeaderItem.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTSlotViewType.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include "Foundation/IndexPath.h"
#include "Foundation/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VantraCore {

class VTAppointmentModel;
class VTAppointmentServiceProtocol;
class VTScheduleAppointmentViewBehaviour;
struct VTFindSlotPayloadModel;

class VTScheduleAppointmentViewModel final : public VTBaseViewModel {
public:
    static constexpr int defaultMonths = 3;
    static constexpr int maxMonths = 12;

    // Create with UIKit::make, so the base registers for reachability.
    VTScheduleAppointmentViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                                   VTBookAppointmentTransaction transaction);
    void build() override;

    std::shared_ptr<VTScheduleAppointmentViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTScheduleAppointmentViewBehaviour>& view);

    // Main thread, all of them.
    // The first search: this month (from now) and the next two.
    void fetchAppointmentSlots();
    // The next three months after the last searched one, while fewer than twelve are searched.
    void fetchAppointmentSlotsForList();
    // The month of `date`, unless it was searched already.
    void fetchAppointmentSlots(Foundation::Date date);

    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRowsInSection(std::int64_t section) const;
    // A row or section of `sections` as it is now; one that is gone reads as an empty item.
    const SlotItem& dataForRow(const Foundation::IndexPath& indexPath) const;
    const HeaderItem& getSectionDataForIndex(std::int64_t index) const;
    const std::vector<HeaderItem>& sections() const { return sections_; }
    // The last row of the last section, while fewer than twelve months are shown.
    bool willDisplayLastRow(const Foundation::IndexPath& indexPath) const;

    VTSlotViewType calendarViewSelectionState() const { return calendarSelectionState_; }
    void updateCalendarSelectionState(VTSlotViewType state);
    // The calendar opens on the first slot of that section's month (else the month itself).
    void updateSelectedMonth(std::int64_t section);
    void updateSelectedDate(Foundation::Date date);
    Foundation::Date selectedDate() const { return selectedDate_; }
    // The section of the selected date's month; 0 when none.
    std::int64_t getIndexOfSelectedMonth() const;
    // Start dates of all slots, earliest first.
    std::vector<Foundation::Date> getAppointmentDates() const;

    void transactionModelAddAppointmentSlot(const std::shared_ptr<VTAppointmentSlotModel>& slot);
    const VTBookAppointmentTransaction& getTransactionModel() const { return transaction_; }

    const std::vector<Foundation::Date>& slotsForMonths() const { return slotsForMonths_; }
    const std::vector<std::shared_ptr<VTAppointmentSlotModel>>& appointmentSlots() const {
        return appointmentSlots_;
    }
    bool isSearching() const { return searchesInFlight_ > 0; }

    // A search bound as "yyyy-MM-dd'T'HH:mm:ss" in GMT, without a zone designator; "-" for none.
    static std::string dateToSting(const std::optional<Foundation::Date>& date);
    // The search's end for a month: the last second of that month.
    static Foundation::Date lastSecondOfMonth(Foundation::Date date);

private:
    VTFindSlotPayloadModel createFindSlotPayLoad(const std::string& startDate,
                                                 const std::string& endDate) const;
    void search(const std::vector<Foundation::Date>& months, std::optional<Foundation::Date> start);
    void searchEnded(std::optional<std::vector<std::shared_ptr<VTAppointmentModel>>> appointments,
                     bool failed);
    void addAppointmentSlots(const std::vector<std::shared_ptr<VTAppointmentModel>>& appointments);
    void buildSections();
    HeaderItem sectionForMonth(Foundation::Date month) const;
    std::vector<SlotItem>
    convertDatesIntoDayFormat(const std::vector<std::shared_ptr<VTAppointmentSlotModel>>& slots) const;
    static std::string getMonthHeaderText(Foundation::Date date);
    static SlotItem createEmptySlot();

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    VTBookAppointmentTransaction transaction_;
    VTSlotViewType calendarSelectionState_ = VTSlotViewType::list;
    std::vector<std::shared_ptr<VTAppointmentSlotModel>> appointmentSlots_;
    Foundation::Date selectedDate_;
    std::vector<Foundation::Date> slotsForMonths_;
    std::vector<HeaderItem> sections_;
    std::weak_ptr<VTScheduleAppointmentViewBehaviour> view_;
    int searchesInFlight_ = 0;
    bool failureReported_ = false;
    std::set<std::string> takenSlotIds_;
    Foundation::NotificationToken slotTakenObserver_;

    void slotTaken(const std::string& slotId);
};

} // namespace VantraCore
