#pragma once
// Turns the servers' FHIR R4 answers (one resource, or a searchset Bundle) into app models.
// The server adapters inherit it and call one operation per request. Every operation decodes
// the bytes afresh and keeps no state; data that is not the expected resource throws the
// FHIR::Error of the decoder, and nothing is converted then. Entries of other types are skipped.

#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"

#include "Foundation/Data.h"

#include <memory>
#include <vector>

namespace VantraCore {

class VTAppointmentModel;
class VTLocationModel;
class VTPractitionerModel;
class VTPractitionerRoleModel;
class VTServiceRequestModel;
struct VTPatientModel;

class VTModelConverter {
public:
    virtual ~VTModelConverter() = default;

    VTPatientModel convertToVTPatientModel(const Foundation::Data& data, FHIRServiceType service) const;
    std::vector<VTPatientModel> convertToVTPatientModelList(const Foundation::Data& data,
                                                            FHIRServiceType service) const;
    // The Practitioner entries of a care-team search; the care teams themselves are dropped.
    std::vector<std::shared_ptr<VTPractitionerModel>>
    convertToVTCareTeamModelList(const Foundation::Data& data, FHIRServiceType service) const;
    std::vector<std::shared_ptr<VTLocationModel>> convertToVTLocationListModel(const Foundation::Data& data,
                                                                               FHIRServiceType service) const;
    std::shared_ptr<VTLocationModel> convertToVTLocationModel(const Foundation::Data& data,
                                                              FHIRServiceType service) const;
    // The appointments, each with the first included Practitioner whose id its practitioner
    // participant names; an appointment without a practitioner id gets none.
    std::vector<std::shared_ptr<VTAppointmentModel>>
    convertToVTAppointmentListModel(const Foundation::Data& data, FHIRServiceType service) const;
    std::shared_ptr<VTAppointmentModel> convertToVTAppointmentModel(const Foundation::Data& data,
                                                                    FHIRServiceType service) const;
    std::vector<std::shared_ptr<VTPractitionerModel>>
    convertToVTPractitionerListModel(const Foundation::Data& data, FHIRServiceType service) const;
    std::shared_ptr<VTPractitionerModel> convertToVTPractitionerModel(const Foundation::Data& data,
                                                                      FHIRServiceType service) const;
    std::vector<std::shared_ptr<VTPractitionerRoleModel>>
    convertToVTPractitionerRoleModel(const Foundation::Data& data, FHIRServiceType service) const;
    std::vector<std::shared_ptr<VTServiceRequestModel>>
    convertToVTServiceRequestListModel(const Foundation::Data& data, FHIRServiceType service) const;
    // The practitioners in entry order, each with the first role that names its id; roles of
    // practitioners not in the Bundle, and roles without a practitioner id, are dropped.
    std::vector<std::shared_ptr<VTPractitionerModel>>
    convertToPractitionerWithRole(const Foundation::Data& data, FHIRServiceType service) const;
};

} // namespace VantraCore
