/*
 * Turns the optional values of FHIR resources into the plain values the models store. Absent input
 * mostly gives an empty optional or is skipped, so a mapping can assign the results without checks
 * of its own. References take two steps: referenceParts splits the text, then referencedId
 * compares the type with the one the caller wants. No state is kept between calls.
 */
#include "VantraCore/Models/Converter/FHIRValues.h"

#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/ModelText.h"

#include "FHIR/JSONEncoder.h"
#include "Foundation/String.h"

#include <nlohmann/json.hpp>

namespace VantraCore::FHIRValues {

std::optional<ReferenceParts> referenceParts(std::string_view reference) {
    // Search parameters and fragments are not part of a literal reference's path.
    reference = reference.substr(0, reference.find_first_of("?#"));
    auto segments = Foundation::String::components(reference, "/");
    // The subtraction needs at least one segment, which even an empty reference must give.
    std::size_t idIndex = segments.size() - 1;
    // A versioned reference ends in its version, so the id stands two segments earlier:
    // "Practitioner/12/_history/3" has four segments, and index 1 gives "12". The size test keeps
    // the index from wrapping below zero.
    if (segments.size() >= 3 && segments[segments.size() - 2] == "_history")
        idIndex = segments.size() - 3;
    if (segments[idIndex].empty())
        return std::nullopt;
    ReferenceParts parts;
    parts.id = segments[idIndex];
    // A bare id such as "12" leaves the type unset, which referencedId treats differently from a
    // wrong type.
    if (idIndex > 0 && !segments[idIndex - 1].empty())
        parts.resourceType = segments[idIndex - 1];
    return parts;
}

std::optional<std::string> referencedId(const FHIR::String& reference, std::string_view resourceType,
                                        bool acceptBareId) {
    if (!reference.value)
        return std::nullopt;
    auto parts = referenceParts(*reference.value);
    if (!parts)
        return std::nullopt;
    // A stated type must match, whatever acceptBareId says: "Location/12" is refused when a
    // Practitioner is wanted. The flag decides only for references without a type.
    if (parts->resourceType ? *parts->resourceType != resourceType : !acceptBareId)
        return std::nullopt;
    return std::move(parts->id);
}

std::string extensionName(std::string_view url) {
    const auto slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// The order of telecom wins over the order of preferredUses: with uses "mobile" and "home", a home
// number listed before a mobile one is returned. If no use matches, the first phone that has a
// value is the fallback.
std::optional<std::string> phoneNumber(const FHIR::Array<FHIR::ContactPoint>& telecom,
                                       std::initializer_list<std::string_view> preferredUses) {
    const FHIR::ContactPoint* firstPhone = nullptr;
    for (const auto& contact : telecom) {
        if (contact.system.value != "phone" || !contact.value.value)
            continue;
        if (!firstPhone)
            firstPhone = &contact;
        for (const auto use : preferredUses)
            if (contact.use.value == use)
                return contact.value.value;
    }
    return firstPhone ? firstPhone->value.value : std::nullopt;
}

std::optional<Foundation::Date> moment(const FHIR::Primitive<FHIR::DateTime>& value) {
    return value.value ? value.value->moment() : std::nullopt;
}

std::optional<std::string> displayText(const FHIR::String& value) {
    return value.value ? std::optional(ModelText::displayText(*value.value)) : std::nullopt;
}

// Elements without a value are dropped, so the result can be shorter than the input and positions
// need not match.
std::vector<std::string> texts(const FHIR::Array<FHIR::String>& values) {
    std::vector<std::string> result;
    for (const auto& value : values)
        if (value.value)
            result.push_back(ModelText::displayText(*value.value));
    return result;
}

std::shared_ptr<VTHoursOfOperationModel> hoursOfOperation(const FHIR::Primitive<FHIR::Time>& opening,
                                                          const FHIR::Primitive<FHIR::Time>& closing,
                                                          const FHIR::Boolean& allDay,
                                                          const FHIR::Array<FHIR::String>& daysOfWeek) {
    auto hours = VTHoursOfOperationModel::make();
    if (opening.value)
        hours->openingTime = opening.value->text();
    if (closing.value)
        hours->closingTime = closing.value->text();
    hours->allDay = allDay.valueOr(false);
    // An empty input leaves the days unset instead of storing an empty list.
    if (!daysOfWeek.empty())
        hours->daysOfWeek = texts(daysOfWeek);
    return hours;
}

// A failure to encode or parse, or JSON that is not an object, gives an empty result, so the rest
// of the mapping still goes through without the snapshot.
std::optional<nlohmann::json> jsonSnapshot(const FHIR::Resource& resource) {
    try {
        auto json = nlohmann::json::parse(FHIR::JSONEncoder::encode(resource));
        if (json.is_object())
            return json;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace VantraCore::FHIRValues
