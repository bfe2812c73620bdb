/*
 * Views the response bytes as JSON text, decodes them into one FHIR resource or a Bundle, and
 * hands each resource to the toVTModel overload for its type. Small templates hold that path, so
 * most operations only pick the resource type and the single or list form. Two operations do more:
 * they take two resource types out of one decoded Bundle and join the resulting models by
 * practitioner id.
 */
#include "VantraCore/Models/Converter/VTModelConverter.h"

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/Practitioner.h"
#include "FHIR/R4/PractitionerRole.h"
#include "FHIR/R4/ServiceRequest.h"

#include <string_view>

namespace VantraCore {

namespace {

// The view borrows the bytes, so it must not outlive `data`. It carries the length, so the bytes
// need no terminating zero.
std::string_view text(const Foundation::Data& data) {
    return {reinterpret_cast<const char*>(data.data()), data.count()};
}

template <class Resource> std::shared_ptr<Resource> decode(const Foundation::Data& data) {
    return FHIR::JSONDecoder().decode<Resource>(text(data));
}

template <ToVTModelConvertible Resource>
VTModelType<Resource> convertOne(const Foundation::Data& data, FHIRServiceType service) {
    // The decoded resource is a temporary that lives until the end of this statement, long enough
    // for toVTModel to read it by reference. The dereference relies on the decoder throwing for
    // bad data instead of returning null.
    return toVTModel(*decode<Resource>(data), service);
}

// Takes a decoded Bundle rather than bytes, so that the joins below can draw several resource
// types from one decode. Models keep the order in which `resources` yields them; no matching entry
// gives an empty list.
template <ToVTModelConvertible Resource>
std::vector<VTModelType<Resource>> convertEntries(const FHIR::R4::Bundle& bundle, FHIRServiceType service) {
    std::vector<VTModelType<Resource>> models;
    for (const auto& resource : bundle.resources<Resource>())
        models.push_back(toVTModel(*resource, service));
    return models;
}

template <ToVTModelConvertible Resource>
std::vector<VTModelType<Resource>> convertList(const Foundation::Data& data, FHIRServiceType service) {
    return convertEntries<Resource>(*decode<FHIR::R4::Bundle>(data), service);
}

// Joins never pair two absent ids.
bool sameId(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two empty optionals compare equal, so `a` has to be tested first. "pr7" matches "pr7", while
    // nothing against nothing is false.
    return a && a == b;
}

} // namespace

VTPatientModel VTModelConverter::convertToVTPatientModel(const Foundation::Data& data,
                                                         FHIRServiceType service) const {
    return convertOne<FHIR::R4::Patient>(data, service);
}

std::vector<VTPatientModel> VTModelConverter::convertToVTPatientModelList(const Foundation::Data& data,
                                                                          FHIRServiceType service) const {
    return convertList<FHIR::R4::Patient>(data, service);
}

std::vector<std::shared_ptr<VTPractitionerModel>>
VTModelConverter::convertToVTCareTeamModelList(const Foundation::Data& data, FHIRServiceType service) const {
    return convertList<FHIR::R4::Practitioner>(data, service);
}

std::vector<std::shared_ptr<VTLocationModel>>
VTModelConverter::convertToVTLocationListModel(const Foundation::Data& data, FHIRServiceType service) const {
    return convertList<FHIR::R4::Location>(data, service);
}

std::shared_ptr<VTLocationModel> VTModelConverter::convertToVTLocationModel(const Foundation::Data& data,
                                                                            FHIRServiceType service) const {
    return convertOne<FHIR::R4::Location>(data, service);
}

std::vector<std::shared_ptr<VTAppointmentModel>>
VTModelConverter::convertToVTAppointmentListModel(const Foundation::Data& data,
                                                  FHIRServiceType service) const {
    const auto bundle = decode<FHIR::R4::Bundle>(data);
    auto appointments = convertEntries<FHIR::R4::Appointment>(*bundle, service);
    const auto practitioners = convertEntries<FHIR::R4::Practitioner>(*bundle, service);
    // With practitioners pr7 and pr9, an appointment naming pr9 gets the second, and one naming
    // pr4 or nobody stays in the list without a join. The list is const but its elements are
    // shared pointers, so the models can still be changed in place.
    for (const auto& appointment : appointments) {
        const auto practitionerId = appointment->practitionerId.get();
        for (const auto& practitioner : practitioners) {
            if (sameId(practitionerId, practitioner->id)) {
                // Appointments naming the same id are handed the same practitioner object, not
                // separate conversions of it.
                appointment->practitioner = practitioner;
                break;
            }
        }
    }
    return appointments;
}

// Reads a lone Appointment, so no included Practitioner is at hand and no join takes place, unlike
// in the list form.
std::shared_ptr<VTAppointmentModel>
VTModelConverter::convertToVTAppointmentModel(const Foundation::Data& data, FHIRServiceType service) const {
    return convertOne<FHIR::R4::Appointment>(data, service);
}

std::vector<std::shared_ptr<VTPractitionerModel>>
VTModelConverter::convertToVTPractitionerListModel(const Foundation::Data& data,
                                                   FHIRServiceType service) const {
    return convertList<FHIR::R4::Practitioner>(data, service);
}

std::shared_ptr<VTPractitionerModel>
VTModelConverter::convertToVTPractitionerModel(const Foundation::Data& data, FHIRServiceType service) const {
    return convertOne<FHIR::R4::Practitioner>(data, service);
}

// Despite the singular name this reads a Bundle and returns one model per PractitionerRole entry.
std::vector<std::shared_ptr<VTPractitionerRoleModel>>
VTModelConverter::convertToVTPractitionerRoleModel(const Foundation::Data& data,
                                                   FHIRServiceType service) const {
    return convertList<FHIR::R4::PractitionerRole>(data, service);
}

std::vector<std::shared_ptr<VTServiceRequestModel>>
VTModelConverter::convertToVTServiceRequestListModel(const Foundation::Data& data,
                                                     FHIRServiceType service) const {
    return convertList<FHIR::R4::ServiceRequest>(data, service);
}

std::vector<std::shared_ptr<VTPractitionerModel>>
VTModelConverter::convertToPractitionerWithRole(const Foundation::Data& data, FHIRServiceType service) const {
    const auto bundle = decode<FHIR::R4::Bundle>(data);
    const auto roles = convertEntries<FHIR::R4::PractitionerRole>(*bundle, service);
    auto practitioners = convertEntries<FHIR::R4::Practitioner>(*bundle, service);
    for (const auto& practitioner : practitioners) {
        const auto id = practitioner->id.get();
        // For roles naming pr7, pr9 and pr7 in that order, practitioner pr7 receives only the
        // first. `practitionerRole` could take more, so it is the break that limits it to one.
        for (const auto& role : roles) {
            if (sameId(role->practitionerID, id)) {
                practitioner->practitionerRole.add(role);
                break;
            }
        }
    }
    return practitioners;
}

} // namespace VantraCore
