/*
 * Turns calendar records into iCalendar text and back through libical, and reads, replaces or
 * renames the file that holds it. Reading keeps each event's own text beside the decoded fields,
 * and writing copies that text back, so only records without it are built from their fields. A
 * write checks the new records, builds the text, parses it again, compares the result with what
 * was meant, and only then replaces the file. Building and parsing each take the libical lock
 * themselves, so neither may call the other; the small helpers that touch components rely on their
 * caller holding it.
 */
#include "EventKit/ICSCalendarFile.h"

#include "EventKit/Error.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Data.h"

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

namespace EventKit {

namespace {

// libical keeps some state per process (error codes, string buffers); one user at a time.
Foundation::Mutex& libicalMutex() {
    static Foundation::Mutex mutex;
    return mutex;
}

// Freeing a component also frees what was added to it, so only a root that has no parent is put in
// a Component.
struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Whole seconds, as the file holds them.
std::int64_t fileSeconds(const Foundation::Date& date) {
    // Rounds to the nearest second, so 10.4 becomes 10 and 10.6 becomes 11. Dates to be written go
    // through checkRecord first, as llround has no set result for NaN or huge values.
    return std::llround(date.timeIntervalSince1970());
}

icaltimetype utcTime(const Foundation::Date& date) {
    const auto seconds = static_cast<time_t>(fileSeconds(date));
    return icaltime_from_timet_with_zone(seconds, 0, icaltimezone_get_utc_timezone());
}

Foundation::Date date(const icaltimetype& time) {
    // A time with no zone is read as UTC; one with a zone is converted from it.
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

// libical trims the whitespace around a value, so a text beginning or ending with a space or
// tab is also kept exactly, as Base64 in "X-VANTRA-EXACT;X-VANTRA-OF=SUMMARY:...": other readers
// see the plain property, this store the exact text.
constexpr const char* exactTextProperty = "X-VANTRA-EXACT";
// Names the text a property belongs to, since one event can carry exact copies of its title,
// location and notes.
constexpr const char* exactTextOfParameter = "X-VANTRA-OF";

// True for " Tea" and "Tea ", false for "Green tea"; the empty test comes first because front and
// back need a character.
bool losesEdgeWhitespace(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

void addExactText(icalcomponent* event, icalproperty_kind kind, const std::string& text) {
    // Base64 has no spaces or tabs, so trimming at the edges cannot change it.
    auto* property = icalproperty_new_x(Foundation::Data(text).base64EncodedString().c_str());
    icalproperty_set_x_name(property, exactTextProperty);
    auto* of = icalparameter_new_x(icalproperty_kind_to_string(kind));
    icalparameter_set_xname(of, exactTextOfParameter);
    icalproperty_add_parameter(property, of);
    icalcomponent_add_property(event, property);
}

std::optional<std::string> exactText(icalcomponent* event, icalproperty_kind kind) {
    const char* kindName = icalproperty_kind_to_string(kind);
    for (auto* property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        if (std::strcmp(icalproperty_get_x_name(property), exactTextProperty) != 0)
            continue;
        for (auto* parameter = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); parameter;
             parameter = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
            const char* name = icalparameter_get_xname(parameter);
            const char* value = icalparameter_get_xvalue(parameter);
            // Both name and value must match, as the event may carry exact copies of other texts.
            // Data that does not decode is passed over, and parse then falls back to the plain
            // property.
            if (name && value && std::strcmp(name, exactTextOfParameter) == 0 &&
                std::strcmp(value, kindName) == 0)
                if (auto data = Foundation::Data::fromBase64(icalproperty_get_x(property)))
                    return data->toString();
        }
    }
    return std::nullopt;
}

bool listed(const std::string& list, const std::string& name) {
    // The added commas make only whole names match: in ",SUMMARY,LOCATION," the name LOCATION is
    // found but LOC is not, and an empty list holds no name.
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
    // Goes down into nested components too, so a bad line in an alarm inside an event is found.
    for (auto* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        if (auto error = firstParseError(child))
            return error;
    return std::nullopt;
}

// The times libical writes and reads: 0001-01-01T00:00:00Z up to 3000-12-31T23:59:59Z.
constexpr double firstSecond = -62135596800.0;
constexpr double lastSecond = 32535215999.0;

const char* textName(icalproperty_kind kind) {
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY:
        return "title";
    case ICAL_LOCATION_PROPERTY:
        return "location";
    default:
        return "notes";
    }
}

bool isControl(unsigned char c) {
    // Takes an unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as
    // control characters. Carriage return is refused.
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7f;
}

// How a message names an event: by the title the person sees, its control characters blanked.
std::string eventName(const ICSCalendarFile::Record& record) {
    if (!record.title || record.title->find_first_not_of(" \t\n") == std::string::npos)
        return "The untitled event";
    std::string title = *record.title;
    std::replace_if(
        title.begin(), title.end(), [](unsigned char c) { return c == '\n' || isControl(c); }, ' ');
    return "The event \u201c" + title + "\u201d";
}

// A component's iCalendar text, as libical writes it.
std::string componentText(icalcomponent* component) {
    char* written = icalcomponent_as_ical_string_r(component);
    std::string text = written ? written : "";
    std::free(written);
    return text;
}

bool sameRecord(const ICSCalendarFile::Record& a, const ICSCalendarFile::Record& b) {
    // Compares whole seconds, because a start of 10.4 is written and read back as 10. The kept
    // text is left out: a new record has none before the write.
    return a.uid == b.uid && a.title == b.title && a.location == b.location && a.notes == b.notes &&
           fileSeconds(a.startDate) == fileSeconds(b.startDate) &&
           fileSeconds(a.endDate) == fileSeconds(b.endDate);
}

} // namespace

void ICSCalendarFile::checkRecord(const Record& record) {
    auto refuse = [&](Error::Code code, const std::string& problem) {
        throw Error(code, eventName(record) + " cannot be saved: " + problem);
    };
    for (const auto& [date, name] : {std::pair{record.startDate, "start"}, {record.endDate, "end"}}) {
        const double seconds = date.timeIntervalSince1970();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. Each limit itself is allowed.
        if (!(seconds >= firstSecond && seconds <= lastSecond))
            refuse(Error::Code::dateOutOfRange,
                   std::string("its ") + name +
                       " date lies outside the years 1 to 3000 that the calendar can hold");
    }
    for (const auto& [value, kind] : {std::pair{&record.title, ICAL_SUMMARY_PROPERTY},
                                      {&record.location, ICAL_LOCATION_PROPERTY},
                                      {&record.notes, ICAL_DESCRIPTION_PROPERTY}}) {
        if (*value && std::any_of((*value)->begin(), (*value)->end(), isControl))
            refuse(Error::Code::invalidText, std::string("its ") + textName(kind) +
                                                 " holds a control character the calendar cannot keep");
    }
}

std::string ICSCalendarFile::serialize(const Contents& contents, const std::string& calendarName) {
    Foundation::MutexLock lock(libicalMutex());
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Vantra//EventKit//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    auto* name = icalproperty_new_x(calendarName.c_str());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    // Kept texts came from libical, so they parse; one that did not would be missing from the
    // read-back and refused there.
    auto addKept = [&](const std::string& text) {
        if (auto* component = icalcomponent_new_from_string(text.c_str()))
            icalcomponent_add_component(calendar.get(), component);
    };
    // Other components go first, so time zones stand before the events that may refer to them.
    for (const auto& text : contents.otherComponents)
        addKept(text);
    const auto stamp = utcTime(Foundation::Date::now());
    for (const auto& record : contents.events) {
        if (record.text) {
            addKept(*record.text);
            continue;
        }
        auto* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(record.uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(record.startDate)));
        icalcomponent_add_property(event, icalproperty_new_dtend(utcTime(record.endDate)));
        std::string empty;
        for (const auto& [value, kind] : {std::pair{&record.title, ICAL_SUMMARY_PROPERTY},
                                          {&record.location, ICAL_LOCATION_PROPERTY},
                                          {&record.notes, ICAL_DESCRIPTION_PROPERTY}}) {
            // Absent, empty and filled texts must stay distinct: absent writes nothing, empty puts
            // its name in the marker, filled is written out. An empty title and an empty location
            // give "SUMMARY,LOCATION".
            if (!*value)
                continue;
            if (value->value().empty()) {
                empty += (empty.empty() ? "" : ",") + std::string(icalproperty_kind_to_string(kind));
                continue;
            }
            // A text of only spaces and tabs would read as an empty value, which libical drops
            // as an error: it is written in the exact form alone.
            if ((*value)->find_first_not_of(" \t") != std::string::npos) {
                auto* property = icalproperty_new(kind);
                icalproperty_set_value(property, icalvalue_new_text((*value)->c_str()));
                icalcomponent_add_property(event, property);
            }
            // " Tea" is written twice, as the plain property and in the exact form; a text of two
            // spaces is written only here.
            if (losesEdgeWhitespace(**value))
                addExactText(event, kind, **value);
        }
        if (!empty.empty()) {
            auto* marker = icalproperty_new_x(empty.c_str());
            icalproperty_set_x_name(marker, emptyTextsProperty);
            icalcomponent_add_property(event, marker);
        }
        icalcomponent_add_component(calendar.get(), event);
    }
    return componentText(calendar.get());
}

ICSCalendarFile::Contents ICSCalendarFile::parse(const std::string& text, const std::string& origin) {
    Foundation::MutexLock lock(libicalMutex());
    Component root(icalparser_parse_string(text.c_str()));
    icalerror_clear_errno();
    // Empty text and text with several calendars are refused here as well.
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        unreadable(origin, "it is not one iCalendar VCALENDAR");
    // One bad line refuses the whole file. Going on without it would drop it for good at the next
    // write.
    if (const auto error = firstParseError(root.get()))
        unreadable(origin, *error);
    Contents contents;
    // libical keeps the loop position inside root, so the body must not start another component
    // loop on root; loops over the event's own properties do not disturb it.
    for (auto* event = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); event;
         event = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(event) != ICAL_VEVENT_COMPONENT) {
            contents.otherComponents.push_back(componentText(event));
            continue;
        }
        Record record;
        const char* uid = icalcomponent_get_uid(event);
        // Saving, removing and looking up find events by UID, so one without it could not be
        // addressed.
        if (!uid || !*uid)
            unreadable(origin, "an event has no UID");
        record.uid = uid;
        const auto start = icalcomponent_get_dtstart(event);
        if (icaltime_is_null_time(start))
            unreadable(origin, "the event " + record.uid + " has no start");
        record.startDate = date(start);
        const auto end = icalcomponent_get_dtend(event);
        // Without an end the event lasts no time, which the range search handles as its own case.
        record.endDate = icaltime_is_null_time(end) ? record.startDate : date(end);
        const std::string empty = emptyTexts(event);
        for (const auto& [value, kind] : {std::pair{&record.title, ICAL_SUMMARY_PROPERTY},
                                          {&record.location, ICAL_LOCATION_PROPERTY},
                                          {&record.notes, ICAL_DESCRIPTION_PROPERTY}}) {
            // The order matters: the exact form wins because the plain property beside it may have
            // lost its edge whitespace, and the marker counts only when neither is there. With
            // none of the three, the text stays nullopt.
            if (auto exact = exactText(event, kind))
                *value = std::move(exact);
            else if (auto* property = icalcomponent_get_first_property(event, kind))
                *value = std::string(icalvalue_get_text(icalproperty_get_value(property)));
            else if (listed(empty, icalproperty_kind_to_string(kind)))
                *value = std::string();
        }
        record.text = componentText(event);
        contents.events.push_back(std::move(record));
    }
    return contents;
}

ICSCalendarFile::Contents ICSCalendarFile::read() const {
    std::error_code missing;
    // No file yet means an empty calendar; the first write creates it. A file that exists but is
    // empty goes to parse and is refused.
    if (!std::filesystem::exists(path_, missing))
        return {};
    std::ifstream stream(path_, std::ios::binary);
    if (!stream)
        unreadable(path_.string(), "the file cannot be opened");
    std::ostringstream contents;
    contents << stream.rdbuf();
    return parse(contents.str(), path_.string());
}

void ICSCalendarFile::write(const Contents& contents, const std::string& calendarName) const {
    // Records with kept text are not checked, so an odd event already in the file does not stop
    // another one from being saved.
    for (const auto& record : contents.events)
        if (!record.text)
            checkRecord(record);
    const std::string text = serialize(contents, calendarName);
    // Read back before replacing: a file this store could not read would lose every event in it.
    Contents written;
    try {
        written = parse(text, path_.string());
    } catch (const Error& error) {
        // Reported as an internal failure, not as an unreadable file: the file on disk has not
        // been touched.
        throw Error(Error::Code::internalFailure,
                    "The calendar was not saved: the new file would not read back (" +
                        error.localizedDescription() + ")");
    }
    const auto& records = contents.events;
    // The four-iterator form also fails when the counts differ, and order counts too. Other
    // components are compared by number alone.
    if (!std::equal(records.begin(), records.end(), written.events.begin(), written.events.end(),
                    sameRecord) ||
        written.otherComponents.size() != contents.otherComponents.size())
        throw Error(Error::Code::internalFailure,
                    "The calendar was not saved: the new file would not read back as saved");
    try {
        // The folder may not exist before the first save. Mode 0600 lets only the file's owner
        // read and write it.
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
    // Rename would replace an existing file on POSIX, so a free name is searched for: a second
    // file in the same second gets "-2", the next "-3". Each try starts again from path_, since +=
    // appends.
    for (int attempt = 2; std::filesystem::exists(target); ++attempt) {
        target = path_;
        target += std::string(".corrupt-") + stamp + "-" + std::to_string(attempt);
    }
    std::filesystem::rename(path_, target);
    return target;
}

} // namespace EventKit
