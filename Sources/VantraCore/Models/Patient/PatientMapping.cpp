// The mapping of an R4 Patient, in the EHR's and the HAPI server's variants.

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/ModelText.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"

#include "FHIR/R4/Patient.h"

namespace VantraCore {

namespace {

using FHIR::R4::Patient;

// The value in full, without the display limit. The id, gender and email address use this, since a
// shortened id or address would no longer identify anything.
std::string text(const FHIR::String& value) {
    return value.value.value_or("");
}

// A text the profile shows, bounded for display.
std::string shown(const FHIR::String& value) {
    return ModelText::displayText(text(value));
}

// Only the first entry counts: the given names "Anna" and "Maria" yield "Anna".
std::string first(const FHIR::Array<FHIR::String>& values) {
    return values.empty() ? "" : shown(values.front());
}

// Returns a pointer into the resource's own array, so it is valid only while the resource lives
// and the array is unchanged. An element without a use never matches, and null means that none
// did.
template <class Element>
const Element* firstWithUse(const FHIR::Array<Element>& elements, std::string_view use) {
    for (const auto& element : elements)
        if (element.use.value == use)
            return &element;
    return nullptr;
}

// The first contact whose system is "email" decides the result, even when it carries no value;
// later email contacts are not looked at.
std::string emailOf(const Patient& resource) {
    for (const auto& contact : resource.telecom)
        if (contact.system.value == "email")
            return text(contact.value);
    return "";
}

// The address on one line: its lines, city, district, state, country and "Postal Code - " with
// the code, joined by ", ". An empty part is left out with its separator, so a missing district
// does not read "Boston, , MA".
std::string addressLine(const FHIR::Address* address) {
    if (!address)
        return "";
    std::vector<std::string> parts;
    // Dropping empty parts before the join is what keeps stray separators out: "1 Main St",
    // "Boston", no district and "MA" become "1 Main St, Boston, MA".
    const auto add = [&parts](std::string part) {
        if (!part.empty())
            parts.push_back(std::move(part));
    };
    for (auto& line : FHIRValues::texts(address->line))
        add(std::move(line));
    for (const auto* part : {&address->city, &address->district, &address->state, &address->country})
        add(shown(*part));
    // The code is tested before its label is put in front, because the labelled text is never
    // empty and add would let it through.
    if (const auto postalCode = shown(address->postalCode); !postalCode.empty())
        add("Postal Code - " + postalCode);
    // Parts that each fit the limit can exceed it once joined, so the whole line is bounded again.
    return ModelText::displayText(ModelText::joined(parts, ", "));
}

// The geolocation extension: the address's first extension with nested "latitude" and
// "longitude" decimals.
std::pair<std::optional<std::string>, std::optional<std::string>> coordinates(const FHIR::Address* address) {
    std::optional<std::string> latitude, longitude;
    if (!address || address->extension.empty())
        return {latitude, longitude};
    // Nested extensions without a decimal value are skipped. Either coordinate can stay absent on
    // its own, and a repeated url overwrites the earlier number.
    for (const auto& nested : address->extension.front().extension) {
        const auto* decimal = nested.value.decimal();
        if (!decimal)
            continue;
        auto number = decimal->value ? decimal->value->description() : std::string("0");
        if (nested.url == "latitude")
            latitude = std::move(number);
        else if (nested.url == "longitude")
            longitude = std::move(number);
    }
    return {latitude, longitude};
}

// Both variants share this body and differ in three places: the EHR variant takes the full name
// from the name's text, the address from the one marked "home", and no coordinates. The HAPI
// variant uses the first given name, the first address whatever its use, and that address's
// geolocation.
VTPatientModel toAppModel(const Patient& resource, FHIRServiceType service) {
    const bool epic = service == FHIRServiceType::EPIC;
    // Both variants require a name marked "official"; without one, all the name texts are empty,
    // even if the resource has other names.
    const auto* name = firstWithUse(resource.name, "official");
    const auto* address = epic ? firstWithUse(resource.address, "home")
                               : (resource.address.empty() ? nullptr : &resource.address.front());
    const auto givenName = name ? first(name->given) : "";
    const auto& communication = resource.communication;
    auto [latitude, longitude] =
        epic ? std::pair<std::optional<std::string>, std::optional<std::string>>() : coordinates(address);
    // The constructor takes its arguments by position and the first fourteen are all strings, so
    // two swapped ones would still compile. Keep this order in step with the constructor's.
    return VTPatientModel(
        text(resource.id), name ? (epic ? shown(name->text) : givenName) : "",
        name ? first(name->prefix) : "", givenName, name ? shown(name->family) : "",
        FHIRValues::phoneNumber(resource.telecom, {"home", "mobile"}).value_or(""), emailOf(resource),
        text(resource.gender), resource.birthDate.value ? resource.birthDate.value->text() : "",
        resource.maritalStatus ? shown(resource.maritalStatus->text) : "",
        !communication.empty() && communication.front().language ? shown(communication.front().language->text)
                                                                 : "",
        addressLine(address), address ? shown(address->city) : "", address ? shown(address->state) : "",
        std::move(latitude), std::move(longitude));
}

VTPatientModel toAppModelFormEPIC(const Patient& resource) {
    return toAppModel(resource, FHIRServiceType::EPIC);
}

VTPatientModel toAppModelFormHAPI(const Patient& resource) {
    return toAppModel(resource, FHIRServiceType::HAPI);
}

} // namespace

// Any service other than EPIC is mapped the HAPI way.
VTPatientModel toVTModel(const Patient& resource, FHIRServiceType service) {
    return service == FHIRServiceType::EPIC ? toAppModelFormEPIC(resource) : toAppModelFormHAPI(resource);
}

} // namespace VantraCore
