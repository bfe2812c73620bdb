/*
 * Builds an empty model object from a resourceType name, using one constant table per release.
 * makeResource picks the table by version, scans it for an exact match, reports the row's size and
 * calls the row's function pointer, an instantiation of make. A name absent from the chosen table
 * gives nullptr, even when the other table has it.
 */
#include "FHIR/JSON/ResourceFactory.h"

#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Binary.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/CareTeam.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/OperationOutcome.h"
#include "FHIR/R4/Parameters.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/Practitioner.h"
#include "FHIR/R4/PractitionerRole.h"
#include "FHIR/R4/Schedule.h"
#include "FHIR/R4/ServiceRequest.h"
#include "FHIR/R4/Slot.h"
#include "FHIR/STU3/Binary.h"
#include "FHIR/Store.h"

namespace FHIR::JSON {

namespace {
using Maker = std::shared_ptr<Resource> (*)();

// Gives each model class a function of the same signature, so its address fits in a table.
// allocate_shared puts the model and its reference counts in one block obtained through
// StoreAllocator.
template <class R> std::shared_ptr<Resource> make() {
    return std::allocate_shared<R>(StoreAllocator<R>());
}

// A row must name the same class for make and size: the size reported is that of the object built,
// without the reference counts.
struct Entry {
    std::string_view name;
    Maker make;
    size_t size;
};

// Searched linearly: a dozen short names compare faster than a hash lookup.
const Entry r4Types[] = {
    {R4::Practitioner::typeName, make<R4::Practitioner>, sizeof(R4::Practitioner)},
    {R4::PractitionerRole::typeName, make<R4::PractitionerRole>, sizeof(R4::PractitionerRole)},
    {R4::Location::typeName, make<R4::Location>, sizeof(R4::Location)},
    {R4::Appointment::typeName, make<R4::Appointment>, sizeof(R4::Appointment)},
    {R4::Patient::typeName, make<R4::Patient>, sizeof(R4::Patient)},
    {R4::Slot::typeName, make<R4::Slot>, sizeof(R4::Slot)},
    {R4::Bundle::typeName, make<R4::Bundle>, sizeof(R4::Bundle)},
    {R4::Schedule::typeName, make<R4::Schedule>, sizeof(R4::Schedule)},
    {R4::CareTeam::typeName, make<R4::CareTeam>, sizeof(R4::CareTeam)},
    {R4::ServiceRequest::typeName, make<R4::ServiceRequest>, sizeof(R4::ServiceRequest)},
    {R4::Binary::typeName, make<R4::Binary>, sizeof(R4::Binary)},
    {R4::Parameters::typeName, make<R4::Parameters>, sizeof(R4::Parameters)},
    {R4::OperationOutcome::typeName, make<R4::OperationOutcome>, sizeof(R4::OperationOutcome)},
};

// STU3 Patient has the R4 shape for what the app reads (see STU3/Patient.h).
const Entry stu3Types[] = {
    {STU3::Binary::typeName, make<STU3::Binary>, sizeof(STU3::Binary)},
    {R4::Patient::typeName, make<R4::Patient>, sizeof(R4::Patient)},
};
} // namespace

std::shared_ptr<Resource> makeResource(FHIRVersion version, std::string_view resourceType, size_t* size) {
    auto find = [&](const auto& table) -> std::shared_ptr<Resource> {
        for (const auto& entry : table) {
            if (entry.name == resourceType) {
                // Written only on a match, so after a nullptr result the caller's variable keeps
                // its old value.
                if (size)
                    *size = entry.size;
                return entry.make();
            }
        }
        return nullptr;
    };
    // Every version other than stu3 uses the R4 table.
    return version == FHIRVersion::stu3 ? find(stu3Types) : find(r4Types);
}

} // namespace FHIR::JSON
