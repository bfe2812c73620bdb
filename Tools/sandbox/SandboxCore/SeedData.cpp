/*
 * Reads the seed folder into typed FHIR resources, raw JSON lists, pictures and schedules, filling
 * in placeholders on the way. Settings come first, because their time zone is needed to turn day
 * placeholders into dates, and that happens before the resources are decoded. Practitioners and
 * locations are also kept as JSON, so that resolveAssetURLs can decode them again for another base
 * address. Errors in the JSON files are thrown as exceptions, so load returns either a complete
 * seed or none.
 */
#include "SandboxCore/SeedData.h"

#include "FHIR/Error.h"
#include "FHIR/JSONDecoder.h"
#include "Foundation/Calendar.h"
#include "Foundation/ISO8601DateFormatter.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;

json readJSON(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("seed: cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    // Parsing without exceptions yields a discarded value for bad text, which lets the error below
    // name the file.
    auto parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded())
        throw std::runtime_error("seed: " + file.string() + " is not JSON");
    return parsed;
}

json readArray(const std::filesystem::path& file) {
    auto parsed = readJSON(file);
    if (!parsed.is_array())
        throw std::runtime_error("seed: " + file.string() + " must hold a JSON array");
    return parsed;
}

// One bad item fails the whole list. `file` only supplies the name for the error message and is
// not opened here, which is why resolveAssetURLs can pass a bare file name.
template <class R>
std::vector<std::shared_ptr<const R>> decodeAll(const std::filesystem::path& file, const json& items) {
    FHIR::JSONDecoder decoder;
    std::vector<std::shared_ptr<const R>> resources;
    for (const auto& item : items) {
        try {
            auto resource = decoder.decode<R>(item.dump());
            // The lookups by id depend on this; a resource without one could never be found.
            if (!resource->id.value)
                throw std::runtime_error("a resource has no id");
            resources.push_back(std::move(resource));
        } catch (const FHIR::Error& error) {
            throw std::runtime_error("seed: " + file.filename().string() + ": " + error.path() + ": " +
                                     error.message());
        }
    }
    return resources;
}

// A linear search in which the first match wins; null when there is none.
template <class R>
std::shared_ptr<const R> byId(const std::vector<std::shared_ptr<const R>>& resources, const std::string& id) {
    for (const auto& resource : resources)
        if (resource->id.value == id)
            return resource;
    return nullptr;
}

// "09:30" gives 570. Hour 24 is accepted so that a window can end at midnight as "24:00", which is
// 1440.
int minutes(const std::string& text) {
    int hour = 0, minute = 0;
    if (std::sscanf(text.c_str(), "%d:%d", &hour, &minute) != 2 || hour < 0 || hour > 24 || minute < 0 ||
        minute > 59)
        throw std::runtime_error("seed: schedules.json: bad time \"" + text + "\"");
    return hour * 60 + minute;
}

// Every string of `value` that starts with "${assets}" with that prefix replaced by `base`.
json withAssetBase(const json& value, const std::string& base) {
    static const std::string prefix = "${assets}";
    if (value.is_object() || value.is_array()) {
        // Works on a copy and leaves the source's placeholders in place, so it can be run again
        // with a different base. Object keys are not touched.
        json copy = value;
        for (auto& item : copy)
            item = withAssetBase(item, base);
        return copy;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // With an empty base, "${assets}/a.png" becomes "/a.png"; a prefix in the middle of a
        // string stays as it is.
        if (text.starts_with(prefix))
            return base + text.substr(prefix.size());
    }
    return value;
}

// The pictures under `folder`, by their path relative to it. Other files are left out.
std::map<std::string, std::string> readAssets(const std::filesystem::path& folder) {
    std::map<std::string, std::string> assets;
    std::error_code error;
    // A seed without an assets folder is valid and has no pictures; the error code keeps this test
    // from throwing.
    if (!std::filesystem::is_directory(folder, error))
        return assets;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        // The generic form uses forward slashes on every platform, so the keys look the same
        // everywhere, for example "people/a.png".
        const auto path = entry.path().lexically_relative(folder).generic_string();
        if (!SeedData::assetContentType(path))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        assets.emplace(path, bytes.str());
    }
    return assets;
}

std::vector<Schedule> readSchedules(const std::filesystem::path& file) {
    static const std::vector<std::string> days = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    std::vector<Schedule> schedules;
    for (const auto& item : readArray(file)) {
        try {
            Schedule schedule;
            schedule.id = item.at("id").get<std::string>();
            schedule.practitionerId = item.at("practitioner").get<std::string>();
            schedule.locationId = item.at("location").get<std::string>();
            for (const auto& day : item.at("days")) {
                auto found = std::find(days.begin(), days.end(), day.get<std::string>());
                if (found == days.end())
                    throw std::runtime_error("bad day " + day.dump());
                // The position in `days` plus one matches the calendar's numbering: "sun" at 0
                // becomes 1 and "mon" becomes 2. Only these lower-case names are accepted.
                schedule.weekdays.insert(static_cast<int>(found - days.begin()) + 1);
            }
            schedule.startMinute = minutes(item.at("start").get<std::string>());
            schedule.endMinute = minutes(item.at("end").get<std::string>());
            schedule.slotMinutes = item.value("minutes", 30);
            // The minimum length also keeps the loop in SandboxState::makeSlots moving, as a
            // length of zero would never reach the end of the window. A window cannot cross
            // midnight, because its end must come after its start.
            if (schedule.slotMinutes < 5 || schedule.endMinute <= schedule.startMinute)
                throw std::runtime_error("bad time window");
            schedule.visitTypes = item.value("visitTypes", std::vector<std::string>{});
            schedules.push_back(std::move(schedule));
        } catch (const std::exception& error) {
            // Adds the file name to whatever went wrong in the entry, including missing keys and
            // wrong types reported by the JSON library.
            throw std::runtime_error("seed: schedules.json: " + std::string(error.what()));
        }
    }
    return schedules;
}

} // namespace

// Uses the given zone rather than the machine's, so the day may differ from the local one. The
// text has the year-month-day form that resolveDates and SandboxState parse as an anchor day.
std::string SeedData::today(const Foundation::TimeZone& zone) {
    Foundation::Calendar calendar(Foundation::Calendar::Identifier::gregorian);
    calendar.setTimeZone(zone);
    auto now = Foundation::Date::now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d",
                  calendar.component(Foundation::CalendarComponent::year, now),
                  calendar.component(Foundation::CalendarComponent::month, now),
                  calendar.component(Foundation::CalendarComponent::day, now));
    return text;
}

// Walks objects and arrays recursively and returns a copy; values that are not placeholders come
// back unchanged.
json SeedData::resolveDates(const json& value, const std::string& anchorDay,
                            const Foundation::TimeZone& zone) {
    if (value.is_object() || value.is_array()) {
        json copy = value;
        for (auto& item : copy)
            item = resolveDates(item, anchorDay, zone);
        return copy;
    }
    if (!value.is_string())
        return value;
    // The sign is required, the offset has one to four digits and the time is optional. The whole
    // string must match, so a placeholder inside a longer text is left alone.
    static const std::regex pattern(R"(^\$\{day:([+-]\d{1,4})(?:T(\d\d):(\d\d))?\}$)");
    const auto& text = value.get_ref<const std::string&>();
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return value;
    int year = 0, month = 0, day = 0;
    if (std::sscanf(anchorDay.c_str(), "%d-%d-%d", &year, &month, &day) != 3)
        throw std::runtime_error("seed: bad anchor day " + anchorDay);
    Foundation::Calendar calendar(Foundation::Calendar::Identifier::gregorian);
    calendar.setTimeZone(zone);
    Foundation::DateComponents components;
    components.year = year;
    components.month = month;
    // With anchor day 2025-03-30, "${day:+3T09:30}" gives day 33 of March, which the calendar
    // carries over to April 2 at 09:30 in `zone`. Without a time the result is midnight.
    components.day = day + std::stoi(match[1].str());
    components.hour = match[2].matched ? std::stoi(match[2].str()) : 0;
    components.minute = match[3].matched ? std::stoi(match[3].str()) : 0;
    components.second = 0;
    auto date = calendar.date(components);
    if (!date)
        throw std::runtime_error("seed: cannot compute " + text);
    Foundation::ISO8601DateFormatter formatter;
    formatter.setTimeZone(zone);
    return formatter.string(*date);
}

SeedData SeedData::load(const std::filesystem::path& folder, const std::string& anchorDay) {
    SeedData seed;
    seed.settings = readJSON(folder / "settings.json");
    // A missing timeZone falls back to New York, while an unknown name is an error.
    auto zone = Foundation::TimeZone::fromIdentifier(seed.settings.value("timeZone", "America/New_York"));
    if (!zone)
        throw std::runtime_error("seed: settings.json names an unknown time zone");
    seed.timeZone = *zone;
    auto resources = [&](const char* name) {
        return resolveDates(readArray(folder / name), anchorDay, *zone);
    };
    seed.patients = decodeAll<FHIR::R4::Patient>(folder / "patients.json", resources("patients.json"));
    seed.practitionerSource = resources("practitioners.json");
    seed.roles = decodeAll<FHIR::R4::PractitionerRole>(folder / "practitionerRoles.json",
                                                       resources("practitionerRoles.json"));
    seed.locationSource = resources("locations.json");
    seed.assets = readAssets(folder / "assets");
    // Until a peer serves them, the pictures' addresses are their paths.
    seed.resolveAssetURLs("");
    seed.careTeams = decodeAll<FHIR::R4::CareTeam>(folder / "careTeams.json", resources("careTeams.json"));
    seed.serviceRequests = decodeAll<FHIR::R4::ServiceRequest>(folder / "serviceRequests.json",
                                                               resources("serviceRequests.json"));
    // Binaries, places and users are kept as raw JSON: they are neither decoded nor searched for
    // day placeholders.
    for (auto& item : readArray(folder / "binaries.json"))
        seed.binaries.push_back(std::move(item));
    for (auto& item : readArray(folder / "places.json"))
        seed.places.push_back(std::move(item));
    for (auto& item : readArray(folder / "users.json"))
        seed.users.push_back(std::move(item));
    seed.schedules = readSchedules(folder / "schedules.json");
    // Has to follow resolveAssetURLs, which fills the lists that practitioner() and location()
    // search.
    for (const auto& schedule : seed.schedules)
        if (!seed.practitioner(schedule.practitionerId) || !seed.location(schedule.locationId))
            throw std::runtime_error("seed: schedule " + schedule.id +
                                     " names an unknown practitioner or location");
    // Left with their day placeholders, because SandboxState resolves them against its own anchor
    // day when it makes a new state.
    seed.appointmentTemplates = readArray(folder / "appointments.json");
    return seed;
}

// Replaces both lists with newly decoded resources. Pointers handed out earlier stay valid but
// keep the old addresses.
void SeedData::resolveAssetURLs(const std::string& assetsBaseURL) {
    practitioners = decodeAll<FHIR::R4::Practitioner>("practitioners.json",
                                                      withAssetBase(practitionerSource, assetsBaseURL));
    locations = decodeAll<FHIR::R4::Location>("locations.json", withAssetBase(locationSource, assetsBaseURL));
}

// Also decides which files readAssets loads, so a type added here is picked up there too. The
// endings are case-sensitive.
std::optional<std::string> SeedData::assetContentType(const std::string& path) {
    if (path.ends_with(".png"))
        return "image/png";
    if (path.ends_with(".jpg") || path.ends_with(".jpeg"))
        return "image/jpeg";
    return std::nullopt;
}

std::shared_ptr<const FHIR::R4::Patient> SeedData::patient(const std::string& id) const {
    return byId(patients, id);
}

std::shared_ptr<const FHIR::R4::Practitioner> SeedData::practitioner(const std::string& id) const {
    return byId(practitioners, id);
}

std::shared_ptr<const FHIR::R4::Location> SeedData::location(const std::string& id) const {
    return byId(locations, id);
}

// Takes a JSON pointer such as "/a/b", which must start with a slash unless it is empty. A missing
// value and one that is not a string both give an empty string.
std::string SeedData::setting(const std::string& pointer) const {
    auto it = settings.value(json::json_pointer(pointer), json());
    return it.is_string() ? it.get<std::string>() : "";
}

} // namespace Sandbox
