// The mapping of an R4 PractitionerRole; the converter and the services attach it to its
// practitioner by `practitionerID`.

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/CoreData/VTCoding.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/PractitionerRole/PractitionerRoleValues.h"
#include "VantraCore/Models/PractitionerRole/VTAffiliationModel.h"
#include "VantraCore/Models/PractitionerRole/VTLocationReferenceModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"

#include "FHIR/R4/PractitionerRole.h"

namespace VantraCore {

namespace {

using FHIR::R4::PractitionerRole;

// Fills the specialities, organisation, phone number, appointment status and practitioner id.
// Fields that are absent from the resource do not stop the mapping: an empty specialty list adds
// nothing, and the optional references are tested before they are read.
void setPractitionerModelValues(const PractitionerRole& resource,
                                VTPractitionerRoleModel& practitionerRoleModel) {
    for (const auto& specialty : resource.specialty) {
        // A concept is added for each specialty even when it has no coding, so a specialty given
        // only as text is kept with an empty codings list.
        auto codeableConcept = VTCodableConcept::make();
        codeableConcept->text = FHIRValues::displayText(specialty.text);
        for (const auto& coding : specialty.coding) {
            auto codingModel = VTCoding::make();
            codingModel->code = coding.code.value;
            codingModel->display = FHIRValues::displayText(coding.display);
            codingModel->system = coding.system.value;
            codeableConcept->codings.add(codingModel);
        }
        practitionerRoleModel.specialities.add(codeableConcept);
    }
    // Only the display of the organisation reference is used. A role without an organisation, or
    // one whose reference has no display text, gives no name here, as the reference itself is not
    // followed.
    practitionerRoleModel.organization =
        resource.organization ? FHIRValues::displayText(resource.organization->display) : std::nullopt;
    practitionerRoleModel.phoneNumber = FHIRValues::phoneNumber(resource.telecom, {"work"});
    // The new-patients status is the role's first extension, whatever its url.
    if (!resource.extension.empty())
        if (const auto* status = resource.extension.front().value.codeableConcept())
            practitionerRoleModel.appointmentStatus = FHIRValues::displayText(status->text);
    // A role without a practitioner id attaches to no practitioner.
    if (resource.practitioner)
        practitionerRoleModel.practitionerID =
            FHIRValues::referencedId(resource.practitioner->reference, "Practitioner", true);
}

void setAvailableTimeValues(const PractitionerRole& resource,
                            VTPractitionerRoleModel& practitionerRoleModel) {
    for (const auto& available : resource.availableTime)
        practitionerRoleModel.availableTime.add(
            FHIRValues::hoursOfOperation(available.availableStartTime, available.availableEndTime,
                                         available.allDay, available.daysOfWeek));
}

// The reference string is stored as it comes, type prefix included ("Location/loc-02"), unlike
// practitionerID, which goes through referencedId. Code that needs the bare location id has to
// take it out of this string.
void setLocationValues(const PractitionerRole& resource, VTPractitionerRoleModel& practitionerRoleModel) {
    for (const auto& location : resource.location) {
        auto reference = VTLocationReferenceModel::make();
        reference->display = FHIRValues::displayText(location.display);
        reference->reference = location.reference.value;
        practitionerRoleModel.locations.add(reference);
    }
}

// Builds one affiliation from one coding. The system and code are copied raw, while the display
// passes through displayText like the other shown texts of the role.
std::shared_ptr<VTAffiliationModel> createAffiliationModel(const FHIR::Coding& codeRef) {
    auto affiliation = VTAffiliationModel::make();
    affiliation->system = codeRef.system.value;
    affiliation->code = codeRef.code.value;
    affiliation->display = FHIRValues::displayText(codeRef.display);
    return affiliation;
}

// Sorts the affiliation extensions by the name in their url, so their position does not matter.
// The first extension, already read for the appointment status, is looked at again here and is
// skipped unless its name is an affiliation name. An extension that repeats a name adds to the
// same list.
void setPractitionersRoleExtensionValues(const PractitionerRole& resource,
                                         VTPractitionerRoleModel& practitionerRoleModel) {
    for (const auto& extension : resource.extension) {
        const auto* codeableConcept = extension.value.codeableConcept();
        if (!codeableConcept)
            continue;
        // The name must equal one of the raw values of PractitionerRoleValues. For example, a url
        // ending in "/practitionerrole-groups-affiliations" with two codings adds two entries to
        // groupAffiliations; an unknown name is passed over.
        const auto name = fromRawValue<PractitionerRoleValues>(FHIRValues::extensionName(extension.url));
        if (!name)
            continue;
        // This must stay a reference, so that the additions reach the model's own list. The enum
        // has two cases, so "not group" means hospital; a third case would land in
        // hospitalAffiliations unless it is handled here.
        auto& affiliations = *name == PractitionerRoleValues::groupAffiliations
                                 ? practitionerRoleModel.groupAffiliations
                                 : practitionerRoleModel.hospitalAffiliations;
        for (const auto& coding : codeableConcept->coding)
            affiliations.add(createAffiliationModel(coding));
    }
}

} // namespace

// The four setters write separate fields of the same new model, so their order is free. The
// service type takes no part in this mapping.
std::shared_ptr<VTPractitionerRoleModel> toVTModel(const PractitionerRole& resource, FHIRServiceType) {
    auto practitionerRoleModel = VTPractitionerRoleModel::make();
    setPractitionerModelValues(resource, *practitionerRoleModel);
    setAvailableTimeValues(resource, *practitionerRoleModel);
    setLocationValues(resource, *practitionerRoleModel);
    setPractitionersRoleExtensionValues(resource, *practitionerRoleModel);
    return practitionerRoleModel;
}

} // namespace VantraCore
