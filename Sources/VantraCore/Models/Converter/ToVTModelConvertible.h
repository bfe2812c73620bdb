#pragma once
// The mapping of each FHIR R4 resource the app reads to its app model. Mappings never fail: an
// absent element leaves its property unset. `service` names the server the resource came from;
// only the patient's mapping depends on it.

#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"

#include <memory>
#include <utility>

namespace FHIR::R4 {
class Appointment;
class Location;
class Patient;
class Practitioner;
class PractitionerRole;
class ServiceRequest;
} // namespace FHIR::R4

namespace VantraCore {

class VTAppointmentModel;
class VTLocationModel;
class VTPractitionerModel;
class VTPractitionerRoleModel;
class VTServiceRequestModel;
struct VTPatientModel;

std::shared_ptr<VTAppointmentModel> toVTModel(const FHIR::R4::Appointment& resource, FHIRServiceType service);
std::shared_ptr<VTLocationModel> toVTModel(const FHIR::R4::Location& resource, FHIRServiceType service);
VTPatientModel toVTModel(const FHIR::R4::Patient& resource, FHIRServiceType service);
std::shared_ptr<VTPractitionerModel> toVTModel(const FHIR::R4::Practitioner& resource,
                                               FHIRServiceType service);
std::shared_ptr<VTPractitionerRoleModel> toVTModel(const FHIR::R4::PractitionerRole& resource,
                                                   FHIRServiceType service);
std::shared_ptr<VTServiceRequestModel> toVTModel(const FHIR::R4::ServiceRequest& resource,
                                                 FHIRServiceType service);

template <class Resource>
concept ToVTModelConvertible = requires(const Resource& resource, FHIRServiceType service) {
    toVTModel(resource, service);
};

// The app model type a resource maps to.
template <ToVTModelConvertible Resource>
using VTModelType = decltype(toVTModel(std::declval<const Resource&>(), FHIRServiceType::HAPI));

} // namespace VantraCore
