// The product backend: its client-credentials token, then, with that bearer token, care
// locations, the shared appointments, the free-slot search and booking.

#include "FHIR/Error.h"
#include "FHIR/R4/Slot.h"
#include "Foundation/Data.h"
#include "Foundation/ISO8601DateFormatter.h"
#include "SandboxCore/ClinicalSearches.h"
#include "SandboxCore/Geo.h"
#include "SandboxCore/Peers.h"

#include <algorithm>
#include <cmath>
#include <openssl/crypto.h>
#include <variant>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
using FHIR::R4::Appointment;
// Upper limit handed to freeSlots() for one `$find` request.
constexpr size_t largestSlotCount = 1000;
// Longest `$find` range; slotQuery() compares in seconds, so 400 days become 34,560,000.
constexpr double largestSearchDays = 400;

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
// buffers. For equal sizes the time taken does not depend on where the contents differ, which a
// plain == would not promise.
bool sameSecret(const std::string& given, const std::string& expected) {
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// Checks the client first, then the grant type, then the tenant, and answers with the first
// failure. A request with a wrong password therefore gets 401 even if its grant type is missing
// too; the later failures are 400.
PeerResponse issueToken(const PeerRequest& request, const PeerContext& context) {
    auto form = request.formFields();
    // Looks in the query string first and falls back to the form body, so a parameter sent in both
    // places is taken from the query.
    auto value = [&](const std::string& name) {
        auto fromQuery = request.queryValue(name);
        return fromQuery ? fromQuery : firstValue(form, name);
    };
    auto authorization = request.header("Authorization").value_or("");
    std::optional<Foundation::Data> decoded;
    if (authorization.rfind("Basic ", 0) == 0)
        decoded = Foundation::Data::fromBase64(authorization.substr(6));
    // A missing header, another scheme and undecodable base64 all end up as empty credentials, and
    // so go through the same comparison and the same 401 as a wrong password.
    std::string credentials = decoded ? decoded->toString() : "";
    // Splits at the first colon, so a password may contain colons itself: "app:a:b" gives the user
    // "app" and the password "a:b". Without a colon both stay empty.
    auto colon = credentials.find(':');
    std::string user = colon == std::string::npos ? "" : credentials.substr(0, colon);
    std::string password = colon == std::string::npos ? "" : credentials.substr(colon + 1);
    // Both results are computed before either is tested, so a wrong user name does not skip the
    // password comparison.
    bool userMatches = sameSecret(user, context.seed->setting("/backend/clientUserName"));
    bool passwordMatches = sameSecret(password, context.seed->setting("/backend/clientPassword"));
    if (!userMatches || !passwordMatches) {
        auto response = PeerResponse::oauthError(401, "invalid_client", "Client authentication failed.");
        response.withHeader("WWW-Authenticate", "Basic realm=\"backend\"");
        return response;
    }
    auto grant = value("grant_type");
    if (!grant || grant->empty())
        return PeerResponse::oauthError(400, "invalid_request", "grant_type is required.");
    if (*grant != "client_credentials")
        return PeerResponse::oauthError(400, "unsupported_grant_type",
                                        "Only client_credentials is supported.");
    auto tenant = value("tenant_id");
    if (!tenant || !sameSecret(*tenant, context.seed->setting("/backend/tenantId")))
        return PeerResponse::oauthError(400, "invalid_request", "The tenant is not known.");
    // "backend" is the same word that refuseWithoutToken() passes to validate(); changing one
    // without the other would make the routes refuse the tokens issued here.
    auto token = context.tokens->issue({"backend", "", user, ""});
    auto response =
        PeerResponse::json(200, {{"access_token", token},
                                 {"token_type", "Bearer"},
                                 {"expires_in", static_cast<long long>(context.tokens->lifetime())}});
    // The answer carries a credential, so caches are told not to keep it.
    response.withHeader("Cache-Control", "no-store").withHeader("Pragma", "no-cache");
    return response;
}

// An empty result means the request may go on; otherwise the result is the finished 401 answer.
// The challenge names invalid_token only if a token was sent, so a client can tell a rejected
// token from a forgotten one.
std::optional<PeerResponse> refuseWithoutToken(const PeerRequest& request, const PeerContext& context) {
    auto token = request.bearerToken();
    if (token && context.tokens->validate(*token, "backend"))
        return std::nullopt;
    auto response = FHIRSupport::outcome(request, 401, "login",
                                         token ? "The access token is invalid or has expired."
                                               : "A bearer token is required.");
    response.withHeader("WWW-Authenticate", token ? "Bearer realm=\"backend\", error=\"invalid_token\""
                                                  : "Bearer realm=\"backend\"");
    return response;
}

using Handler = std::function<PeerResponse(const PeerRequest&)>;
// Wraps a handler so that it runs only after the bearer token has been accepted. The handler is
// moved into the returned function, but the context is held by reference and has to outlive the
// server's routes.
Handler guarded(const PeerContext& context, Handler handler) {
    return [&context, handler = std::move(handler)](const PeerRequest& request) {
        if (auto refused = refuseWithoutToken(request, context))
            return *refused;
        return handler(request);
    };
}

// Last step of the searches here: searchset() builds the answer from the collected matches, and an
// empty result from it is reported as a paging error with status 400.
PeerResponse page(const PeerRequest& request, const PeerContext& context, const FHIRSupport::Search& search) {
    auto response = FHIRSupport::searchset(request, context.backendBaseURL + "fhir/", search);
    return response
               ? *response
               : FHIRSupport::outcome(request, 400, "invalid", "_count and _offset must be whole numbers.");
}

// A decimal without a value counts as 0.
double decimal(const FHIR::Primitive<FHIR::Decimal>& value) {
    return value.value ? value.value->doubleValue() : 0;
}

// Accepts the resource id or the value of the first identifier; further identifiers are not looked
// at. The first match in seed order wins, and null means that none matched.
std::shared_ptr<const FHIR::R4::Location> findLocation(const PeerContext& context, const std::string& id) {
    for (const auto& location : context.seed->locations)
        if (location->id.value == id ||
            (!location->identifier.empty() && location->identifier[0].value.value == id))
            return location;
    return nullptr;
}

// Reads `near` once, before the loop, so that a malformed value is refused even if no location
// would match. Each location then has to pass the text, type and status filters before its
// distance is measured.
PeerResponse searchLocations(const PeerRequest& request, const PeerContext& context) {
    std::optional<std::array<double, 3>> near; // latitude, longitude, radius in miles
    if (auto text = request.queryValue("near"); text && !text->empty()) {
        auto parts = FHIRSupport::splitList(*text, '|');
        bool valid = parts.size() >= 2 && parts.size() <= 4;
        // The third value is the radius used when `near` gives only a position. "47.6|-122.3"
        // searches within 25 miles, while "47.6|-122.3|10|km" searches within 10 / 1.609344, about
        // 6.2 miles.
        std::array<double, 3> values{0, 0, 25};
        // Only the first three parts are numbers; a fourth is the unit. The loop ends at the first
        // part that does not parse.
        for (size_t i = 0; valid && i < std::min<size_t>(parts.size(), 3); ++i) {
            char* end = nullptr;
            values[i] = std::strtod(parts[i].c_str(), &end);
            // strtod() stops at the first character it cannot use, so the end pointer must be at
            // the terminator: "12abc" is refused. It also accepts "inf" and "nan", which
            // isfinite() rules out.
            valid = *end == '\0' && std::isfinite(values[i]);
        }
        std::string unit = parts.size() == 4 ? parts[3] : "mi";
        valid = valid && std::fabs(values[0]) <= 90 && std::fabs(values[1]) <= 180 && values[2] >= 0 &&
                (unit == "mi" || unit == "[mi_i]" || unit == "km");
        if (!valid)
            return FHIRSupport::outcome(request, 400, "invalid",
                                        "near needs latitude|longitude|distance|unit.");
        // Distances below are computed in miles, so a radius in kilometres is converted once here.
        if (unit == "km")
            values[2] /= 1.609344;
        near = values;
    }
    std::vector<std::pair<double, std::shared_ptr<const FHIR::R4::Location>>> found;
    for (const auto& location : context.seed->locations) {
        bool keep = true;
        // Parameters narrow the result together, and a repeated parameter narrows it again. Empty
        // values are skipped, and keys not named below, such as `near` or `_count`, have no effect
        // on this filter.
        for (const auto& [key, value] : request.query) {
            if (value.empty())
                continue;
            if (key == "name:contains")
                keep = keep && FHIRSupport::containsText(location->name.valueOr(""), value);
            else if (key == "name")
                keep = keep && FHIRSupport::startsWithText(location->name.valueOr(""), value);
            else if (key == "type") {
                // Within one `type` value the listed tokens are alternatives: it is enough that
                // one of them matches one of the location's types.
                bool any = false;
                for (const auto& token : FHIRSupport::splitList(value))
                    for (const auto& type : location->type)
                        any = any || FHIRSupport::tokenMatches(type, token);
                keep = keep && any;
            } else if (key == "status")
                keep = keep && location->status.value == value;
        }
        double miles = 0;
        if (keep && near) {
            // A location without a position cannot be measured, so a `near` search leaves it out;
            // other searches still return it.
            if (!location->position)
                continue;
            miles = distanceInMiles((*near)[0], (*near)[1], decimal(location->position->latitude),
                                    decimal(location->position->longitude));
            keep = miles <= (*near)[2];
        }
        if (keep)
            found.emplace_back(miles, location);
    }
    // Nearest first. The stable sort keeps seed order between equal distances, and without `near`
    // the seed order is left as it is.
    if (near)
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    FHIRSupport::Search search;
    for (auto& [miles, location] : found)
        search.matches.push_back(location);
    return page(request, context, search);
}

// Start in seconds since 1970, used for both the date filter and sorting. An appointment with a
// missing or unreadable start counts as 0, so it sorts as if it began in 1970.
double startOf(const Appointment& appointment) {
    if (appointment.start.value)
        if (auto moment = appointment.start.value->moment())
            return moment->timeIntervalSince1970();
    return 0;
}

// Answers only for a named patient: without one the request is refused rather than listing
// everybody's appointments. Filtering comes first, then sorting, and the included practitioners
// are gathered from the matches that remain.
PeerResponse listAppointments(const PeerRequest& request, const PeerContext& context) {
    std::string patient;
    // The names are tried in this order and the first one with a non-empty value is used; the
    // others are then ignored, not combined with it.
    for (const char* name : {"actor:Patient", "patient", "actor"})
        if (auto value = request.queryValue(name); value && !value->empty() && patient.empty())
            patient = *value;
    if (patient.empty())
        return FHIRSupport::outcome(request, 400, "required",
                                    "Search appointments by patient (actor:Patient).");
    std::vector<FHIRSupport::DateCondition> dates;
    // Each `date` parameter adds a condition and an appointment must meet all of them, so two
    // parameters can bound a range. One unreadable value refuses the whole search instead of being
    // dropped, which would widen the result.
    for (const auto& text : request.queryValues("date")) {
        auto condition = FHIRSupport::parseDateCondition(text);
        if (!condition)
            return FHIRSupport::outcome(request, 400, "invalid",
                                        "\"" + text + "\" is not a date search value.");
        dates.push_back(*condition);
    }
    auto excluded = FHIRSupport::splitList(request.queryValue("status:not").value_or(""));
    auto wanted = FHIRSupport::splitList(request.queryValue("status").value_or(""));
    std::vector<std::shared_ptr<const Appointment>> matches;
    for (const auto& appointment : context.state->appointments()) {
        // One participant that refers to the patient is enough.
        bool mine = false;
        for (const auto& participant : appointment->participant)
            mine = mine || FHIRSupport::referenceMatches(participant.actor, "Patient", patient);
        std::string status = appointment->status.valueOr("");
        // Exclusion goes before selection: a status named in both `status:not` and `status` is
        // left out. With no `status` given, every status that is not excluded passes.
        bool keep = mine && std::find(excluded.begin(), excluded.end(), status) == excluded.end() &&
                    (wanted.empty() || std::find(wanted.begin(), wanted.end(), status) != wanted.end());
        for (const auto& condition : dates)
            keep = keep && condition.matches(startOf(*appointment));
        if (keep)
            matches.push_back(appointment);
    }
    // Any other `_sort` value is ignored and leaves the order in which the state lists the
    // appointments.
    auto sort = request.queryValue("_sort").value_or("");
    if (sort == "date" || sort == "-date")
        std::stable_sort(matches.begin(), matches.end(),
                         [descending = sort == "-date"](const auto& a, const auto& b) {
                             // Descending order swaps the comparison rather than reversing the
                             // sorted list, so appointments with equal starts keep their order in
                             // both directions. Both comparisons are strict, as std::stable_sort
                             // requires.
                             return descending ? startOf(*a) > startOf(*b) : startOf(*a) < startOf(*b);
                         });
    // Both include values have the same effect: `Appointment:actor` adds practitioners too, but no
    // patients or locations.
    bool withPractitioners = false;
    for (const auto& include : request.queryValues("_include"))
        withPractitioners =
            withPractitioners || include == "Appointment:practitioner" || include == "Appointment:actor";

    FHIRSupport::Search search;
    for (const auto& appointment : matches) {
        search.matches.push_back(appointment);
        if (!withPractitioners)
            continue;
        // Participants without an actor, with an actor of another type, or with a practitioner the
        // seed does not know add nothing and cause no error.
        for (const auto& participant : appointment->participant)
            if (participant.actor)
                if (auto id = FHIRSupport::referencedId(*participant.actor, "Practitioner"))
                    if (auto practitioner = context.seed->practitioner(*id))
                        search.includes.push_back(practitioner);
    }
    return page(request, context, search);
}

// An empty display leaves the field unset instead of setting it to an empty string.
FHIR::Reference reference(const std::string& text, const std::string& display) {
    FHIR::Reference result;
    result.reference = text;
    if (!display.empty())
        result.display = display;
    return result;
}

// Uses the first recorded name only: all its prefixes, the first given name, then the family name.
// Prefix "Dr.", given names "Ada" and "May" and family name "Lund" become "Dr. Ada Lund".
std::string practitionerName(const FHIR::R4::Practitioner& practitioner) {
    if (practitioner.name.empty())
        return "";
    const auto& name = practitioner.name.front();
    std::string text;
    for (const auto& prefix : name.prefix)
        text += prefix.valueOr("") + " ";
    if (!name.given.empty())
        text += name.given.front().valueOr("") + " ";
    return text + name.family.valueOr("");
}

// Marks every participant as required; only the acceptance status differs between callers.
Appointment::Participant participant(FHIR::Reference actor, const char* status) {
    Appointment::Participant result;
    result.actor = std::move(actor);
    result.required = std::string("required");
    result.status = std::string(status);
    return result;
}

// Formats the moment in the seed's time zone and parses the text back, because the FHIR value is
// built from a string. Slots and appointments both get their times here, so they are written
// alike.
FHIR::Primitive<FHIR::Instant> instant(const PeerContext& context, double seconds) {
    Foundation::ISO8601DateFormatter formatter;
    formatter.setTimeZone(context.seed->timeZone);
    FHIR::Primitive<FHIR::Instant> result;
    result.value =
        FHIR::DateTime::parse(formatter.string(Foundation::Date::fromTimeIntervalSince1970(seconds)));
    return result;
}

// Takes the id from the first parameter called `name`. With type "Patient", "fhir/Patient/7" gives
// "7"; a text without "Patient/" is returned whole, so a bare "7" works too. A missing parameter
// gives an empty string. Each element has to be an object, since value() throws on other kinds of
// JSON; slotQuery() checks that before calling.
std::string referenceTail(const json& parameters, const std::string& name, const std::string& type) {
    for (const auto& parameter : parameters)
        if (parameter.value("name", "") == name) {
            std::string text = parameter.value("/valueReference/reference"_json_pointer, std::string());
            auto marker = text.rfind(type + "/");
            return marker == std::string::npos ? text : text.substr(marker + type.size() + 1);
        }
    return "";
}

// What a `$find` body asks for: a time range, the patient, and optionally a practitioner, a
// location and a visit type.
struct SlotQuery {
    // Seconds on the same scale as the clock, which findSlots() compares them with. Once
    // slotQuery() has returned the query, end is later than start.
    double start = 0, end = 0;
    json visit; // the first coding of serviceType
    // The patient is known to the seed once slotQuery() has returned the query. The other two are
    // empty if the request did not name them.
    std::string patientId, practitionerId, locationId;
};

// The query of a `$find` body, or the 400 answer that says what is wrong with it.
std::variant<SlotQuery, PeerResponse> slotQuery(const PeerRequest& request, const PeerContext& context) {
    // Parsing with exceptions turned off yields a discarded value for malformed JSON, which
    // becomes a 400 below. The order of the tests matters: value() throws on anything but an
    // object, so is_object() has to come first.
    auto body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || body.value("resourceType", "") != "Parameters" ||
        !body.contains("parameter") || !body["parameter"].is_array())
        return FHIRSupport::outcome(request, 400, "invalid", "The body must be a FHIR Parameters resource.");
    const json& parameters = body["parameter"];
    std::optional<double> start, end;
    SlotQuery query;
    for (const auto& parameter : parameters) {
        if (!parameter.is_object())
            return FHIRSupport::outcome(request, 400, "invalid", "Every parameter must be an object.");
        std::string name = parameter.value("name", "");
        if (name == "start" || name == "end") {
            // A text that is not a date-time leaves the bound empty, and the check after the loop
            // refuses it just like a missing one. If a bound is repeated, the last one counts.
            auto moment = FHIRSupport::parseMoment(parameter.value("valueDateTime", ""));
            (name == "start" ? start : end) = moment;
        } else if (name == "serviceType" && parameter.contains("valueCodeableConcept")) {
            // Reduces the list of codings to its first entry. A missing or empty list becomes
            // null, which later reads as no visit type.
            query.visit = parameter["valueCodeableConcept"].value("coding", json());
            if (query.visit.is_array())
                query.visit = query.visit.empty() ? json() : query.visit[0];
        }
    }
    // Also refuses a range of more than 400 days; exactly 400 days still passes.
    if (!start || !end || *end <= *start || *end - *start > largestSearchDays * 86400)
        return FHIRSupport::outcome(request, 400, "invalid",
                                    "start and end must be date-times, start before end.");
    query.start = *start;
    query.end = *end;
    query.patientId = referenceTail(parameters, "patient-reference", "Patient");
    query.practitionerId = referenceTail(parameters, "practitioner-reference", "Practitioner");
    query.locationId = referenceTail(parameters, "location-reference", "Location");
    // The patient is looked up unconditionally, because a search needs one. The practitioner and
    // location below are checked only if given.
    if (!context.seed->patient(query.patientId))
        return FHIRSupport::outcome(request, 400, "invalid", "patient-reference must name a known patient.");
    if (!query.practitionerId.empty() && !context.seed->practitioner(query.practitionerId))
        return FHIRSupport::outcome(request, 400, "invalid",
                                    "practitioner-reference names no known practitioner.");
    if (!query.locationId.empty() && !findLocation(context, query.locationId))
        return FHIRSupport::outcome(request, 400, "invalid", "location-reference names no known location.");
    return query;
}

// The visit type as the slots and appointments carry it; empty without a code.
FHIR::CodeableConcept visitType(const json& visit) {
    // Returned as it is, without coding or text, if the request's coding holds no code.
    FHIR::CodeableConcept type;
    std::string code = visit.is_object() ? visit.value("code", "") : "";
    if (code.empty())
        return type;
    FHIR::Coding coding;
    // The system is set here whatever the request's coding said; only its code and display are
    // taken over.
    coding.system = std::string("urn:vantra:visit-type");
    coding.code = code;
    // Without a display the code stands in for it, here and in the text: {"code":"checkup"} is
    // shown as "checkup".
    coding.display = visit.value("display", code);
    type.coding.push_back(coding);
    type.text = visit.value("display", code);
    return type;
}

// A proposed appointment for one free slot, holding the slot as a contained resource.
std::shared_ptr<Appointment> proposedAppointment(const PeerContext& context, const ScheduledSlot& slot,
                                                 const std::optional<FHIR::CodeableConcept>& visit,
                                                 const FHIR::R4::Patient& patient,
                                                 const std::string& patientId) {
    // Both results are dereferenced below without a test, so every schedule must name a
    // practitioner and a location that the seed holds.
    auto practitioner = context.seed->practitioner(slot.schedule->practitionerId);
    auto location = context.seed->location(slot.schedule->locationId);
    auto contained = std::make_shared<FHIR::R4::Slot>();
    contained->id = slot.id;
    contained->schedule = reference("Schedule/" + slot.schedule->id, "");
    contained->status = std::string("free");
    contained->start = instant(context, slot.start);
    contained->end = instant(context, slot.end);
    if (visit)
        contained->serviceType.push_back(*visit);

    auto proposed = std::make_shared<Appointment>();
    // Only a label for the proposal: book() replaces it with an id of its own.
    proposed->id = "proposed-" + slot.id;
    proposed->status = std::string("proposed");
    if (visit) {
        proposed->serviceType.push_back(*visit);
        proposed->appointmentType = *visit;
    }
    proposed->start = contained->start;
    proposed->end = contained->end;
    // Whole minutes, with a remainder cut off: a slot of 1800 seconds gives 30.
    proposed->minutesDuration = static_cast<std::int32_t>((slot.end - slot.start) / 60);
    // The "#" refers to the slot contained in this same appointment. slotIdOf() strips it again,
    // so a client can send the proposal back unchanged to book it.
    proposed->slot.push_back(reference("#" + slot.id, ""));
    proposed->contained.push_back(contained);
    std::string patientName = patient.name.empty() ? "" : patient.name.front().text.valueOr("");
    // The patient has yet to agree, while the practitioner and the location count as accepted.
    // Booking turns the patient's status into accepted as well.
    proposed->participant.push_back(
        participant(reference("Patient/" + patientId, patientName), "needs-action"));
    proposed->participant.push_back(participant(
        reference("Practitioner/" + slot.schedule->practitionerId, practitionerName(*practitioner)),
        "accepted"));
    proposed->participant.push_back(participant(
        reference("Location/" + slot.schedule->locationId, location->name.valueOr("")), "accepted"));
    return proposed;
}

// Turns each free slot into a proposed appointment. The parsed query is either a SlotQuery or a
// finished refusal, which is passed on unchanged.
PeerResponse findSlots(const PeerRequest& request, const PeerContext& context) {
    auto parsed = slotQuery(request, context);
    if (auto* refusal = std::get_if<PeerResponse>(&parsed))
        return *refusal;
    const SlotQuery& query = std::get<SlotQuery>(parsed);
    // Not null here, because slotQuery() has refused unknown patients; it is dereferenced in the
    // loop.
    auto patient = context.seed->patient(query.patientId);
    // Without a code no visit type is set, and the proposals then carry neither a service type nor
    // an appointment type.
    const std::string visitCode = query.visit.is_object() ? query.visit.value("code", "") : "";
    const auto visit = visitCode.empty() ? std::nullopt : std::optional(visitType(query.visit));
    // Only slots that can still be booked: starting at least a minute from now.
    double from = std::max(query.start, Foundation::Clock::current()->now() + 60);
    FHIRSupport::Search search;
    // The lower bound is the later of the requested start and a minute from now, so a range that
    // began in the past offers only what lies ahead.
    for (const auto& slot : context.state->freeSlots(query.practitionerId, query.locationId, visitCode, from,
                                                     query.end, largestSlotCount))
        search.matches.push_back(proposedAppointment(context, slot, visit, *patient, query.patientId));
    // The app asks for a month of slots at once and reads one answer: give it all of them.
    search.wholeAnswer = true;
    return page(request, context, search);
}

// Tries the slot references first, in order, then the contained resources; an empty string means
// no slot was named. "#s-12" and "Slot/s-12" both give "s-12".
std::string slotIdOf(const Appointment& appointment) {
    for (const auto& slot : appointment.slot) {
        std::string text = slot.reference.valueOr("");
        // Searching from position 0 only makes this a test for a leading "#".
        if (text.rfind('#', 0) == 0)
            return text.substr(1);
        if (auto id = FHIRSupport::referencedId(slot, "Slot"))
            return *id;
    }
    // Reached only if no reference gave an id: the first contained slot that has an id is used.
    for (const auto& resource : appointment.contained)
        if (resource->resourceType() == "Slot" && resource->id.value)
            return *resource->id.value;
    return "";
}

// Takes from the request which slot, patient and participants are meant, and sets id, status,
// times and duration itself. All checks on the request run before the appointment is changed, and
// the state's book() comes last, so a refused request stores nothing.
PeerResponse book(const PeerRequest& request, const PeerContext& context) {
    std::shared_ptr<Appointment> appointment;
    try {
        // Decoding errors are caught here and reported with the path of the offending element, so
        // a client sees which field was wrong.
        appointment = decodeAppointmentLeniently(request.body);
    } catch (const FHIR::Error& error) {
        return FHIRSupport::outcome(request, 400, "invalid", error.path() + ": " + error.message());
    }
    std::string slotId = slotIdOf(*appointment);
    // Finding the slot shows that it exists, not that it is free; that is settled by the state's
    // book() below.
    auto slot = slotId.empty() ? std::nullopt : context.state->slot(slotId);
    if (!slot)
        return FHIRSupport::outcome(request, 400, "invalid", "The appointment names no known slot.");
    // A slot that begins at this very moment can still be booked. findSlots() only offers slots at
    // least a minute ahead, which leaves a client some time to answer.
    if (slot->start < Foundation::Clock::current()->now())
        return FHIRSupport::outcome(request, 409, "conflict", "The slot has already begun.");
    std::string patientId, practitionerId;
    bool hasLocation = false;
    // Reads the roles from the participants' references. If several name a patient, the last one
    // counts, and likewise for practitioners.
    for (const auto& member : appointment->participant) {
        if (!member.actor)
            continue;
        if (auto id = FHIRSupport::referencedId(*member.actor, "Patient"))
            patientId = *id;
        if (auto id = FHIRSupport::referencedId(*member.actor, "Practitioner"))
            practitionerId = *id;
        hasLocation = hasLocation || FHIRSupport::referencedId(*member.actor, "Location").has_value();
    }
    auto patient = context.seed->patient(patientId);
    if (!patient)
        return FHIRSupport::outcome(request, 400, "invalid", "The appointment names no known patient.");
    // A practitioner may be left out, but one that is named must be the slot's own.
    if (!practitionerId.empty() && practitionerId != slot->schedule->practitionerId)
        return FHIRSupport::outcome(request, 400, "invalid", "The slot belongs to another practitioner.");
    // A client may send only the patient: the practitioner, and below it the location, are then
    // filled in from the slot's schedule, so a stored booking has both.
    if (practitionerId.empty()) {
        auto practitioner = context.seed->practitioner(slot->schedule->practitionerId);
        appointment->participant.push_back(participant(
            reference("Practitioner/" + slot->schedule->practitionerId, practitionerName(*practitioner)),
            "accepted"));
    }
    if (!hasLocation) {
        auto location = context.seed->location(slot->schedule->locationId);
        appointment->participant.push_back(participant(
            reference("Location/" + slot->schedule->locationId, location->name.valueOr("")), "accepted"));
    }
    // Runs after the missing participants were added and covers them all, including a patient
    // still marked "needs-action" from the proposal.
    for (auto& member : appointment->participant)
        member.status = std::string("accepted");
    appointment->id = "apt-" + TokenRegistry::randomToken(9);
    appointment->status = std::string("booked");
    // The contained slot can go now that its id has been read, and the next line points to "Slot/"
    // plus that id instead. A "#" reference kept here would have nothing to refer to.
    appointment->contained.clear();
    appointment->slot = {reference("Slot/" + slot->id, "")};
    // Start, end and duration come from the slot, so times altered in the request have no effect.
    appointment->start = instant(context, slot->start);
    appointment->end = instant(context, slot->end);
    appointment->minutesDuration = static_cast<std::int32_t>((slot->end - slot->start) / 60);
    appointment->created.value =
        FHIR::DateTime::parse(Foundation::ISO8601DateFormatter().string(Foundation::Date::now()));
    // Kept separately to read the stored appointment back and to build the Location header after
    // the appointment has been handed to the state.
    const std::string id = *appointment->id.value;
    // Decides whether the slot is still free. A slot that was taken after the search gives 409,
    // which tells the client to choose another time rather than correct its request.
    auto result = context.state->book(appointment, slot->id);
    if (result == SandboxState::BookingResult::slotTaken)
        return FHIRSupport::outcome(request, 409, "conflict", "The slot has been booked already.");
    if (result == SandboxState::BookingResult::unknownSlot)
        return FHIRSupport::outcome(request, 400, "invalid", "The appointment names no known slot.");
    // The answer shows the appointment as the state holds it, not the local copy. The lookup is
    // dereferenced directly, so the state must return a booking that it has just accepted.
    auto response = FHIRSupport::resource(request, 201, *context.state->appointment(id));
    response.withHeader("Location", context.backendBaseURL + "fhir/appointments/" + id);
    return response;
}

// A picture of the seed, open to anyone like a public file server (the app's image loader sends
// no token); only the seed's own files are known, so no path reaches the filesystem.
PeerResponse asset(const PeerRequest& request, const PeerContext& context, const std::string& path) {
    // The path is only a key into the seed's table and has to match exactly.
    const auto found = context.seed->assets.find(path);
    if (found == context.seed->assets.end())
        return FHIRSupport::outcome(request, 404, "not-found", "The asset is not known.");
    // The content type is dereferenced without a test, so every key in the assets table needs a
    // type that assetContentType() knows. Clients may keep a picture for 86400 seconds, one day.
    return PeerResponse{200, *SeedData::assetContentType(path), found->second, {}}.withHeader(
        "Cache-Control", "public, max-age=86400");
}

} // namespace

// Registers the routes. The handlers keep a pointer or reference to the context, not a copy, so it
// must live as long as the server can call them. A new route that serves patient data has to be
// wrapped in guarded(), since nothing else here checks the token.
void installBackend(PeerServer& server, const PeerContext& context) {
    const PeerContext* c = &context;
    // Left unguarded because this is where a client gets its token; issueToken() checks the
    // client's credentials itself.
    server.route("POST", "/token", [c](const PeerRequest& request) { return issueToken(request, *c); });
    server.route("GET", "/fhir/locations",
                 guarded(context, [c](const PeerRequest& request) { return searchLocations(request, *c); }));
    // The lookup goes through findLocation(), so the path may hold a location's first identifier
    // instead of its id.
    server.route("GET", "/fhir/locations/{id}", guarded(context, [c](const PeerRequest& request) {
                     auto location = findLocation(*c, request.pathParameter("id"));
                     if (!location)
                         return FHIRSupport::outcome(request, 404, "not-found", "The location is not known.");
                     return FHIRSupport::resource(request, 200, *location);
                 }));
    server.route("GET", "/fhir/appointments",
                 guarded(context, [c](const PeerRequest& request) { return listAppointments(request, *c); }));
    server.route("GET", "/fhir/appointments/{id}", guarded(context, [c](const PeerRequest& request) {
                     auto appointment = c->state->appointment(request.pathParameter("id"));
                     if (!appointment)
                         return FHIRSupport::outcome(request, 404, "not-found",
                                                     "The appointment is not known.");
                     return FHIRSupport::resource(request, 200, *appointment);
                 }));
    server.route("POST", "/fhir/appointments/$find",
                 guarded(context, [c](const PeerRequest& request) { return findSlots(request, *c); }));
    server.route("POST", "/fhir/appointments",
                 guarded(context, [c](const PeerRequest& request) { return book(request, *c); }));
    // Together with the next route this covers keys with no folder, such as "logo.png", and with
    // one folder, such as "people/ada.png". The second handler puts the slash back to form the
    // key.
    server.route("GET", "/assets/{name}", [c](const PeerRequest& request) {
        return asset(request, *c, request.pathParameter("name"));
    });
    server.route("GET", "/assets/{folder}/{name}", [c](const PeerRequest& request) {
        return asset(request, *c, request.pathParameter("folder") + "/" + request.pathParameter("name"));
    });
}

} // namespace Sandbox
