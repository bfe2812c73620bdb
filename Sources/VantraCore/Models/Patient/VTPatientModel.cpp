/*
 * Turns the texts gathered by the patient mapping into a self-contained value that owns its
 * strings and needs nothing from the FHIR resource afterwards. The only text computed later is the
 * row title.
 */
#include "VantraCore/Models/Patient/VTPatientModel.h"

#include "Foundation/String.h"

namespace VantraCore {

// Parameters are taken by value and moved into the members, so temporaries are not copied.
// Parameters and members share names: inside the parentheses the parameter is meant, and it must
// not be read again after its move.
VTPatientModel::VTPatientModel(std::string id, std::string fullName, std::string salutation,
                               std::string givenName, std::string familyName, std::string phoneNumber,
                               std::string emailID, std::string gender, std::string dateOfBirth,
                               std::string maritalStatus, std::string communicationLanguage,
                               std::string address, std::string city, std::string state,
                               std::optional<std::string> latitude, std::optional<std::string> longitude)
    : id(std::move(id)), fullName(std::move(fullName)), salutation(std::move(salutation)),
      givenName(std::move(givenName)), familyName(std::move(familyName)), phoneNumber(std::move(phoneNumber)),
      emailID(std::move(emailID)), gender(std::move(gender)), dateOfBirth(std::move(dateOfBirth)),
      maritalStatus(std::move(maritalStatus)), communicationLanguage(std::move(communicationLanguage)),
      address(std::move(address)), city(std::move(city)), state(std::move(state)),
      latitude(std::move(latitude)), longitude(std::move(longitude)) {}

// Foundation's capitalisation also lowers the rest of a word, so "ANNA" shows as "Anna"; givenName
// itself stays unchanged.
std::string VTPatientModel::title() const {
    return Foundation::String::capitalized(givenName);
}

} // namespace VantraCore
