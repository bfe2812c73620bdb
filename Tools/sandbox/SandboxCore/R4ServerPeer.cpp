// The R4 FHIR server: patients, practitioners and their roles, care teams and service requests
// from the seed, and the shared appointments, whose update is how the app cancels one.

#include "FHIR/Error.h"
#include "SandboxCore/ClinicalSearches.h"
#include "SandboxCore/Peers.h"

namespace Sandbox {
namespace {

using FHIR::R4::Practitioner;
using FHIR::R4::PractitionerRole;

// One query item taken apart. Its values are alternatives, of which one has to match, whereas
// separate query items must all match: "given=Ann,Eva" accepts either name, "given=Ann&given=Eva"
// asks for both.
struct Parameter {
    std::string name;                // "given"
    std::string modifier;            // "contains", "exact", "not" or ""
    std::vector<std::string> values; // the comma-separated alternatives
};

// Splits the key at its last colon: "given:contains" gives the name "given" and the modifier
// "contains", while plain "family" gets an empty modifier. Callers treat a parameter that ends up
// with no values as if it had not been sent.
Parameter parameter(const std::string& key, const std::string& value) {
    Parameter parsed;
    auto colon = key.rfind(':');
    parsed.name = colon == std::string::npos ? key : key.substr(0, colon);
    parsed.modifier = colon == std::string::npos ? "" : key.substr(colon + 1);
    parsed.values = FHIRSupport::splitList(value);
    return parsed;
}

// True as soon as one wanted value fits one of the texts. "exact" is a plain string comparison, so
// letter case counts; an absent or unrecognised modifier falls back to matching the start of the
// text.
bool stringMatches(const std::vector<std::string>& texts, const Parameter& parameter) {
    for (const auto& wanted : parameter.values)
        for (const auto& text : texts) {
            if (parameter.modifier == "contains" ? FHIRSupport::containsText(text, wanted)
                : parameter.modifier == "exact"  ? text == wanted
                                                 : FHIRSupport::startsWithText(text, wanted))
                return true;
        }
    return false;
}

bool anyToken(const FHIR::Array<FHIR::CodeableConcept>& concepts, const Parameter& parameter) {
    for (const auto& codeable : concepts)
        for (const auto& value : parameter.values)
            if (FHIRSupport::tokenMatches(codeable, value))
                return true;
    return false;
}

// Compares whole codes against the alternatives. A missing code is compared as an empty string, so
// with "not" a resource without the code normally passes: the search "gender:not=male" keeps a
// practitioner whose gender is absent.
bool codeMatches(const FHIR::String& code, const Parameter& parameter) {
    bool found = std::find(parameter.values.begin(), parameter.values.end(), code.valueOr("")) !=
                 parameter.values.end();
    return parameter.modifier == "not" ? !found : found;
}

// Collects the texts a name search runs over, from all of the resource's names. Absent elements
// are added as empty strings.
std::vector<std::string> nameParts(const FHIR::Array<FHIR::HumanName>& names, bool given, bool family) {
    std::vector<std::string> parts;
    for (const auto& name : names) {
        if (given)
            for (const auto& part : name.given)
                parts.push_back(part.valueOr(""));
        if (family)
            parts.push_back(name.family.valueOr(""));
        // Asking for both parts means a search by "name", which also looks at the full text and
        // the prefixes, so "Dr" can be found by "name" but not by "given" or "family" unless it
        // stands there too.
        if (given && family) {
            parts.push_back(name.text.valueOr(""));
            for (const auto& part : name.prefix)
                parts.push_back(part.valueOr(""));
        }
    }
    return parts;
}

// Nothing for a parameter a Practitioner search does not know (it is then ignored, as FHIR allows).
std::optional<bool> practitionerMatches(const Practitioner& practitioner, const Parameter& parameter) {
    // Nothing means "does not filter" and differs from false, which excludes the practitioner.
    // Callers turn it into true with value_or(true).
    if (parameter.values.empty())
        return std::nullopt;
    if (parameter.name == "_id")
        return codeMatches(practitioner.id, parameter);
    if (parameter.name == "given")
        return stringMatches(nameParts(practitioner.name, true, false), parameter);
    if (parameter.name == "family")
        return stringMatches(nameParts(practitioner.name, false, true), parameter);
    if (parameter.name == "name")
        return stringMatches(nameParts(practitioner.name, true, true), parameter);
    if (parameter.name == "gender")
        return codeMatches(practitioner.gender, parameter);
    if (parameter.name == "communication")
        return anyToken(practitioner.communication, parameter);
    return std::nullopt;
}

// The role's new-patient status: its extension named so, or else its first extension.
const FHIR::CodeableConcept* newPatientStatus(const PractitionerRole& role) {
    // The first extension with this URL ending decides, even when its value is not a codeable
    // concept; the fallback below applies only when no URL fits. The result may be null, so
    // callers must test it.
    for (const auto& extension : role.extension)
        if (extension.url.ends_with("practitionerrole-new-patients"))
            return extension.value.codeableConcept();
    return role.extension.empty() ? nullptr : role.extension.front().value.codeableConcept();
}

// Tests one query item against one role. As with practitioners, nothing means the item does not
// filter. References to practitioners are resolved through the seed.
std::optional<bool> roleMatches(const PeerContext& context, const PractitionerRole& role,
                                const std::string& key, const std::string& value) {
    const std::string chain = "practitioner:Practitioner.";
    // The chained form must be recognised before the key is split. For
    // "practitioner:Practitioner.family", parameter() would yield the name "practitioner" and the
    // modifier "Practitioner.family", and the family name would then be compared as a reference.
    if (key.rfind(chain, 0) == 0) {
        // The rest of the key is an ordinary practitioner parameter and may have its own modifier:
        // "practitioner:Practitioner.given:contains" leaves "given:contains".
        auto chained = ::Sandbox::parameter(key.substr(chain.size()), value);
        if (chained.values.empty())
            return std::nullopt;
        auto id =
            role.practitioner ? FHIRSupport::referencedId(*role.practitioner, "Practitioner") : std::nullopt;
        auto practitioner = id ? context.seed->practitioner(*id) : nullptr;
        // A role whose practitioner is missing or not in the seed fails here, even for a chained
        // parameter that is otherwise ignored.
        return practitioner && practitionerMatches(*practitioner, chained).value_or(true);
    }
    // The qualified name is required: the variable is already in scope in its own initializer and
    // would hide the function.
    auto parameter = ::Sandbox::parameter(key, value);
    if (parameter.values.empty())
        return std::nullopt;
    if (parameter.name == "practitioner") {
        for (const auto& value : parameter.values)
            if (FHIRSupport::referenceMatches(role.practitioner, "Practitioner", value))
                return true;
        return false;
    }
    // A role can have several locations; one of them matching one of the values is enough.
    if (parameter.name == "location") {
        for (const auto& location : role.location)
            for (const auto& value : parameter.values)
                if (FHIRSupport::referenceMatches(location, "Location", value))
                    return true;
        return false;
    }
    if (parameter.name == "specialty")
        return anyToken(role.specialty, parameter);
    if (parameter.name == "newpatients") {
        const auto* status = newPatientStatus(role);
        // Wraps the single status in a list so that anyToken can test it. A role without a status
        // never matches this parameter.
        return status && anyToken({*status}, parameter);
    }
    if (parameter.name == "_id")
        return codeMatches(role.id, parameter);
    return std::nullopt;
}

PeerResponse badSearch(const PeerRequest& request) {
    return FHIRSupport::outcome(request, 400, "invalid", "_count and _offset must be whole numbers.");
}

// The common last step of the searches. searchset returns nothing when it cannot use the request's
// paging parameters, which becomes a 400 here, so handlers pass on all their matches and leave
// paging alone.
PeerResponse answer(const PeerRequest& request, const PeerContext& context,
                    const FHIRSupport::Search& search) {
    auto response = FHIRSupport::searchset(request, context.r4BaseURL, search);
    return response ? *response : badSearch(request);
}

// Compares the whole value, so "PractitionerRole:practitioner:Practitioner", with a target type
// added, does not count as "PractitionerRole:practitioner". A "*" asks for every include.
bool includes(const PeerRequest& request, const std::string& what) {
    for (const auto& value : request.queryValues("_include"))
        if (value == what || value == "*")
            return true;
    return false;
}

// Turns a lookup result into an answer, with null meaning an unknown id. The message takes the id
// from the path, so a route using this must name its piece "{id}".
template <class R> PeerResponse read(const PeerRequest& request, const std::shared_ptr<const R>& resource) {
    if (!resource)
        return FHIRSupport::outcome(request, 404, "not-found",
                                    std::string(R::typeName) + "/" + request.pathParameter("id") +
                                        " is not known.");
    return FHIRSupport::resource(request, 200, *resource);
}

// Checks the body completely before touching the shared state, so a request refused with 400
// changes nothing. The id in the URL decides which appointment is updated.
PeerResponse updateAppointment(const PeerRequest& request, const PeerContext& context) {
    const std::string& id = request.pathParameter("id");
    std::shared_ptr<FHIR::R4::Appointment> body;
    try {
        body = decodeAppointmentLeniently(request.body);
    } catch (const FHIR::Error& error) {
        // Only decoding errors become a 400 here; other exceptions pass through to the server,
        // which answers 500.
        return FHIRSupport::outcome(request, 400, "invalid", error.path() + ": " + error.message());
    }
    // A body without an id is accepted; only one that contradicts the URL is refused.
    if (body->id.value && *body->id.value != id)
        return FHIRSupport::outcome(request, 400, "invalid",
                                    "The body's id " + *body->id.value + " differs from the id in the URL, " +
                                        id + ".");
    auto status = appointmentStatus(body->status.valueOr(""));
    if (!status)
        return FHIRSupport::outcome(request, 400, "invalid",
                                    "\"" + body->status.valueOr("") + "\" is not an appointment status.");
    std::shared_ptr<const FHIR::R4::Appointment> updated;
    auto result = context.state->update(
        id,
        [&](FHIR::R4::Appointment& appointment) {
            // The update changes the status and its reason; every other member stays as stored.
            appointment.status = *status;
            // Copied even when the body has no reason, so leaving it out clears the stored one.
            // The comment behaves differently: it is replaced only when the body brings one.
            appointment.cancelationReason = body->cancelationReason;
            if (body->comment.value)
                appointment.comment = body->comment;
        },
        &updated);
    if (result == SandboxState::UpdateResult::notFound)
        return FHIRSupport::outcome(request, 404, "not-found", "Appointment/" + id + " is not known.");
    if (result == SandboxState::UpdateResult::slotTaken)
        return FHIRSupport::outcome(request, 409, "conflict",
                                    "The appointment's time has been booked meanwhile.");
    // Reads the appointment that update handed back, so a new failing UpdateResult would have to
    // be answered above this line.
    return FHIRSupport::resource(request, 200, *updated);
}

// Keeps the patients that satisfy every recognised parameter. Unknown ones and those without
// values are skipped, so a request without filters lists all patients.
PeerResponse searchPatients(const PeerRequest& request, const PeerContext& context) {
    FHIRSupport::Search search;
    for (const auto& patient : context.seed->patients) {
        bool keep = true;
        for (const auto& [key, value] : request.query) {
            auto p = parameter(key, value);
            if (p.values.empty())
                continue;
            // The two flags further down follow from the name: "given" yields true and false,
            // "family" false and true, and "name" true for both, which also brings in the full
            // text and prefixes.
            if (p.name == "_id")
                keep = keep && codeMatches(patient->id, p);
            else if (p.name == "name" || p.name == "given" || p.name == "family")
                keep =
                    keep && stringMatches(nameParts(patient->name, p.name != "family", p.name != "given"), p);
            else if (p.name == "gender")
                keep = keep && codeMatches(patient->gender, p);
        }
        if (keep)
            search.matches.push_back(patient);
    }
    return answer(request, context, search);
}

PeerResponse searchPractitioners(const PeerRequest& request, const PeerContext& context) {
    FHIRSupport::Search search;
    for (const auto& practitioner : context.seed->practitioners) {
        bool keep = true;
        // Items are combined with "and"; one that does not apply counts as true and leaves the
        // result unchanged.
        for (const auto& [key, value] : request.query)
            keep = keep && practitionerMatches(*practitioner, parameter(key, value)).value_or(true);
        if (keep)
            search.matches.push_back(practitioner);
    }
    return answer(request, context, search);
}

// Roles with, on request, their practitioners and locations as included resources.
PeerResponse searchRoles(const PeerRequest& request, const PeerContext& context) {
    FHIRSupport::Search search;
    bool withPractitioner = includes(request, "PractitionerRole:practitioner");
    bool withLocation = includes(request, "PractitionerRole:location");
    for (const auto& role : context.seed->roles) {
        bool keep = true;
        for (const auto& [key, value] : request.query)
            keep = keep && roleMatches(context, *role, key, value).value_or(true);
        if (!keep)
            continue;
        search.matches.push_back(role);
        // Includes are gathered only for roles that passed the filters. A reference that cannot be
        // resolved in the seed is left out instead of failing the search.
        if (withPractitioner && role->practitioner)
            if (auto id = FHIRSupport::referencedId(*role->practitioner, "Practitioner"))
                if (auto practitioner = context.seed->practitioner(*id))
                    search.includes.push_back(practitioner);
        if (withLocation)
            for (const auto& location : role->location)
                if (auto id = FHIRSupport::referencedId(location, "Location"))
                    if (auto found = context.seed->location(*id))
                        search.includes.push_back(found);
    }
    return answer(request, context, search);
}

PeerResponse searchCareTeams(const PeerRequest& request, const PeerContext& context) {
    // The first of the three parameters that is present wins. An empty "participant" is therefore
    // answered with 400 even if "patient" has a value.
    auto who = request.queryValue("participant");
    if (!who)
        who = request.queryValue("patient");
    if (!who)
        who = request.queryValue("subject");
    if (!who || who->empty())
        return FHIRSupport::outcome(request, 400, "required", "Search care teams by participant or patient.");
    bool everything = includes(request, "*") || includes(request, "CareTeam:participant");
    auto search = careTeamSearch(context, *who, everything);
    // Drops whatever careTeamSearch placed among the includes, so that resources nobody asked for
    // are not sent along.
    if (!everything)
        search.includes.clear();
    return answer(request, context, search);
}

// Requires a patient, so the list is never given out across patients. "subject" is read only when
// "patient" is absent.
PeerResponse searchServiceRequests(const PeerRequest& request, const PeerContext& context) {
    auto patient = request.queryValue("patient");
    if (!patient)
        patient = request.queryValue("subject");
    if (!patient || patient->empty())
        return FHIRSupport::outcome(request, 400, "required", "Search service requests by patient.");
    auto status = request.queryValue("status");
    FHIRSupport::Search search;
    for (const auto& serviceRequest : context.seed->serviceRequests) {
        if (!FHIRSupport::referenceMatches(serviceRequest->subject, "Patient", *patient))
            continue;
        // An empty status filters nothing, and a list such as "active,completed" keeps requests
        // with either status.
        if (status && !status->empty() && !codeMatches(serviceRequest->status, parameter("status", *status)))
            continue;
        search.matches.push_back(serviceRequest);
    }
    return answer(request, context, search);
}

} // namespace

// Chooses the FHIR issue type for an HTTP status. Statuses not named fall into two groups: 503
// becomes "exception" and 422 becomes "invalid".
PeerResponse fhirError(int status, const std::string& message) {
    const char* code = status == 401   ? "login"
                       : status == 403 ? "forbidden"
                       : status == 404 ? "not-found"
                       : status == 405 ? "not-supported"
                       : status == 409 ? "conflict"
                       : status == 413 ? "too-costly"
                       : status >= 500 ? "exception"
                                       : "invalid";
    return PeerResponse::operationOutcome(status, code, message);
}

void installR4Server(PeerServer& server, const PeerContext& context) {
    std::string base = context.seed->settings.value("/r4/basePath"_json_pointer, std::string("/fhir/"));
    // Drops the final slash because the routes add their own: "/fhir/" becomes "/fhir", then
    // "/fhir/Patient". back() needs at least one character, so the configured path must not be
    // empty.
    if (base.back() == '/')
        base.pop_back();
    // Handlers copy this pointer and run after this function has returned, so the context must
    // live as long as the server uses its routes.
    const PeerContext* c = &context;
    auto search = [&](const std::string& type,
                      PeerResponse (*handler)(const PeerRequest&, const PeerContext&)) {
        server.route("GET", base + "/" + type,
                     [c, handler](const PeerRequest& request) { return handler(request, *c); });
    };

    search("Patient", searchPatients);
    // The router compares the number of path pieces, so this pattern and the plain "Patient"
    // search cannot take each other's requests, in whatever order they are added.
    server.route("GET", base + "/Patient/{id}", [c](const PeerRequest& request) {
        return read(request, c->seed->patient(request.pathParameter("id")));
    });
    server.route("GET", base + "/Practitioner/{id}", [c](const PeerRequest& request) {
        return read(request, c->seed->practitioner(request.pathParameter("id")));
    });
    search("Practitioner", searchPractitioners);
    search("PractitionerRole", searchRoles);
    search("CareTeam", searchCareTeams);
    search("ServiceRequest", searchServiceRequests);
    // Reads from the shared state, not the seed, so a later read can see what an update changed.
    server.route("GET", base + "/Appointment/{id}", [c](const PeerRequest& request) {
        return read(request, c->state->appointment(request.pathParameter("id")));
    });
    // Shares its path with the read above and is told apart by method; a DELETE there gets a 405
    // whose Allow header lists "GET, PUT".
    server.route("PUT", base + "/Appointment/{id}",
                 [c](const PeerRequest& request) { return updateAppointment(request, *c); });
}

} // namespace Sandbox
