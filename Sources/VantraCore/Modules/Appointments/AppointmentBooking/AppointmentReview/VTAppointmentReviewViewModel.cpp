#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewViewModel.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "FHIR/JSONDecoder.h"
#include "FHIR/R4/Appointment.h"
#include "Foundation/Calendar.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "HTTPClient/Error.h"
#include "UIKit/UIImage.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewAssets.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTCommentsViewBehaviour.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Extensions/NotificationNames.h"

#include <exception>

namespace VantraCore {

namespace {

constexpr const char* notePlaceholder = "Add notes to share with your care team ahead of your visit";

std::string formatted(Foundation::Date date, DateTimeFormats format) {
    return DateCalendar::toString(date, DateCalendar::DateFormatType::custom(std::string(rawValue(format))),
                                  std::nullopt);
}

std::shared_ptr<UIKit::UIImage> icon(VTAppointmentReviewAssets asset) {
    return image(asset)->withTintColor(VantraColor::primary());
}

} // namespace

VTAppointmentReviewViewModel::VTAppointmentReviewViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    VTBookAppointmentTransaction transaction)
    : appointmentService_(std::move(appointmentService)), transaction_(std::move(transaction)) {}

void VTAppointmentReviewViewModel::setView(const std::shared_ptr<VTCommentsViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

std::string VTAppointmentReviewViewModel::appointmentId() const {
    return appointment_ ? appointment_->id.valueOr("") : "";
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTAppointmentReviewViewModel::rowDataFor(VTCommentsCellType type) const {
    using Row = VTRowIconCarrotViewData;
    switch (type) {
    case VTCommentsCellType::practitioner: {
        std::optional<std::string> subtitle, photo;
        if (const auto& practitioner = transaction_.practitionerData) {
            subtitle = practitioner->name.get();
            if (subtitle)
                if (auto qualification = practitioner->qualificationCode.get())
                    *subtitle += ", " + *qualification;
            photo = practitioner->profileImageURL.get();
        }
        return std::make_shared<Row>(localized(VTAppointmentReviewConstants::provider), subtitle,
                                     std::nullopt, nullptr, photo, VTRowViewType::icon());
    }
    case VTCommentsCellType::reason:
        return std::make_shared<Row>(
            localized(VTAppointmentReviewConstants::reasonForVisit),
            transaction_.reason ? std::optional(transaction_.reason->display) : std::nullopt, std::nullopt,
            icon(VTAppointmentReviewAssets::reason), std::nullopt, VTRowViewType::icon());
    case VTCommentsCellType::location:
        return std::make_shared<Row>(
            localized(VTAppointmentReviewConstants::location),
            transaction_.selectedLocationData ? transaction_.selectedLocationData->formattedAddress() : "",
            std::nullopt, icon(VTAppointmentReviewAssets::reviewLocation), std::nullopt,
            VTRowViewType::icon());
    case VTCommentsCellType::dateTime: {
        auto row = std::make_shared<Row>(
            localized(VTAppointmentReviewConstants::dateTime),
            getDateString(transaction_.slotData ? transaction_.slotData->startDate.get() : std::nullopt),
            std::nullopt, icon(VTAppointmentReviewAssets::dateTime), std::nullopt,
            VTRowViewType::iconLink(localized(VTAppointmentReviewConstants::edit)));
        row->setRightStackViewAlignment(UIKit::UIStackView::Alignment::top);
        return row;
    }
    case VTCommentsCellType::notes: {
        auto row = std::make_shared<Row>(
            localized(VTAppointmentReviewConstants::notes), note().value_or(notePlaceholder), std::nullopt,
            icon(VTAppointmentReviewAssets::notes), std::nullopt, VTRowViewType::iconCarrot(), 2);
        row->setRightStackViewAlignment(UIKit::UIStackView::Alignment::top);
        return row;
    }
    }
    return nullptr;
}

std::string VTAppointmentReviewViewModel::getDateString(const std::optional<Foundation::Date>& date) {
    if (!date)
        return "";
    return formatted(*date, DateTimeFormats::format2) + getDateSuffix(*date) + "\n" +
           formatted(*date, DateTimeFormats::format7);
}

std::string VTAppointmentReviewViewModel::getTimeLimit() {
    const auto limit = Foundation::Calendar::current().date(Foundation::Calendar::Component::minute, 15,
                                                            Foundation::Date::now());
    return limit ? formatted(*limit, DateTimeFormats::format7) : "";
}

std::string VTAppointmentReviewViewModel::getSubtitleText() const {
    return localized(VTAppointmentReviewConstants::timeReserved) + " " + getTimeLimit() + ". " +
           localized(VTAppointmentReviewConstants::pleaseComplete);
}

namespace {

// A conflict means someone else booked the slot first: the schedule stops offering it.
void announceTakenSlot(const std::exception& error, const VTBookAppointmentTransaction& record) {
    const auto* refused = dynamic_cast<const HTTPClient::Error*>(&error);
    const auto slotId = record.slotData ? record.slotData->slotId.get() : std::nullopt;
    if (!refused || refused->responseCode() != 409 || !slotId)
        return;
    Foundation::NotificationCenter::defaultCenter().post(appointmentSlotTaken, nullptr,
                                                         {{slotTakenIdKey, *slotId}});
}

// The server answered the booking with an error status: nothing was booked.
bool refusedByServer(const std::exception& error) {
    const auto* failure = dynamic_cast<const HTTPClient::Error*>(&error);
    return failure && failure->responseCode().value_or(0) >= 400;
}

bool namesSlot(const nlohmann::json& resource, const std::string& slotId) {
    const auto slots = resource.find("slot");
    if (slots == resource.end() || !slots->is_array())
        return false;
    for (const auto& slot : *slots)
        if (slot.is_object() && slot.value("reference", "") == "Slot/" + slotId)
            return true;
    return false;
}

// After an answer that could not be read (the booking may have been made all the same): the
// patient's booked appointment of the record's slot, read back from the appointment list; none
// when it is not there or cannot be read. Blocks its worker thread.
std::shared_ptr<FHIR::R4::Appointment> findBooking(VTAppointmentServiceProtocol& service,
                                                   const VTBookAppointmentTransaction& record) {
    const auto slotId = record.slotData ? record.slotData->slotId.get() : std::nullopt;
    const auto start = record.slotData ? record.slotData->startDate.get() : std::nullopt;
    if (!record.patientID || !slotId || !start)
        return nullptr;
    // The booking starts at the slot's start: it is among the patient's appointments from then
    // on, as many as the appointments tab reads.
    constexpr std::int64_t count = 100;
    try {
        const auto list = service.fetchAppointmentList(
            {*record.patientID, count, "ge", VTAppointmentListPayload::dateTimeText(*start)});
        for (const auto& appointment :
             list.value_or(VTAppointmentServiceProtocol::AppointmentList::value_type{})) {
            const auto resource = appointment ? appointment->resource.get() : std::nullopt;
            if (resource && resource->value("status", "") == "booked" && namesSlot(*resource, *slotId))
                return FHIR::JSONDecoder().decode<FHIR::R4::Appointment>(resource->dump());
        }
    } catch (const std::exception& error) {
        Foundation::debugPrint({error.what()});
    }
    return nullptr;
}

} // namespace

void VTAppointmentReviewViewModel::bookAppointment() {
    if (isBooking_)
        return;
    isBooking_ = true;
    if (auto screen = view())
        screen->serviceStarted();
    std::weak_ptr<VTAppointmentReviewViewModel> weakSelf =
        std::static_pointer_cast<VTAppointmentReviewViewModel>(shared_from_this());
    Foundation::Task<>::detached([weakSelf, service = appointmentService_, record = transaction_] {
        std::shared_ptr<FHIR::R4::Appointment> booked;
        bool refused = false;
        try {
            booked = service->createAppointment(record);
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
            announceTakenSlot(error, record);
            refused = refusedByServer(error);
        }
        // Without a readable answer the server may have booked it all the same: the appointment
        // list says, before the patient is told anything.
        if (!booked && !refused)
            booked = findBooking(*service, record);
        Foundation::DispatchQueue::main().async([weakSelf, booked = std::move(booked)]() mutable {
            if (auto self = weakSelf.lock())
                self->bookingEnded(std::move(booked));
        });
    });
}

void VTAppointmentReviewViewModel::bookingEnded(std::shared_ptr<FHIR::R4::Appointment> appointment) {
    appointment_ = std::move(appointment);
    isBooking_ = false;
    if (auto screen = view())
        screen->serviceEnded();
}

void VTAppointmentReviewViewModel::update(const std::optional<std::string>& note) {
    if (!note)
        return;
    transaction_.appointmentNotes = note;
    if (auto screen = view())
        screen->reloadUI();
}

} // namespace VantraCore
