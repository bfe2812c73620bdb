#pragma once
// The location step's data: the practitioner's locations from the record, split into the active
// ones (status code "active", the only ones that can be chosen) and the others, and the step's
// own copy of the record, into which a chosen location is written. No request is made.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTLocationCategory.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include "Foundation/IndexPath.h"
#include "UIKit/CGFloat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VantraCore {

class VTAppointmentLocationViewBehaviour;
class VTLocationViewDataSource;

class VTAppointmentLocationViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    explicit VTAppointmentLocationViewModel(VTBookAppointmentTransaction transaction);

    std::shared_ptr<VTAppointmentLocationViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTAppointmentLocationViewBehaviour>& view);

    const VTBookAppointmentTransaction& transaction() const { return transaction_; }

    // Splits the record's locations into the two sections, between serviceStarted() and
    // serviceEnded().
    void fetchAppointmentLocationData();
    // 0 before the split, then 2: active, inactive.
    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    // After the split: the record holds no location at all (none could be read), so the step
    // says so instead of showing an empty list.
    bool hasNoLocation() const;
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    // nullptr outside the sections.
    std::shared_ptr<VTLocationViewDataSource> dataForRowAt(const Foundation::IndexPath& indexPath) const;
    const VTLocationCategory* dataForHeaderIn(std::int64_t section) const;
    // The active section has no header; the inactive one shows its title only when it has rows.
    UIKit::CGFloat heightForHeaderIn(std::int64_t section) const;
    // An active location becomes the record's choice and the record goes to the screen; a tap
    // on an inactive one changes nothing.
    void didSelectAt(const Foundation::IndexPath& indexPath);

private:
    const VTLocationCategory* section(std::int64_t index) const;

    VTBookAppointmentTransaction transaction_;
    std::vector<VTLocationCategory> sections_;
    std::weak_ptr<VTAppointmentLocationViewBehaviour> view_;
};

} // namespace VantraCore
