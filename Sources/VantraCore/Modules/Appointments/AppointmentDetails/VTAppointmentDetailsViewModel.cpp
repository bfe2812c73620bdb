/*
 * Turns one appointment id into the rows and texts of the details screen. A fetch starts a
 * detached task in which load gathers the service answers into a Loaded bundle, and apply then
 * moves that bundle into the members and rebuilds rows_. From there rows_ is the shared map from
 * row index to row kind, used both to fill a row and to handle a tap on it. Whatever changes the
 * data behind the rows therefore has to rebuild rows_ before it signals the view through
 * serviceEnded. The view is held weakly, so it is locked for each use and skipped once it is gone.
 */
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewModel.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Manager/VTEventCalendarManager.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsImageAssets.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTDaysOfWeek.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/Modules/Location/Detail/VTDirectionsURL.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/String.h"
#include "Foundation/Task.h"

#include <exception>

namespace VantraCore {

namespace {

// "HH:mm:ss" as "9:00 am"; nothing when the text is not in that pattern.
std::optional<std::string> hoursText(const std::optional<std::string>& time) {
    if (!time)
        return std::nullopt;
    const auto date = DateCalendar::toDate(
        *time, DateCalendar::DateFormatType::custom(rawValue(DateTimeFormats::format8)), std::nullopt);
    if (!date)
        return std::nullopt;
    // Lower-casing happens only here. dateTime uses the same format7 through dateText and keeps
    // whatever case the formatter gives.
    return Foundation::String::lowercased(toDateTimeString(*date, rawValue(DateTimeFormats::format7)));
}

// The result is not optional, so dateTime takes an empty text as the sign that formatting failed.
std::string dateText(Foundation::Date date, DateTimeFormats format) {
    return DateCalendar::toString(date, DateCalendar::DateFormatType::custom(rawValue(format)), std::nullopt);
}

// A read that throws, or answers with nothing (a resource of another type), failed.
template <class T> T logged(const std::function<T()>& read, bool& failed) {
    // Stops a service's exception inside the task that made the call, so the caller sees only a
    // null pointer and the raised flag.
    try {
        if (auto value = read())
            return value;
    } catch (const std::exception& error) {
        Foundation::debugPrint({error.what()});
    }
    // Reached both after an exception and after a null answer. The flag is raised here but not
    // cleared on success, so callers must start it at false.
    failed = true;
    return nullptr;
}

} // namespace

// Carries the result of one load from the background task to apply. load fills this instead of the
// view model's members, so those members are not written off the main queue.
struct VTAppointmentDetailsViewModel::Loaded {
    std::shared_ptr<VTAppointmentModel> appointment;
    // The practitioner and location were asked for (the appointment names both).
    bool readRelated = false;
    std::shared_ptr<VTPractitionerModel> practitioner;
    std::shared_ptr<VTLocationModel> location;
    // Stays false when the appointment merely lacks a practitioner or location id, since no read
    // was tried then.
    bool failed = false;
};

VTAppointmentDetailsViewModel::VTAppointmentDetailsViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
    std::shared_ptr<VTLocationServiceProtocol> locationService, std::string appointmentID)
    : appointmentService_(std::move(appointmentService)),
      practitionerService_(std::move(practitionerService)), locationService_(std::move(locationService)),
      appointmentID_(std::move(appointmentID)) {}

// The view takes both roles because a missing network is reported through the reachability
// delegate and everything else through view_.
void VTAppointmentDetailsViewModel::setView(const std::shared_ptr<VTAppointmentDetailsViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTAppointmentDetailsViewModel::fetchAppointmentDetailsData() {
    if (appointmentID_.empty())
        return;
    // Checked before the generation is raised, so a call made offline does not invalidate a load
    // that is still running.
    if (!VantraCoreServices::shared().isNetworkAvailable()) {
        if (auto delegate = reachabilityDelegate())
            delegate->noNetworkAvailable();
        return;
    }
    if (auto view = view_.lock())
        view->serviceStarted();
    // Taken before the task starts, so the number follows the order of the calls and not the order
    // in which they finish. With two quick calls numbered 1 and 2, a late load 1 finds
    // loadGeneration_ at 2 and is dropped without touching members or view.
    const auto generation = ++loadGeneration_;
    // The strong pointer keeps the view model alive until the load is over. It needs the object to
    // be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<VTAppointmentDetailsViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, generation] {
        auto loaded = load(self);
        // The generation is compared inside this callback and not right after load, so a fetch
        // started in between still counts. The lambda is mutable because loaded is moved out of
        // its own capture.
        self->applyInSession([self, generation, loaded = std::move(loaded)]() mutable {
            if (generation == self->loadGeneration_)
                self->apply(std::move(loaded));
        });
    });
}

// Works in two stages, because the practitioner and location ids are known only once the
// appointment has been read. Of self it uses just the const members (the services and the id),
// which is why it can run beside the main thread without a lock.
VTAppointmentDetailsViewModel::Loaded
VTAppointmentDetailsViewModel::load(const std::shared_ptr<VTAppointmentDetailsViewModel>& self) {
    Loaded loaded;
    loaded.appointment = logged<std::shared_ptr<VTAppointmentModel>>(
        [&] { return self->appointmentService_->fetchAppointmentDetails(self->appointmentID_); },
        loaded.failed);
    if (!loaded.appointment)
        return loaded;
    const auto practitionerId = loaded.appointment->practitionerId.get();
    const auto locationId = loaded.appointment->locationId.get();
    // One missing id is enough to skip both reads. readRelated then stays false, which makes apply
    // leave practitioner_ and location_ untouched.
    if (!practitionerId || !locationId)
        return loaded;
    loaded.readRelated = true;
    // Each task gets a flag of its own, so the two never write to the same variable at once. Both
    // flags are captured by reference, so this function must not return before both tasks have
    // finished.
    bool practitionerFailed = false, locationFailed = false;
    auto practitioner = Foundation::Task<std::shared_ptr<VTPractitionerModel>>::run(
        [self, id = *practitionerId, &practitionerFailed] {
            return logged<std::shared_ptr<VTPractitionerModel>>(
                [&] { return self->practitionerService_->fetchPractitionerWithRole(id, std::nullopt); },
                practitionerFailed);
        });
    auto location =
        Foundation::Task<std::shared_ptr<VTLocationModel>>::run([self, id = *locationId, &locationFailed] {
            return logged<std::shared_ptr<VTLocationModel>>(
                [&] { return self->locationService_->fetchLocationDetails(id); }, locationFailed);
        });
    // Waiting starts only after both tasks exist, which is what makes the reads overlap. The flags
    // may be read only after both values have arrived.
    loaded.practitioner = practitioner.value();
    loaded.location = location.value();
    // A plain assignment loses nothing: this point is reached only when the appointment was read,
    // so failed was still false.
    loaded.failed = practitionerFailed || locationFailed;
    return loaded;
}

void VTAppointmentDetailsViewModel::apply(Loaded loaded) {
    // A failed read keeps what an earlier load found.
    if (loaded.appointment) {
        appointment_ = std::move(loaded.appointment);
        // An appointment without a resource gets an empty object, for which canCancel answers
        // false.
        resource_ = appointment_->resource.get().value_or(nlohmann::json::object());
        // Once both were asked for, a null result replaces the earlier practitioner or location
        // too, so its row disappears. Only a failed appointment read leaves all the earlier data
        // in place.
        if (loaded.readRelated) {
            practitioner_ = std::move(loaded.practitioner);
            location_ = std::move(loaded.location);
        }
    }
    // Must come before serviceEnded, so that a view reading the rows in that call finds the new
    // ones. It also runs after a failed load, where it rebuilds the same rows from the data that
    // was kept.
    rows_ = buildRows();
    auto view = view_.lock();
    if (view)
        view->serviceEnded();
    if (view && loaded.failed)
        view->showServiceError();
}

bool VTAppointmentDetailsViewModel::canCancel() const {
    if (!appointment_ || !resource_.is_object())
        return false;
    const auto type = resource_.find("resourceType");
    const auto id = resource_.find("id");
    // The end() checks come first in each pair because a missing key has nothing to dereference.
    // The comparison is by JSON type as well as value, so a numeric id 12 does not match the text
    // "12".
    return type != resource_.end() && *type == "Appointment" && id != resource_.end() &&
           *id == appointmentID_;
}

std::optional<std::string> VTAppointmentDetailsViewModel::serviceType() const {
    if (!appointment_)
        return std::nullopt;
    if (auto type = appointment_->serviceType.get())
        return Foundation::String::capitalized(*type);
    return std::nullopt;
}

std::optional<std::string> VTAppointmentDetailsViewModel::dateTime() const {
    if (!appointment_)
        return std::nullopt;
    const auto start = appointment_->startDate.get();
    if (!start)
        return std::nullopt;
    const auto day = dateText(*start, DateTimeFormats::format2);
    const auto time = dateText(*start, DateTimeFormats::format7);
    // One missing half drops the whole text, so the header never shows a dangling " at ".
    if (day.empty() || time.empty())
        return std::nullopt;
    return day + " at " + time;
}

// The order of the pushes is the order on screen, and a row without data is left out, not shown
// empty. With only a location address and notes, index 0 is the location and index 1 the notes, so
// code outside must not assume fixed positions.
std::vector<VTAppointmentDetailsRow> VTAppointmentDetailsViewModel::buildRows() const {
    std::vector<VTAppointmentDetailsRow> rows;
    if (!appointment_)
        return rows;
    if (!getProviderInfo().empty())
        rows.push_back(VTAppointmentDetailsRow::provider);
    if (!getLocationInfo().empty())
        rows.push_back(VTAppointmentDetailsRow::location);
    // A phone number or opening hours alone is enough, so dataForRowAt has to cope with either one
    // missing.
    if ((location_ && location_->telecom.get()) || getContactInfo())
        rows.push_back(VTAppointmentDetailsRow::contact);
    if (const auto notes = appointment_->notes.get(); notes && !notes->empty())
        rows.push_back(VTAppointmentDetailsRow::notes);
    return rows;
}

std::string VTAppointmentDetailsViewModel::getProviderInfo() const {
    std::string text;
    if (!practitioner_)
        return text;
    if (auto name = practitioner_->name.get())
        text += Foundation::String::capitalized(*name);
    // The code is appended as stored and only the name is capitalized: "jane doe" with "MD" gives
    // "Jane Doe, MD".
    if (auto code = practitioner_->qualificationCode.get())
        text += ", " + *code;
    return text;
}

// An empty text stands for no location as well, and buildRows leaves the row out on that.
std::string VTAppointmentDetailsViewModel::getLocationInfo() const {
    return location_ ? location_->formattedAddress() : std::string();
}

std::optional<std::string> VTAppointmentDetailsViewModel::getContactInfo() const {
    if (!location_)
        return std::nullopt;
    const auto hours = location_->hoursOfOperation.get();
    // Only the first entry is used. The emptiness test must come first, since front() on an empty
    // vector is undefined.
    if (hours.empty() || !hours.front())
        return std::nullopt;
    const auto& entry = *hours.front();
    const auto opening = hoursText(entry.openingTime.get());
    const auto closing = hoursText(entry.closingTime.get());

    const auto stored = entry.daysOfWeek.get().value_or(std::vector<std::string>{});
    std::vector<VTDaysOfWeek> days;
    for (const auto& text : stored)
        if (auto day = dayOfWeek(text))
            days.push_back(*day);
    bool consecutive = true;
    // Each day must be exactly one above the day before it. "mon, tue, wed" is 0, 1, 2 and counts
    // as a run; "mon, wed" is 0, 2 and does not; neither does "sat, sun, mon", because 6 is
    // followed by 0.
    for (std::size_t i = 1; i < days.size(); ++i)
        consecutive = consecutive && static_cast<int>(days[i]) == static_cast<int>(days[i - 1]) + 1;
    std::string daysText;
    // A single day passes the loop without any comparison, so the size test is what prevents "mon
    // - mon".
    if (consecutive && days.size() > 1) {
        daysText = std::string(rawValue(days.front())) + " - " + std::string(rawValue(days.back()));
    } else {
        // Lists the stored texts and not the parsed days, so names that dayOfWeek does not know
        // still appear.
        for (const auto& text : stored)
            daysText += (daysText.empty() ? "" : ", ") + text;
    }
    // The days are not shown without both times. With "mon" to "wed", 09:00:00 and 17:00:00, the
    // text after the localized prefix is "Mon - Wed", a line break, then "9:00 am - 5:00 pm".
    if (!opening || !closing)
        return std::nullopt;
    return localized(VTAppointmentDetailsConstant::operatingHours) +
           Foundation::String::capitalized(daysText) + "\n" + *opening + " - " + *closing;
}

std::optional<Foundation::URL> VTAppointmentDetailsViewModel::getDirectionURL() const {
    // An "&" of its own before the destination's, so the link reads "&&daddr=".
    return directionsURL(location_.get(), "&");
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTAppointmentDetailsViewModel::dataForRowAt(const Foundation::IndexPath& indexPath) const {
    // A negative row turns into a very large unsigned number, so the single upper bound check
    // below rejects it too.
    const auto index = static_cast<std::size_t>(indexPath.row());
    if (index >= rows_.size() || !appointment_)
        return nullptr;
    auto row = std::make_shared<VTRowIconCarrotViewData>();
    row->setRowViewType(VTRowViewType::icon());
    switch (rows_[index]) {
    case VTAppointmentDetailsRow::provider:
        if (!practitioner_)
            return nullptr;
        row->setTitle(localized(VTAppointmentDetailsConstant::provider));
        row->setSubtitle(getProviderInfo());
        row->setImageURLString(practitioner_->profileImageURL.get());
        return row;
    case VTAppointmentDetailsRow::location:
        if (!location_)
            return nullptr;
        row->setTitle(localized(VTAppointmentDetailsConstant::location));
        row->setSubtitle(getLocationInfo());
        row->setInfo(localized(VTAppointmentDetailsConstant::getDirections));
        row->setImage(
            image(VTAppointmentDetailsImageAssets::reviewLocation)->withTintColor(VantraColor::primary()));
        row->setInfoColor(VantraColor::primary());
        row->setInfoTypography(VantraTypography::buttonText());
        row->setSubtitleCustomSpace(Spacing::Vertical::mediumSmall);
        return row;
    case VTAppointmentDetailsRow::contact: {
        if (!location_)
            return nullptr;
        const auto phone = location_->telecom.get();
        row->setTitle(localized(VTAppointmentDetailsConstant::contact));
        // Without a phone number the subtitle stays unset and the row shows the opening hours
        // alone.
        row->setSubtitle(phone ? std::optional(toPhoneNumber(*phone)) : std::nullopt);
        row->setInfo(getContactInfo());
        row->setImage(image(VTAppointmentDetailsImageAssets::phone)->withTintColor(VantraColor::primary()));
        row->setSubtitleColor(VantraColor::primary());
        row->setTitleCustomSpace(Spacing::Vertical::small);
        row->setSubtitleCustomSpace(Spacing::Vertical::small);
        return row;
    }
    case VTAppointmentDetailsRow::notes:
        return getNotesData(*appointment_);
    }
    return nullptr;
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTAppointmentDetailsViewModel::getNotesData(const VTAppointmentModel& appointment) const {
    auto row = std::make_shared<VTRowIconCarrotViewData>();
    row->setRowViewType(VTRowViewType::icon());
    row->setTitle(localized(VTAppointmentDetailsConstant::notes));
    row->setSubtitle(appointment.notes.get());
    // The label names what the next tap will do, so expanded notes offer "show less".
    row->setInfo(localized(isNotesExpanded_ ? VTAppointmentDetailsConstant::showLess
                                            : VTAppointmentDetailsConstant::showMore));
    row->setImage(image(VTAppointmentDetailsImageAssets::notes)->withTintColor(VantraColor::primary()));
    // The line limit comes from spacing constants cast to int, so changing those constants also
    // changes how much of the notes is shown.
    row->setNumberOfLines(static_cast<int>(isNotesExpanded_ ? Spacing::Horizontal::none
                                                            : Spacing::Horizontal::extraExtraSmall));
    row->setInfoColor(VantraColor::primary());
    return row;
}

void VTAppointmentDetailsViewModel::didSelectAt(const Foundation::IndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    if (index >= rows_.size())
        return;
    auto view = view_.lock();
    switch (rows_[index]) {
    case VTAppointmentDetailsRow::provider:
        return;
    case VTAppointmentDetailsRow::location:
        // Nothing happens when no link can be built, although the row itself is still shown.
        if (auto url = getDirectionURL(); url && view)
            view->navigateToGetDirectionsFor(*url);
        return;
    case VTAppointmentDetailsRow::contact:
        if (auto phone = location_ ? location_->telecom.get() : std::nullopt; phone && view)
            view->navigateToMakeCallFor(*phone);
        return;
    case VTAppointmentDetailsRow::notes:
        // The row set stays the same here; serviceEnded is reused as the signal to read the rows
        // again with the new state. apply does not reset the flag, so expanded notes stay expanded
        // after a reload.
        isNotesExpanded_ = !isNotesExpanded_;
        rows_ = buildRows();
        if (view)
            view->serviceEnded();
        return;
    }
}

void VTAppointmentDetailsViewModel::tapOnAddToCalendar() {
    if (!appointment_)
        return;
    // The permission prompt can stay open for a long time, so the callback must not keep a closed
    // screen's view model alive.
    std::weak_ptr<VTAppointmentDetailsViewModel> weak =
        std::static_pointer_cast<VTAppointmentDetailsViewModel>(shared_from_this());
    VTEventCalendarManager::shared().fetchCalendarRequestPermission(
        [weak](bool granted, const std::optional<EventKit::Error>& error) {
            if (!granted || error)
                return;
            // The permission answer may arrive on another queue, while the members are to be read
            // on the main one.
            Foundation::DispatchQueue::main().async([weak] {
                auto self = weak.lock();
                if (!self || !self->appointment_)
                    return;
                const auto& appointment = *self->appointment_;
                // Read once and used for both fallbacks, so an appointment with neither date gives
                // an event whose start equals its end.
                const auto now = Foundation::Date::now();
                // The event goes into the shared manager before the view is asked to open the
                // editor. The service type is passed as stored, not capitalized as serviceType()
                // gives it.
                VTEventCalendarManager::shared().setNewEvent(VTNewEvent(
                    appointment.serviceType.get().value_or(""), appointment.startDate.get().value_or(now),
                    appointment.endDate.get().value_or(now), appointment.locationName.get().value_or("")));
                if (auto view = self->view_.lock())
                    view->navigateToEventEditVC();
            });
        });
}

} // namespace VantraCore
