/*
 * Derives the texts of the provider rows, the practitioner screen and the home card from one
 * stored practitioner and the roles linked to it. Nothing is cached, so a text changes as soon as
 * attributes or roles do. Header, status and affiliation texts read the first role, the provider
 * row's speciality reads the last, and the location ids are gathered from all of them. Without
 * roles these results are empty or absent, except the row's speciality, which falls back to the
 * qualification.
 */
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/CoreData/VTCoding.h"
#include "VantraCore/Models/ModelText.h"
#include "VantraCore/Models/PractitionerRole/VTAffiliationModel.h"
#include "VantraCore/Models/PractitionerRole/VTLocationReferenceModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/Modules/Home/VTHomeConstants.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Localization/Localizable.h"

#include "Foundation/String.h"

namespace VantraCore {

using Foundation::String;
using ModelText::capitalizedOrEmpty;
using ModelText::joined;

namespace {

// Null when there are no roles; the callers here test for that before reading anything from the
// role.
std::shared_ptr<VTPractitionerRoleModel> firstRole(const VTPractitionerModel& practitioner) {
    const auto roles = practitioner.practitionerRole.get();
    return roles.empty() ? nullptr : roles.front();
}

// The role's speciality texts joined by a comma; concepts without a text are left out.
std::string specialityTexts(const VTPractitionerRoleModel& role) {
    std::vector<std::string> texts;
    for (const auto& speciality : role.specialities.get())
        if (auto text = speciality->text.get())
            texts.push_back(std::move(*text));
    return joined(texts, ",");
}

std::string getAffiliationsCount(std::size_t count, const std::string& appendString) {
    return std::to_string(count) + " " + appendString;
}

// Counts for the first role only. Zero and one take the singular word, so the text reads like "0
// Hospital", "1 Hospital" or "3 Hospitals" once translated. A practitioner without a role gives an
// empty text instead of a zero.
std::string affiliationsText(const VTPractitionerModel& practitioner, bool hospitals) {
    const auto role = firstRole(practitioner);
    if (!role)
        return "";
    const auto count = hospitals ? role->hospitalAffiliations.count() : role->groupAffiliations.count();
    const char* key = hospitals ? (count <= 1 ? "HOSPITAL" : "HOSPITALS") : (count <= 1 ? "PLACE" : "PLACES");
    return getAffiliationsCount(count, String::capitalized(localized(std::string(key))));
}

} // namespace

// The credential is appended after the name has been capitalised, since capitalising the whole
// would turn "MD" into "Md". The result always holds a value, even when the name is absent.
std::optional<std::string> VTPractitionerModel::providerName() const {
    std::string result = capitalizedOrEmpty(name);
    if (const auto code = qualificationCode.get())
        result += ", " + *code;
    return result;
}

std::optional<std::string> VTPractitionerModel::providerSpeciality() const {
    const auto roles = practitionerRole.get();
    if (roles.empty())
        return qualification.get();
    // Every role overwrites the texts: the last one enumerated supplies them.
    std::string specialities;
    // Both texts are replaced together in each round, so the specialities and the organisation
    // shown belong to the same role, even if that role has no specialities and an earlier one did.
    std::string organizationText;
    for (const auto& role : roles) {
        specialities = specialityTexts(*role);
        organizationText = capitalizedOrEmpty(role->organization);
    }
    // The line break is added only after a non-empty first line: "cardiology" and "city clinic"
    // give "Cardiology \nCity Clinic", and without specialities the organisation stands alone.
    std::string result = specialities;
    if (!result.empty())
        result += " \n";
    return String::capitalized(result + organizationText);
}

std::string VTPractitionerModel::imageURL() const {
    return profileImageURL.get().value_or("");
}

// Absent both without a role and when the role has no status; practitionerStatus() turns either
// into an empty text.
std::optional<std::string> VTPractitionerModel::providerStatus() const {
    const auto role = firstRole(*this);
    if (!role)
        return std::nullopt;
    const auto status = role->appointmentStatus.get();
    return status ? std::optional(String::capitalized(*status)) : std::nullopt;
}

std::string VTPractitionerModel::practitionerName() const {
    return providerName().value_or("");
}

// Unlike providerSpeciality(), this takes the first role and leaves out the organisation, so the
// two can differ for a practitioner with several roles.
std::string VTPractitionerModel::practitionerSpeciality() const {
    const auto role = firstRole(*this);
    return role ? String::capitalized(specialityTexts(*role)) : "";
}

std::string VTPractitionerModel::practitionerBackgroundImageURL() const {
    // A stock photograph behind every practitioner header, served with the backend's assets.
    return vtwsBaseURL(currentEnvironment()) + "assets/practitioner-background.jpg";
}

std::string VTPractitionerModel::practitionerStatus() const {
    return providerStatus().value_or("");
}

// Absent means there is no role, while an empty list means the first role has no coded speciality.
// A speciality with several codings contributes each code it has, and repeated codes are kept.
std::optional<std::vector<std::string>> VTPractitionerModel::specialityCodes() const {
    const auto role = firstRole(*this);
    if (!role)
        return std::nullopt;
    std::vector<std::string> codes;
    for (const auto& speciality : role->specialities.get())
        for (const auto& coding : speciality->codings.get())
            if (auto code = coding->code.get())
                codes.push_back(std::move(*code));
    return codes;
}

std::string VTPractitionerModel::practitionerLanguages() const {
    return String::capitalized(joined(communication.get().value_or(std::vector<std::string>{}), ","));
}

std::string VTPractitionerModel::practitionerMedicalSchool() const {
    return college.get().value_or("");
}

std::string VTPractitionerModel::practitionerResidencyAddress() const {
    return residency.get().value_or("");
}

// The stored year is turned into text so that the date parser can read it as the start date. An
// absent year, a failed parse or a failed comparison each give an empty text. The result depends
// on the current time, so it grows without any change to the data.
std::string VTPractitionerModel::practitionerPracticeInYears() const {
    const auto startYear = practiceStartYear.get();
    if (!startYear)
        return "";
    const auto start = dateFrom(std::to_string(*startYear), rawValue(DateTimeFormats::format12));
    if (!start)
        return "";
    const auto years = yearBetween(*start, Foundation::Date::now());
    return years ? std::to_string(*years) : "";
}

std::string VTPractitionerModel::practitionerGroupAffiliations() const {
    return affiliationsText(*this, false);
}

std::string VTPractitionerModel::practitionerHospitalAffiliations() const {
    return affiliationsText(*this, true);
}

// Locations without a reference, or whose reference cannot be split into its parts, are skipped. A
// location shared by two roles appears twice, so the list's length is not a count of distinct
// locations.
std::vector<std::string> VTPractitionerModel::locationIDs() const {
    std::vector<std::string> ids;
    for (const auto& role : practitionerRole.get())
        for (const auto& location : role->locations.get())
            if (const auto reference = location->reference.get())
                if (auto parts = FHIRValues::referenceParts(*reference))
                    ids.push_back(std::move(parts->id));
    return ids;
}

// Tests for the empty text as well as for an absent one, because the mapping stores "" for a
// practitioner without a photo. imageURL() passes that "" on instead of choosing a default.
std::string VTPractitionerModel::imageURLString() const {
    const auto url = profileImageURL.get();
    return url && !url->empty() ? *url : defaultImageURL(VTHomeConstants::defaultDoctorImageURL);
}

// The card shows the stored name without the credential and without new capitals, unlike
// providerName().
std::string VTPractitionerModel::title() const {
    return name.get().value_or("");
}

std::string VTPractitionerModel::subTitle() const {
    return qualification.get().value_or("");
}

} // namespace VantraCore
