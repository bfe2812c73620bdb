/*
 * Turns each server operation into an endpoint and hands it to an inherited helper that fixes the
 * form of the result: fetchConverted for the app's own appointment models, fetchResource for the
 * plain R4 appointment that booking and cancelling return. The coded lists go through loadJSONList
 * instead, and only the visit reasons are worked on further here, filtered by speciality code. The
 * class adds no fields of its own, and no method here relies on another having run first.
 */
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/CodedList/VTJSONList.h"
#include "VantraCore/Models/Speciality/VTSpecialityModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

#include "FHIR/R4/Appointment.h"

#include <algorithm>

namespace VantraCore {

namespace {

using AppointmentModels = std::vector<std::shared_ptr<VTAppointmentModel>>;

bool chosen(const VTSpecialityModel& speciality, const std::vector<std::string>& codes) {
    return std::find(codes.begin(), codes.end(), speciality.code) != codes.end();
}

} // namespace

VTAppointmentServiceProtocol::AppointmentList
VTAppointmentService::fetchAppointmentList(const VTAppointmentListPayload& payload) {
    return fetchConverted<AppointmentModels>(Endpoints::appointmentList(payload));
}

std::shared_ptr<VTAppointmentModel>
VTAppointmentService::fetchAppointmentDetails(const std::string& appointmentID) {
    // An empty optional is folded into nullptr, so the caller tests one pointer instead of an
    // optional around a pointer.
    return fetchConverted<std::shared_ptr<VTAppointmentModel>>(Endpoints::appointmentDetails(appointmentID))
        .value_or(nullptr);
}

std::vector<VTAppointmentTypeModel> VTAppointmentService::fetchAppointmentTypeList() {
    return loadJSONList<VTAppointmentTypeModel>(VTJSONListFile::appointmentTypeList);
}

std::vector<VTReasonForVisitModel> VTAppointmentService::fetchReasonForVisitList(
    const std::optional<std::vector<std::string>>& practitionerSpecialityCodes) {
    const auto specialities = loadJSONList<VTSpecialityModel>(VTJSONListFile::reasonsForVisit);
    // Settled over the whole list before any reason is gathered, since one match anywhere turns
    // the filter on for every speciality. With specialities A and B, the codes {"B"} give B's
    // reasons alone, while {"X"} matches neither, leaves this false and gives the reasons of both.
    const bool filtered = practitionerSpecialityCodes && !practitionerSpecialityCodes->empty() &&
                          std::any_of(specialities.begin(), specialities.end(), [&](const auto& speciality) {
                              return chosen(speciality, *practitionerSpecialityCodes);
                          });
    std::vector<VTReasonForVisitModel> reasons;
    for (const auto& speciality : specialities) {
        // `filtered` is true only when codes were given, so the short circuit keeps the optional
        // from being dereferenced while empty.
        if (filtered && !chosen(speciality, *practitionerSpecialityCodes))
            continue;
        // A speciality without a reason list adds nothing, yet its code still counts as a match
        // above, so a filtered result can be empty.
        if (speciality.reasonsForVisit)
            reasons.insert(reasons.end(), speciality.reasonsForVisit->begin(),
                           speciality.reasonsForVisit->end());
    }
    return reasons;
}

VTAppointmentServiceProtocol::AppointmentList
VTAppointmentService::fetchAppointmentSlots(const VTFindSlotPayloadModel& findSlotPayload) {
    return fetchConverted<AppointmentModels>(Endpoints::findAppointmentSlots(findSlotPayload));
}

std::shared_ptr<FHIR::R4::Appointment>
VTAppointmentService::createAppointment(const VTBookAppointmentTransaction& bookAppointmentPayLoad) {
    return fetchResource<FHIR::R4::Appointment>(Endpoints::bookAppointment(bookAppointmentPayLoad));
}

std::vector<VTReasonForCancelModel> VTAppointmentService::fetchReasonForCancelList() {
    return loadJSONList<VTReasonForCancelModel>(VTJSONListFile::reasonsForCancel);
}

std::shared_ptr<FHIR::R4::Appointment>
VTAppointmentService::cancelAppointment(const std::string& appointmentID,
                                        const nlohmann::json& cancelAppointmentPayload) {
    return fetchResource<FHIR::R4::Appointment>(
        Endpoints::cancelAppointment(appointmentID, cancelAppointmentPayload));
}

} // namespace VantraCore
