#pragma once
// The visit-type step's data: the visit types of the bundle's list, read off the main thread,
// and the step's own copy of the booking record, into which a chosen type is written. The video
// visit is listed like any other but cannot be chosen.

#include "VantraCore/Models/CodedList/VTAppointmentTypeModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VantraCore {

class VTAppointmentServiceProtocol;
class VTAppointmentTypeViewBehaviour;
class VTRowIconCarrotViewDataSource;

class VTAppointmentTypeViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    VTAppointmentTypeViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                               VTBookAppointmentTransaction transaction);

    std::shared_ptr<VTAppointmentTypeViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTAppointmentTypeViewBehaviour>& view);

    const VTBookAppointmentTransaction& transaction() const { return transaction_; }
    // Main thread: the rows in file order.
    const std::vector<VTAppointmentTypeModel>& appointmentTypeList() const { return appointmentTypeList_; }

    // Main thread: serviceStarted() now, serviceEnded() once the list is in place.
    void fetchAppointmentTypeData();
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    // The row's card: the type's icon tinted in the primary colour (the office icon for an
    // unknown code), its text and a chevron; nullptr outside the list.
    std::shared_ptr<const VTRowIconCarrotViewDataSource> rowData(std::int64_t index) const;
    // Writes the row's type into the record and hands it to the screen; the video visit and
    // rows outside the list do nothing.
    void didSelect(std::int64_t index);

private:
    void setAppointmentTypeList(std::vector<VTAppointmentTypeModel> list);

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    VTBookAppointmentTransaction transaction_;
    std::vector<VTAppointmentTypeModel> appointmentTypeList_;
    std::weak_ptr<VTAppointmentTypeViewBehaviour> view_;
};

} // namespace VantraCore
