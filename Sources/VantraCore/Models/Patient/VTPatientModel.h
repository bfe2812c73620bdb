#pragma once
// A patient, above all the signed-in one: a plain value of texts made from one FHIR Patient,
// each the empty text when the resource has nothing for it.

#include "VantraCore/Models/Protocols/VTPrimaryCellProtocol.h"

#include <optional>
#include <string>

namespace VantraCore {

struct VTPatientModel : VTPrimaryCellProtocol {
    std::string id;
    // The official name's text from the EHR; its first given name from the HAPI server.
    std::string fullName;
    std::string salutation;
    std::string givenName;
    std::string familyName;
    std::string phoneNumber;
    std::string emailID;
    std::string gender;
    std::string dateOfBirth;
    std::string maritalStatus;
    std::string communicationLanguage;
    // The chosen address on one line: "1 Main St, Apt 2, Springfield, , IL, USA, Postal Code - 62701".
    std::string address;
    std::string city;
    std::string state;
    // Decimal text; only the HAPI server's addresses carry coordinates.
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;

    VTPatientModel(std::string id, std::string fullName, std::string salutation, std::string givenName,
                   std::string familyName, std::string phoneNumber, std::string emailID, std::string gender,
                   std::string dateOfBirth, std::string maritalStatus, std::string communicationLanguage,
                   std::string address, std::string city, std::string state,
                   std::optional<std::string> latitude, std::optional<std::string> longitude);

    // The given name, capitalised: the row text of the patient list.
    std::string title() const override;
};

} // namespace VantraCore
