#pragma once
// Readings of FHIR elements that several mappings share: references, extension names, phone
// numbers, moments and the JSON snapshot of a resource.

#include "FHIR/ContactPoint.h"
#include "FHIR/DateTime.h"
#include "FHIR/Primitive.h"
#include "FHIR/Resource.h"
#include "FHIR/Time.h"
#include "Foundation/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantraCore {
class VTHoursOfOperationModel;
}

namespace VantraCore::FHIRValues {

// A literal reference's resource type and id: "Practitioner/pr7", "Practitioner/pr7/_history/2"
// and "https://host/fhir/Practitioner/pr7" all give Practitioner and pr7. A bare id has no type;
// a reference without an id ("Practitioner/", "#contained") gives nothing.
struct ReferenceParts {
    std::optional<std::string> resourceType;
    std::string id;
};
std::optional<ReferenceParts> referenceParts(std::string_view reference);

// The id of a reference to a resource of `resourceType`; nothing for a reference to another
// type, one without a type (unless `acceptBareId`), or one without an id.
std::optional<std::string> referencedId(const FHIR::String& reference, std::string_view resourceType,
                                        bool acceptBareId = false);

// The name an extension is recognised by: its url's last path component.
std::string extensionName(std::string_view url);

// The value of the first phone contact point whose use is one of `preferredUses`, else of the
// first phone contact point; never an e-mail address, fax or other system.
std::optional<std::string> phoneNumber(const FHIR::Array<FHIR::ContactPoint>& telecom,
                                       std::initializer_list<std::string_view> preferredUses);

// The moment an instant or dateTime names; nothing when it has no value or names no moment.
std::optional<Foundation::Date> moment(const FHIR::Primitive<FHIR::DateTime>& value);

// The value of a string element bounded for display (ModelText::displayText).
std::optional<std::string> displayText(const FHIR::String& value);

// The texts of a list of strings in order, bounded for display, those without a value left out.
std::vector<std::string> texts(const FHIR::Array<FHIR::String>& values);

// One weekly opening-hours entry (a location's hours, a role's available time): the times as
// FHIR time text, all day false when not given, the day codes absent when not given.
std::shared_ptr<VTHoursOfOperationModel> hoursOfOperation(const FHIR::Primitive<FHIR::Time>& opening,
                                                          const FHIR::Primitive<FHIR::Time>& closing,
                                                          const FHIR::Boolean& allDay,
                                                          const FHIR::Array<FHIR::String>& daysOfWeek);

// The resource as FHIR JSON; nothing when it cannot be written.
std::optional<nlohmann::json> jsonSnapshot(const FHIR::Resource& resource);

} // namespace VantraCore::FHIRValues
