#pragma once
// The reason step's data: the reasons that suit the practitioner's specialities (every reason
// when none match), read from the bundle's list off the main thread, and the step's own copy of
// the booking record, into which a chosen reason is written.

#include "VantraCore/Models/CodedList/VTReasonForVisitModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VantraCore {

class VTAppointmentServiceProtocol;
class VTReasonForVisitViewBehaviour;
class VTRowIconCarrotViewDataSource;

class VTReasonForVisitViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    VTReasonForVisitViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                              VTBookAppointmentTransaction transaction);

    std::shared_ptr<VTReasonForVisitViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTReasonForVisitViewBehaviour>& view);

    const VTBookAppointmentTransaction& transaction() const { return transaction_; }
    // Main thread: the rows, as the service gave them (duplicates kept).
    const std::vector<VTReasonForVisitModel>& reasonForVisitList() const { return reasonForVisitList_; }

    // Main thread: serviceStarted() now, serviceEnded() once the list is in place.
    void fetchReasonForVisitData();
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    // The row's card: the reason's text and a chevron; nullptr outside the list.
    std::shared_ptr<const VTRowIconCarrotViewDataSource> rowData(std::int64_t index) const;
    // Writes the row's reason into the record and hands the record to the screen; nothing
    // outside the list.
    void didSelect(std::int64_t index);

private:
    void setReasonForVisitList(std::vector<VTReasonForVisitModel> list);

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    VTBookAppointmentTransaction transaction_;
    std::vector<VTReasonForVisitModel> reasonForVisitList_;
    std::weak_ptr<VTReasonForVisitViewBehaviour> view_;
};

} // namespace VantraCore
