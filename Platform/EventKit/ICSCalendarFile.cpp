#include "EventKit/ICSCalendarFile.h"

#include "EventKit/Error.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/Data.h"

#include <libical/ical.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace EventKit {

namespace {

// libical keeps some state per process (error codes, string buffers); one user at a time.
std::mutex& libicalMutex() {
    static std::mutex mutex;
    return mutex;
}

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

icaltimetype utcTime(const Foundation::Date& date) {
    const auto seconds = static_cast<time_t>(std::llround(date.timeIntervalSince1970()));
    return icaltime_from_timet_with_zone(seconds, 0, icaltimezone_get_utc_timezone());
}

Foundation::Date date(const icaltimetype& time) {
    const icaltimezone* zone = time.zone ? time.zone : icaltimezone_get_utc_timezone();
    return Foundation::Date::fromTimeIntervalSince1970(
        static_cast<double>(icaltime_as_timet_with_zone(time, zone)));
}

// iCalendar allows empty texts but libical drops them as errors, so the names of the texts
// that are empty (not absent) go into one extension property: "X-VANTRA-EMPTY:SUMMARY,LOCATION".
constexpr const char* emptyTextsProperty = "X-VANTRA-EMPTY";

std::string emptyTexts(icalcomponent* event) {
    for (auto* property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY))
        if (std::strcmp(icalproperty_get_x_name(property), emptyTextsProperty) == 0)
            return icalproperty_get_x(property);
    return "";
}

bool listed(const std::string& list, const std::string& name) {
    return ("," + list + ",").find("," + name + ",") != std::string::npos;
}

[[noreturn]] void unreadable(const std::string& origin, const std::string& problem) {
    throw Error(Error::Code::calendarFileUnreadable,
                "The calendar file " + origin + " cannot be read: " + problem);
}

// libical parses leniently and records what it could not parse as X-LIC-ERROR properties.
std::optional<std::string> firstParseError(icalcomponent* component) {
    for (auto* property = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        return std::string(icalproperty_get_xlicerror(property));
    for (auto* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        if (auto error = firstParseError(child))
            return error;
    return std::nullopt;
}

} // namespace

std::string ICSCalendarFile::serialize(const std::vector<Record>& records, const std::string& calendarName) {
    std::lock_guard lock(libicalMutex());
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Vantra//EventKit//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    auto* name = icalproperty_new_x(calendarName.c_str());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    const auto stamp = utcTime(Foundation::Date::now());
    for (const auto& record : records) {
        auto* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(record.uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(record.startDate)));
        icalcomponent_add_property(event, icalproperty_new_dtend(utcTime(record.endDate)));
        std::string empty;
        for (const auto& [value, kind] : {std::pair{&record.title, ICAL_SUMMARY_PROPERTY},
                                          {&record.location, ICAL_LOCATION_PROPERTY},
                                          {&record.notes, ICAL_DESCRIPTION_PROPERTY}}) {
            if (!*value)
                continue;
            if (value->value().empty()) {
                empty += (empty.empty() ? "" : ",") + std::string(icalproperty_kind_to_string(kind));
                continue;
            }
            auto* property = icalproperty_new(kind);
            icalproperty_set_value(property, icalvalue_new_text((*value)->c_str()));
            icalcomponent_add_property(event, property);
        }
        if (!empty.empty()) {
            auto* marker = icalproperty_new_x(empty.c_str());
            icalproperty_set_x_name(marker, emptyTextsProperty);
            icalcomponent_add_property(event, marker);
        }
        icalcomponent_add_component(calendar.get(), event);
    }
    char* written = icalcomponent_as_ical_string_r(calendar.get());
    std::string result = written ? written : "";
    std::free(written);
    return result;
}

std::vector<ICSCalendarFile::Record> ICSCalendarFile::parse(const std::string& text,
                                                            const std::string& origin) {
    std::lock_guard lock(libicalMutex());
    Component root(icalparser_parse_string(text.c_str()));
    icalerror_clear_errno();
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        unreadable(origin, "it is not one iCalendar VCALENDAR");
    if (const auto error = firstParseError(root.get()))
        unreadable(origin, *error);
    std::vector<Record> records;
    for (auto* event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
        Record record;
        const char* uid = icalcomponent_get_uid(event);
        if (!uid || !*uid)
            unreadable(origin, "an event has no UID");
        record.uid = uid;
        const auto start = icalcomponent_get_dtstart(event);
        if (icaltime_is_null_time(start))
            unreadable(origin, "the event " + record.uid + " has no start");
        record.startDate = date(start);
        const auto end = icalcomponent_get_dtend(event);
        record.endDate = icaltime_is_null_time(end) ? record.startDate : date(end);
        const std::string empty = emptyTexts(event);
        for (const auto& [value, kind] : {std::pair{&record.title, ICAL_SUMMARY_PROPERTY},
                                          {&record.location, ICAL_LOCATION_PROPERTY},
                                          {&record.notes, ICAL_DESCRIPTION_PROPERTY}}) {
            if (auto* property = icalcomponent_get_first_property(event, kind))
                *value = std::string(icalvalue_get_text(icalproperty_get_value(property)));
            else if (listed(empty, icalproperty_kind_to_string(kind)))
                *value = std::string();
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<ICSCalendarFile::Record> ICSCalendarFile::read() const {
    std::error_code missing;
    if (!std::filesystem::exists(path_, missing))
        return {};
    std::ifstream stream(path_, std::ios::binary);
    if (!stream)
        unreadable(path_.string(), "the file cannot be opened");
    std::ostringstream contents;
    contents << stream.rdbuf();
    return parse(contents.str(), path_.string());
}

void ICSCalendarFile::write(const std::vector<Record>& records, const std::string& calendarName) const {
    const std::string text = serialize(records, calendarName);
    try {
        std::filesystem::create_directories(path_.parent_path());
        Foundation::writeFileAtomically(Foundation::Data(text), path_, 0600);
    } catch (const std::exception& error) {
        throw Error(Error::Code::internalFailure,
                    std::string("The calendar could not be saved: ") + error.what());
    }
}

std::filesystem::path ICSCalendarFile::moveAside() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    auto target = path_;
    target += std::string(".corrupt-") + stamp;
    for (int attempt = 2; std::filesystem::exists(target); ++attempt) {
        target = path_;
        target += std::string(".corrupt-") + stamp + "-" + std::to_string(attempt);
    }
    std::filesystem::rename(path_, target);
    return target;
}

} // namespace EventKit
