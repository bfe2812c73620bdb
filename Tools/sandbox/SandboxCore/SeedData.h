#pragma once
// The demo data the sandbox serves, read from the seed folder: FHIR resources (checked with the
// typed R4 models, so every resource has the shape the app's mappings read), schedules, places,
// user-pool users and the peers' settings. Dates in the seed may be written relative to the
// day the state was made, as "${day:+14T09:30}" (local time in the seed's time zone). Pictures
// (practitioner photos, location images) live under "assets/" in the seed folder; a text in the
// practitioners or locations that starts with "${assets}" names one of them and becomes an
// address on the peer that serves them once its address is known (resolveAssetURLs).

#include "FHIR/R4/CareTeam.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/Practitioner.h"
#include "FHIR/R4/PractitionerRole.h"
#include "FHIR/R4/ServiceRequest.h"
#include "Foundation/TimeZone.h"
#include "SandboxCore/Schedule.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

struct SeedData {
    nlohmann::ordered_json settings;
    Foundation::TimeZone timeZone = Foundation::TimeZone::gmt();
    std::vector<std::shared_ptr<const FHIR::R4::Patient>> patients;
    std::vector<std::shared_ptr<const FHIR::R4::Practitioner>> practitioners;
    std::vector<std::shared_ptr<const FHIR::R4::PractitionerRole>> roles;
    std::vector<std::shared_ptr<const FHIR::R4::Location>> locations;
    std::vector<std::shared_ptr<const FHIR::R4::CareTeam>> careTeams;
    std::vector<std::shared_ptr<const FHIR::R4::ServiceRequest>> serviceRequests;
    std::vector<nlohmann::ordered_json> binaries;
    std::vector<nlohmann::ordered_json> places;
    std::vector<nlohmann::ordered_json> users;
    std::vector<Schedule> schedules;
    // The seed's appointments with their relative dates still unresolved; the state makes them
    // real when it is made from the seed.
    nlohmann::ordered_json appointmentTemplates;
    // The pictures by their path under "assets/" ("practitioners/pr-01.png"): file bytes.
    std::map<std::string, std::string> assets;
    // The practitioners and locations as read (dates resolved), kept to resolve their picture
    // addresses again for another base.
    nlohmann::ordered_json practitionerSource;
    nlohmann::ordered_json locationSource;

    // Throws std::runtime_error naming the file and what is wrong with it.
    static SeedData load(const std::filesystem::path& folder, const std::string& anchorDay);

    // "${day:±N[Thh:mm]}" in every string of `json` replaced by that instant (ISO 8601 with the
    // zone's offset), counted from `anchorDay` ("yyyy-mm-dd").
    static nlohmann::ordered_json resolveDates(const nlohmann::ordered_json& json,
                                               const std::string& anchorDay,
                                               const Foundation::TimeZone& zone);
    // Decodes the practitioners and locations again with "${assets}" at the start of any text
    // replaced by `assetsBaseURL` ("https://127.0.0.4:9443/assets/"). Not while peers serve.
    void resolveAssetURLs(const std::string& assetsBaseURL);
    // The content type of an asset path: "image/png", "image/jpeg" or nothing.
    static std::optional<std::string> assetContentType(const std::string& path);
    // Today's date in `zone`, as "yyyy-mm-dd".
    static std::string today(const Foundation::TimeZone& zone);

    std::shared_ptr<const FHIR::R4::Patient> patient(const std::string& id) const;
    std::shared_ptr<const FHIR::R4::Practitioner> practitioner(const std::string& id) const;
    std::shared_ptr<const FHIR::R4::Location> location(const std::string& id) const;
    // A setting by JSON pointer ("/backend/tenantId"); the empty text when missing.
    std::string setting(const std::string& pointer) const;
};

} // namespace Sandbox
