/*
 * Turns an operation value into the parts of its address that follow a server's base URL. A switch
 * on the case picks the path and another the query, and the small builders above them write the
 * longer search queries. Paths carry no leading slash and queries bring their own "?", so a path
 * fits behind a base URL that ends in "/". Values from the payload are percent-encoded before they
 * are inserted, while separators and parameter names are written literally.
 */
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

#include "Foundation/Double.h"
#include "Foundation/PercentEncoding.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

namespace {

using Foundation::percentEncodedComponent;

// Each code encoded on its own, joined by the "," that separates alternatives in a FHIR search.
std::string joinedCodes(const std::vector<std::string>& codes) {
    // The codes "male" and "female" give "male,female". A comma inside a code becomes %2C, so it
    // cannot split one code into two alternatives.
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += (i ? "," : "") + percentEncodedComponent(codes[i]);
    return text;
}

// With the name "Ann" and the genders "male" and "female" this gives
// "?given:contains=Ann&gender=male,female".
std::string practitionerSearchQuery(const VTPractitionerListPayload& payload) {
    std::string query = "?";
    if (payload.name)
        query += "given:contains=" + percentEncodedComponent(*payload.name);
    if (payload.genders)
        query += "&gender=" + joinedCodes(*payload.genders);
    if (payload.communication)
        query += "&communication=" + joinedCodes(*payload.communication);
    return query;
}

// Searches roles rather than people, so filters on the person are chained through the role's
// practitioner reference. The speciality and the availability are fields of the role itself and
// need no chain.
std::string specializedListQuery(const std::optional<VTPractitionerListPayload>& payload) {
    if (!payload)
        return "";
    std::string query = "?";
    if (payload->speciality)
        query += "specialty=" + percentEncodedComponent(*payload->speciality);
    if (payload->availability)
        query += "&newpatients=" + percentEncodedComponent(*payload->availability);
    // Added whatever the filters are: a role only refers to its practitioner, and this asks the
    // server to send the practitioner resources in the same answer.
    query += "&_include=PractitionerRole:practitioner";
    if (payload->name)
        query += "&practitioner:Practitioner.name:contains=" + percentEncodedComponent(*payload->name);
    // An empty list counts as no filter, like an absent one; without this check the query would
    // carry a gender parameter with no value.
    if (payload->genders && !payload->genders->empty())
        query += "&practitioner:Practitioner.gender=" + joinedCodes(*payload->genders);
    if (payload->communication && !payload->communication->empty())
        query += "&practitioner:Practitioner.communication=" + joinedCodes(*payload->communication);
    return query;
}

std::string locationSearchQuery(const std::optional<VTLocationListPayload>& payload) {
    if (!payload)
        return "";
    std::string query = "?";
    if (payload->name)
        query += "name:contains=" + percentEncodedComponent(*payload->name);
    if (payload->type)
        query += "&type=" + joinedCodes(*payload->type);
    // A position needs all three parts. If one is absent the whole parameter is dropped and the
    // list is not limited by distance.
    if (payload->lat && payload->long_ && payload->radius) {
        // One FHIR value whose parts "|" separates: encoded as a whole, so "|" travels as %7C.
        const std::string near = *payload->lat + "|" + *payload->long_ + "|" +
                                 Foundation::Float::description(*payload->radius) + "|mi";
        query += "&near=" + percentEncodedComponent(near);
    }
    return query;
}

// The date key and the date form one search value and are encoded together: "ge" and "2024-05-01"
// give "date=ge2024-05-01". The answer is asked for newest first, without cancelled appointments,
// and with the practitioners the appointments refer to.
std::string appointmentListQuery(const VTAppointmentListPayload& payload) {
    return "?actor:Patient=" + percentEncodedComponent(payload.patientId) +
           "&_count=" + std::to_string(payload.count) +
           "&date=" + percentEncodedComponent(payload.dateKey + payload.dateTime) +
           "&_sort=-date&status:not=cancelled" + "&_include=Appointment:practitioner";
}

} // namespace

// Only the patient and care team paths depend on the source; the others are the same for both.
// Each branch that reads a payload must name the struct of its own case in as<>(), because
// std::get throws when the variant holds another alternative.
std::string Endpoints::fhirPath(FHIRServiceType service) const {
    const bool epic = service == FHIRServiceType::EPIC;
    switch (kind()) {
    case Case::patientDetails: {
        const std::string id = percentEncodedComponent(as<PatientDetails>().patientID);
        return epic ? "api/FHIR/R4/Patient/" + id : "Patient/" + id;
    }
    // The query is part of this path for both sources, so fhirQueryParams gives nothing for the
    // care team. Adding one there would put a second "?" into the address.
    case Case::careTeamList: {
        const std::string id = percentEncodedComponent(as<CareTeamList>().patientID);
        return epic ? "api/FHIR/R4/CareTeam?patient=" + id : "CareTeam?participant=" + id + "&_include=*";
    }
    case Case::practitioner:
        return "Practitioner/" + percentEncodedComponent(as<Practitioner>().practitionerID);
    case Case::practitionerList:
        return "Practitioner";
    case Case::practitionerRole:
    case Case::specializedPractitionerList:
        return "PractitionerRole";
    case Case::symptomList:
        return "api/symptomList";
    case Case::serviceRequest:
        return "ServiceRequest";
    case Case::binaryDetails:
        return "api/FHIR/R4/Binary/" + percentEncodedComponent(as<BinaryDetails>().binaryID);
    case Case::cancelAppointment:
        return "Appointment/" + percentEncodedComponent(as<CancelAppointment>().appointmentID);
    case Case::token:
    case Case::exchangeAccessToken:
        return "oauth2/token";
    case Case::registration:
        return "oauth2/register";
    case Case::patientList:
        return "Patient/";
    case Case::vtwsToken:
        return "token";
    case Case::locationDetails:
    case Case::appointmentList:
    case Case::findAppointmentSlots:
    case Case::bookAppointment:
    case Case::appointmentDetails:
    case Case::locationList:
        return "";
    }
    // The switch lists every case and has no default, so a compiler with switch warnings on points
    // out a new case that was given no path.
    return "";
}

std::optional<std::string> Endpoints::fhirQueryParams(FHIRServiceType) const {
    switch (kind()) {
    case Case::practitionerList:
        return practitionerSearchQuery(as<PractitionerList>().payload);
    // Practitioner "12" with availability "yes" gives "?practitioner=12&newpatients=yes"; without
    // an availability the second parameter is left out.
    case Case::practitionerRole: {
        const auto& role = as<PractitionerRole>();
        std::string query = "?practitioner=" + percentEncodedComponent(role.practitionerID);
        if (role.availability)
            query += "&newpatients=" + percentEncodedComponent(*role.availability);
        return query;
    }
    case Case::specializedPractitionerList:
        return specializedListQuery(as<SpecializedPractitionerList>().payload);
    case Case::symptomList:
        return "?searchText=" + percentEncodedComponent(as<SymptomList>().searchText);
    case Case::serviceRequest:
        return "?patient=" + percentEncodedComponent(as<ServiceRequest>().patientID);
    default:
        return std::nullopt;
    }
}

std::string Endpoints::vtwsPath() const {
    switch (kind()) {
    case Case::locationDetails:
        return "fhir/locations/" + percentEncodedComponent(as<LocationDetails>().locationID);
    // Listing and booking share this path, so the path alone does not tell which of the two
    // operations is meant.
    case Case::appointmentList:
    case Case::bookAppointment:
        return "fhir/appointments";
    // The "$" marks a FHIR operation and is part of the address, so it is written as it stands
    // instead of being encoded.
    case Case::findAppointmentSlots:
        return "fhir/appointments/$find";
    case Case::appointmentDetails:
        return "fhir/appointments/" + percentEncodedComponent(as<AppointmentDetails>().appointmentID);
    case Case::locationList:
        return "fhir/locations";
    case Case::vtwsToken:
        return "token";
    // Unlike in fhirPath, a newly added case lands here without a compiler warning, so a new
    // backend operation must be given its branch by hand.
    default:
        return "";
    }
}

std::optional<std::string> Endpoints::queryParams() const {
    switch (kind()) {
    case Case::appointmentList:
        return appointmentListQuery(as<AppointmentList>().payload);
    case Case::locationList:
        return locationSearchQuery(as<LocationList>().locationServiceModel);
    // The tenant is looked up at the time of the call, so the same endpoint value can give another
    // query after setCurrentEnvironment.
    case Case::vtwsToken:
        return "?grant_type=client_credentials&tenant_id=" +
               percentEncodedComponent(vtwsTenantId(currentEnvironment()));
    default:
        return std::nullopt;
    }
}

} // namespace VantraCore
