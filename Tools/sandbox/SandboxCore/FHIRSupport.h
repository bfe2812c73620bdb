#pragma once
// What the FHIR-speaking peers share: the content type a request accepts, resources and
// searchset Bundles (with total, self/next/previous links and included resources) as answers,
// and the matching rules of FHIR search parameters (string, token, reference, date prefixes).

#include "FHIR/CodeableConcept.h"
#include "FHIR/Extension.h"
#include "FHIR/Reference.h"
#include "FHIR/Resource.h"
#include "SandboxCore/PeerRequest.h"
#include "SandboxCore/PeerResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox::FHIRSupport {

// "application/fhir+json" unless the request accepts only "application/json".
std::string contentType(const PeerRequest& request);
PeerResponse resource(const PeerRequest& request, int status, const FHIR::Resource& resource);
PeerResponse outcome(const PeerRequest& request, int status, const std::string& code,
                     const std::string& diagnostics);

struct Search {
    std::vector<std::shared_ptr<const FHIR::Resource>> matches;
    std::vector<std::shared_ptr<const FHIR::Resource>> includes; // of every match, deduplicated later
    // An operation's answer (such as a slot search) is one page unless the caller asks for `_count`.
    bool wholeAnswer = false;
};
// One page of `search` as a searchset Bundle. The page follows `_count` (default 50, at most 500;
// a whole answer defaults to all its matches)
// and `_offset`; `baseURL` is the server's base for fullUrl and links ("https://h:p/fhir/").
// Includes are kept only for the matches on the page. Nothing when `_count` or `_offset` is bad.
std::optional<PeerResponse> searchset(const PeerRequest& request, const std::string& baseURL,
                                      const Search& search);

std::vector<std::string> splitList(const std::string& text, char separator = ',');
// Case-insensitive substring test (ASCII letters folded; other bytes compared as they are).
bool containsText(const std::string& haystack, const std::string& needle);
bool startsWithText(const std::string& haystack, const std::string& prefix);
// A token "code" or "system|code" against the codings of a codeable.
bool tokenMatches(const FHIR::CodeableConcept& codeable, const std::string& token);
// A reference parameter value ("pat-1", "Patient/pat-1" or an absolute URL ending so).
bool referenceMatches(const FHIR::Indirect<FHIR::Reference>& reference, const std::string& type,
                      const std::string& value);
// The id a reference points at when it is of `type` ("Practitioner/pr-7" → "pr-7").
std::optional<std::string> referencedId(const FHIR::Reference& reference, const std::string& type);

// A date search value with its prefix ("ge2024-01-01T10:00:00"): the moment (a time without a
// zone is read as UTC, a bare date as its first moment in UTC) and the comparison.
struct DateCondition {
    std::string prefix = "eq";
    double moment = 0;
    bool matches(double value) const;
};
std::optional<DateCondition> parseDateCondition(const std::string& text);
// A moment in a FHIR dateTime text, with the same reading.
std::optional<double> parseMoment(const std::string& text);

} // namespace Sandbox::FHIRSupport
