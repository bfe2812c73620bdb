// The mapping of an R4 Practitioner; roles are attached afterwards by the converter and the
// services.

#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/ModelText.h"
#include "VantraCore/Models/Practitioner/PractitionerValues.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

#include "FHIR/R4/Practitioner.h"

namespace VantraCore {

namespace {

using FHIR::R4::Practitioner;

// Copies the plain attributes. For the lists of qualifications, photos and contacts only the first
// entry is used, while every language with a text is kept.
void setPractitionerModelValues(const Practitioner& resource, VTPractitionerModel& practitionerModel) {
    practitionerModel.gender = resource.gender.value;
    // Without any communication entry the attribute is left untouched. Entries that all lack a
    // text store an empty list instead, which practitionerLanguages() shows the same way as an
    // absent one.
    if (!resource.communication.empty()) {
        std::vector<std::string> languages;
        for (const auto& language : resource.communication)
            if (language.text.value)
                languages.push_back(ModelText::displayText(*language.text.value));
        practitionerModel.communication = std::move(languages);
    }
    // The qualification's text and its short code come from the same concept, so they describe one
    // credential. The code is that of the first coding and may be absent while the text is
    // present.
    if (!resource.qualification.empty() && resource.qualification.front().code) {
        const auto& code = *resource.qualification.front().code;
        practitionerModel.qualification = FHIRValues::displayText(code.text);
        practitionerModel.qualificationCode =
            code.coding.empty() ? std::nullopt : code.coding.front().code.value;
    }
    // No photo is stored as an empty text rather than as absent, which is why imageURLString()
    // tests for both before it uses the default portrait.
    practitionerModel.profileImageURL =
        resource.photo.empty() ? std::string() : resource.photo.front().url.valueOr("").str();
    practitionerModel.id = resource.id.value;
    practitionerModel.workMail =
        resource.telecom.empty() ? std::nullopt : resource.telecom.front().value.value;
}

// Uses the first name of the resource, whatever its use, with the first prefix and the first given
// name only.
void setPractitionerNameValues(const Practitioner& resource, VTPractitionerModel& practitionerModel) {
    std::string prefix, given, family;
    if (!resource.name.empty()) {
        const auto& name = resource.name.front();
        prefix = name.prefix.empty() ? "" : name.prefix.front().valueOr("");
        given = name.given.empty() ? "" : name.given.front().valueOr("");
        // The blank before the family name is always added, so the one after the prefix is needed
        // only when a given name follows: "Dr." and "Berg" alone already give "Dr. Berg".
        family = name.family.valueOr("");
    }
    // "Dr. Anna Berg": a space between the prefix and the given name, so a display that capitalises
    // word by word keeps the given name's capital. A name without parts stays one blank.
    practitionerModel.name =
        ModelText::displayText(prefix + (prefix.empty() || given.empty() ? "" : " ") + given + " " + family);
}

// An address object is attached even when the resource has no address; its attributes then stay
// unset, so readers must check those and not just the relation.
void setAddressModelValues(const Practitioner& resource, VTPractitionerModel& practitionerModel) {
    auto address = VTAddressModel::make();
    if (!resource.address.empty()) {
        const auto& source = resource.address.front();
        if (!source.line.empty())
            address->line = FHIRValues::texts(source.line);
        address->city = FHIRValues::displayText(source.city);
        address->state = FHIRValues::displayText(source.state);
        address->postalCode = FHIRValues::displayText(source.postalCode);
        address->country = FHIRValues::displayText(source.country);
    }
    practitionerModel.address = address;
}

// Reads the practitioner's extensions by the name at the end of their url. An extension is used
// only when both its name and its value type fit: "practitioner-practice-start" must hold an
// integer, and the other three a string. Unknown names are skipped, and when a name repeats, the
// last one wins.
void setPractitionersCarrierValues(const Practitioner& resource, VTPractitionerModel& practitionerModel) {
    for (const auto& extension : resource.extension) {
        const auto name = fromRawValue<PractitionerValues>(FHIRValues::extensionName(extension.url));
        if (!name)
            continue;
        if (const auto* integer = extension.value.integer()) {
            if (*name == PractitionerValues::practiceStartURL)
                practitionerModel.practiceStartYear = integer->valueOr(0);
        } else if (const auto* string = extension.value.string()) {
            if (*name == PractitionerValues::practitionerResidencyURL)
                practitionerModel.residency = FHIRValues::displayText(*string);
            else if (*name == PractitionerValues::practitionerEducationURL)
                practitionerModel.college = FHIRValues::displayText(*string);
            else if (*name == PractitionerValues::aboutURL)
                practitionerModel.about = FHIRValues::displayText(*string);
        }
    }
}

} // namespace

// The four steps write separate attributes, so their order does not matter. The service is ignored
// because the mapping is the same for every one. The returned model has no roles from here, so
// texts that depend on roles stay empty or absent until these are attached.
std::shared_ptr<VTPractitionerModel> toVTModel(const Practitioner& resource, FHIRServiceType) {
    auto practitionerModel = VTPractitionerModel::make();
    setPractitionerModelValues(resource, *practitionerModel);
    setPractitionerNameValues(resource, *practitionerModel);
    setAddressModelValues(resource, *practitionerModel);
    setPractitionersCarrierValues(resource, *practitionerModel);
    return practitionerModel;
}

} // namespace VantraCore
