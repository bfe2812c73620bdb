/*
 * Answers care team searches from the seed data and turns loosely shaped appointment JSON into a
 * typed Appointment. The search compares only ids and collects each referenced resource once.
 * Decoding runs in a fixed order: parse, normalise the whole tree, repair the cancellation reason,
 * then hand the text to the strict decoder.
 */
#include "SandboxCore/ClinicalSearches.h"

#include "FHIR/Error.h"
#include "FHIR/JSONDecoder.h"

#include <algorithm>
#include <set>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
// The body itself is depth 0, so depth 64 still passes and 65 is refused. This bounds the
// recursion in normalized.
constexpr int largestDepth = 64;

// "Patient/p1" and "p1" both give "p1", while "Patient/" gives an empty string.
std::string lastPiece(const std::string& text) {
    auto slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Nulls are dropped by the enclosing list or object, so [null, 1] becomes [1] and a null member
// disappears.
json normalized(const json& value, int depth) {
    if (depth > largestDepth)
        throw FHIR::Error(FHIR::Error::Kind::limitExceeded, "Appointment", "the body is nested too deeply");
    if (value.is_array()) {
        json list = json::array();
        for (const auto& item : value)
            if (!item.is_null())
                list.push_back(normalized(item, depth + 1));
        return list;
    }
    if (!value.is_object())
        return value;
    json object = json::object();
    for (const auto& [key, member] : value.items()) {
        if (member.is_null())
            continue;
        if (key == "coding" && member.is_object())
            object[key] = json::array({normalized(member, depth + 1)});
        else
            object[key] = normalized(member, depth + 1);
    }
    return object;
}

} // namespace

FHIRSupport::Search careTeamSearch(const PeerContext& context, const std::string& memberOrSubjectId,
                                   bool everything) {
    FHIRSupport::Search search;
    std::string wanted = lastPiece(memberOrSubjectId);
    // The prefixes "Pr/" and "Pa/" keep a practitioner and a patient with the same id apart.
    std::set<std::string> included;
    auto include = [&](const FHIR::Indirect<FHIR::Reference>& reference) {
        if (!reference)
            return;
        if (auto id = FHIRSupport::referencedId(*reference, "Practitioner")) {
            // The id is recorded only once the seed has the practitioner, and a failed insert
            // means it is already included.
            if (auto practitioner = context.seed->practitioner(*id);
                practitioner && included.insert("Pr/" + *id).second)
                search.includes.push_back(practitioner);
        } else if (auto patientId = FHIRSupport::referencedId(*reference, "Patient");
                   patientId && everything) {
            if (auto patient = context.seed->patient(*patientId);
                patient && included.insert("Pa/" + *patientId).second)
                search.includes.push_back(patient);
        }
    };
    for (const auto& team : context.seed->careTeams) {
        bool matches = team->subject && lastPiece(team->subject->reference.valueOr("")) == wanted;
        for (const auto& participant : team->participant)
            matches = matches ||
                      (participant.member && lastPiece(participant.member->reference.valueOr("")) == wanted);
        // An absent reference reads as an empty string and would equal an empty search id, so an
        // empty id matches nothing.
        if (!matches || wanted.empty())
            continue;
        search.matches.push_back(team);
        if (everything)
            include(team->subject);
        for (const auto& participant : team->participant)
            include(participant.member);
    }
    return search;
}

std::shared_ptr<FHIR::R4::Appointment> decodeAppointmentLeniently(const std::string& body) {
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported as a
    // FHIR error below.
    auto parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw FHIR::Error(FHIR::Error::Kind::invalidJSON, "Appointment", "the body is not a JSON object");
    json appointment = normalized(parsed, 0);
    // Normalising has already removed nulls, so [null] arrives here as an empty list and is
    // erased; from [a, b] only a is kept.
    if (auto reason = appointment.find("cancelationReason");
        reason != appointment.end() && reason->is_array()) {
        if (reason->empty())
            appointment.erase(reason);
        else
            *reason = json((*reason)[0]);
    }
    FHIR::JSONDecoder decoder;
    return decoder.decode<FHIR::R4::Appointment>(appointment.dump());
}

std::optional<std::string> appointmentStatus(const std::string& text) {
    static const std::vector<std::string> codes = {"proposed",   "pending",   "booked", "arrived",
                                                   "fulfilled",  "cancelled", "noshow", "entered-in-error",
                                                   "checked-in", "waitlist"};
    // The equal length turns the prefix match into a whole match: "booked-x" starts with "booked"
    // but is refused. The list's own spelling is returned.
    for (const auto& code : codes)
        if (code.size() == text.size() && FHIRSupport::startsWithText(text, code))
            return code;
    return std::nullopt;
}

} // namespace Sandbox
