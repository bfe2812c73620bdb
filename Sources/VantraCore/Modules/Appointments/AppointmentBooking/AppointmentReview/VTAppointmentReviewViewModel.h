#pragma once
// The review's data: its own copy of the booking record (the note is written here only), the
// rows shown for it, and the booking itself. One booking runs at a time; its answer is applied on
// the main queue before the screen hears serviceEnded(). A booking whose answer cannot be read
// (a transport failure, a body that does not decode) is looked for in the patient's appointment
// list first, so a booking the server made is confirmed rather than reported as failed.

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTCommentsCellType.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include "Foundation/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace FHIR::R4 {
class Appointment;
}

namespace VantraCore {

class VTAppointmentServiceProtocol;
class VTCommentsViewBehaviour;
class VTRowIconCarrotViewDataSource;

class VTAppointmentReviewViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    VTAppointmentReviewViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                                 VTBookAppointmentTransaction transaction);

    std::shared_ptr<VTCommentsViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTCommentsViewBehaviour>& view);

    const VTBookAppointmentTransaction& transaction() const { return transaction_; }
    const std::optional<std::string>& note() const { return transaction_.appointmentNotes; }
    const std::shared_ptr<FHIR::R4::Appointment>& appointment() const { return appointment_; }
    // The booked appointment's id; "" without one.
    std::string appointmentId() const;
    bool isBooking() const { return isBooking_; }

    std::int64_t numberOfRowsSections() const { return commentsCellTypeCount; }
    std::shared_ptr<const VTRowIconCarrotViewDataSource> rowDataFor(VTCommentsCellType type) const;
    // "Time reserved for … until 9:45 AM. Please complete …".
    std::string getSubtitleText() const;
    // Now plus 15 minutes as "h:mm a"; "" when the calendar cannot tell.
    static std::string getTimeLimit();
    // The weekday, month and day with its suffix ("Monday, Mar 10th"), then a line break and the
    // time; "" without a date.
    static std::string getDateString(const std::optional<Foundation::Date>& date);

    // Main thread: books the record (note included); nothing while a booking runs.
    void bookAppointment();
    // Main thread: a note of none is ignored; any other note (empty too) replaces it.
    void update(const std::optional<std::string>& note);

private:
    void bookingEnded(std::shared_ptr<FHIR::R4::Appointment> appointment);

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    VTBookAppointmentTransaction transaction_;
    std::shared_ptr<FHIR::R4::Appointment> appointment_;
    std::weak_ptr<VTCommentsViewBehaviour> view_;
    bool isBooking_ = false;
};

} // namespace VantraCore
