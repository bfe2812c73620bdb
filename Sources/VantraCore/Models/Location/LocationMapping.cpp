// The mapping of an R4 Location with its address, position and opening hours.

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Location/VTPositionModel.h"

#include "FHIR/R4/Location.h"

namespace VantraCore {

namespace {

using FHIR::R4::Location;

// The value of the first identifier whose type text is exactly `typeText`.
std::optional<std::string> identifierValue(const Location& resource, std::string_view typeText) {
    // The first match ends the search even when it has no value: an "NPI" identifier without a
    // value followed by one with "123" gives nothing. The comparison is case-sensitive, and an
    // identifier without a type or type text never matches.
    for (const auto& identifier : resource.identifier)
        if (identifier.type && identifier.type->text.value == typeText)
            return identifier.value.value;
    return std::nullopt;
}

void setLocationModelValues(const Location& resource, VTLocationModel& locationModel) {
    // The id is the value of the first identifier, whatever its type text says; without
    // identifiers it stays unset.
    locationModel.id = resource.identifier.empty() ? std::nullopt : resource.identifier.front().value.value;
    locationModel.language = resource.language.value;
    // Only the first extension can carry the picture.
    const auto* url = resource.extension.empty() ? nullptr : resource.extension.front().value.url();
    // `url` is null when there is no extension or its value is not a URL, and the picture is then
    // unset. It points into `resource`, so the text is copied out here.
    locationModel.imageURL = url ? url->value : std::nullopt;
    locationModel.status = resource.status.value;
    locationModel.name = FHIRValues::displayText(resource.name);
    locationModel.mode = resource.mode.value;
    // An absent list leaves the property unset, but a list whose entries all lack text sets an
    // empty one. Entries with texts "Clinic", none and "Lab" give "Clinic" and "Lab".
    if (!resource.type.empty()) {
        std::vector<std::string> types;
        for (const auto& type : resource.type)
            if (auto text = FHIRValues::displayText(type.text))
                types.push_back(std::move(*text));
        locationModel.type = std::move(types);
    }
    locationModel.physicalType =
        resource.physicalType ? FHIRValues::displayText(resource.physicalType->text) : std::nullopt;
    // Work is a preference, not a filter: without a work phone, the first phone of any use is
    // taken.
    locationModel.telecom = FHIRValues::phoneNumber(resource.telecom, {"work"});
}

void setPositionModelValues(const Location& resource, VTLocationModel& locationModel) {
    // A location without both coordinates has no position, rather than one at 0, 0.
    if (!resource.position || !resource.position->latitude.value || !resource.position->longitude.value)
        return;
    auto position = VTPositionModel::make();
    position->latitude = resource.position->latitude.value;
    position->longitude = resource.position->longitude.value;
    locationModel.position = position;
}

void setAddressModelValues(const Location& resource, VTLocationModel& locationModel) {
    // The address object is made and attached even when the resource has none, so it then exists
    // with its fields unset. Position differs, being left out altogether.
    auto address = VTAddressModel::make();
    if (const auto& source = resource.address) {
        address->type = source->type.value;
        address->city = FHIRValues::displayText(source->city);
        address->country = FHIRValues::displayText(source->country);
        address->use = source->use.value;
        // An empty list would otherwise be stored as an empty value instead of leaving `line`
        // unset.
        if (!source->line.empty())
            address->line = FHIRValues::texts(source->line);
        address->state = FHIRValues::displayText(source->state);
        address->postalCode = FHIRValues::displayText(source->postalCode);
    }
    locationModel.address = address;
    // These two come from the identifiers, not the address, so they are set whether or not the
    // resource has one.
    locationModel.npiValue = identifierValue(resource, "NPI");
    locationModel.bcaValue = identifierValue(resource, "BCA");
}

void setHoursOfOperationModelvalues(const Location& resource, VTLocationModel& locationModel) {
    // Each entry becomes its own model, so a location with separate weekday and weekend hours gets
    // two.
    for (const auto& entry : resource.hoursOfOperation)
        locationModel.hoursOfOperation.add(FHIRValues::hoursOfOperation(entry.openingTime, entry.closingTime,
                                                                        entry.allDay, entry.daysOfWeek));
}

} // namespace

// The service goes unnamed because a location maps the same way for every server. The four steps
// write different properties, so none depends on another having run first.
std::shared_ptr<VTLocationModel> toVTModel(const Location& resource, FHIRServiceType) {
    auto locationModel = VTLocationModel::make();
    setLocationModelValues(resource, *locationModel);
    setPositionModelValues(resource, *locationModel);
    setAddressModelValues(resource, *locationModel);
    setHoursOfOperationModelvalues(resource, *locationModel);
    return locationModel;
}

} // namespace VantraCore
