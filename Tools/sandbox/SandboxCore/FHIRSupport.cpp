/*
 * Builds paged searchset answers and decides whether resource fields fit FHIR search values. A
 * handler gathers matches and includes in a Search; searchset then checks the paging values,
 * writes the links and fills the entries for one page. The text, token, reference and date helpers
 * stand apart from it and report a value they can't read as false or as nothing, leaving the error
 * answer to the caller. No state is kept between calls.
 */
#include "SandboxCore/FHIRSupport.h"

#include "FHIR/DateTime.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"
#include "Foundation/ISO8601DateFormatter.h"
#include "Foundation/PercentEncoding.h"

#include <algorithm>
#include <set>

namespace Sandbox::FHIRSupport {
namespace {

constexpr int defaultPageSize = 50;
constexpr int largestPageSize = 500;

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A missing value gives the fallback unclamped, whereas a given value above high is lowered to it.
// Text with a sign, a space or other non-digit is refused, as is empty text. The nine-digit limit
// keeps std::stoi within int, so it can't throw here.
std::optional<int> parseCount(const std::optional<std::string>& text, int fallback, int low, int high) {
    if (!text)
        return fallback;
    if (text->empty() || text->size() > 9 || !std::all_of(text->begin(), text->end(), ::isdigit))
        return std::nullopt;
    int value = std::stoi(*text);
    return value < low ? std::nullopt : std::optional(std::min(value, high));
}

// The page values are dropped from the request's query and written anew at the end, while other
// parameters keep their order and repeats. With "name=a&_offset=10&_count=10" and offset 20 the
// link ends in "?name=a&_count=10&_offset=20". The count is written even when the request had
// none, so following a link keeps the page size.
std::string pageLink(const PeerRequest& request, const std::string& origin, int count, int offset) {
    std::string link = origin + request.path + "?";
    bool first = true;
    for (const auto& [name, value] : request.query) {
        if (name == "_offset" || name == "_count")
            continue;
        link += (first ? "" : "&") + Foundation::percentEncodedComponent(name) + "=" +
                Foundation::percentEncodedComponent(value);
        first = false;
    }
    link += (first ? "" : "&") + std::string("_count=") + std::to_string(count);
    if (offset > 0)
        link += "&_offset=" + std::to_string(offset);
    return link;
}

// Serves both as the key for dropping duplicates and as the tail of fullUrl, as in
// "Patient/pat-1".
std::string keyOf(const FHIR::Resource& resource) {
    return std::string(resource.resourceType()) + "/" + resource.id.valueOr("");
}

} // namespace

std::string contentType(const PeerRequest& request) {
    auto accept = request.header("Accept");
    if (accept && accept->find("application/fhir+json") == std::string::npos &&
        accept->find("application/json") != std::string::npos)
        return "application/json";
    return "application/fhir+json";
}

PeerResponse resource(const PeerRequest& request, int status, const FHIR::Resource& resource) {
    return PeerResponse::fhir(status, FHIR::JSONEncoder::encode(resource), contentType(request));
}

PeerResponse outcome(const PeerRequest& request, int status, const std::string& code,
                     const std::string& diagnostics) {
    return PeerResponse::operationOutcome(status, code, diagnostics, contentType(request));
}

std::optional<PeerResponse> searchset(const PeerRequest& request, const std::string& baseURL,
                                      const Search& search) {
    const int matches = static_cast<int>(search.matches.size());
    // With wholeAnswer and 800 matches, the fallback is 800 and the cap below rises from 500 to
    // 800, so all fit on one page. With no matches it is 1, not 0.
    const int fallback = search.wholeAnswer ? std::max(1, matches) : defaultPageSize;
    auto count = parseCount(request.queryValue("_count"), fallback, 0, std::max(largestPageSize, fallback));
    auto offset = parseCount(request.queryValue("_offset"), 0, 0, 1 << 30);
    if (!count || !offset)
        return std::nullopt;
    std::string origin = baseURL.substr(0, baseURL.find('/', baseURL.find("//") + 2));

    FHIR::R4::Bundle bundle;
    bundle.type = std::string("searchset");
    bundle.total = static_cast<std::int32_t>(search.matches.size());
    Foundation::ISO8601DateFormatter formatter;
    bundle.timestamp.value = FHIR::DateTime::parse(formatter.string(Foundation::Date::now()));
    auto addLink = [&](const char* relation, int linkOffset) {
        FHIR::R4::Bundle::Link link;
        link.relation = std::string(relation);
        link.url = pageLink(request, origin, *count, linkOffset);
        bundle.link.push_back(std::move(link));
    };
    addLink("self", *offset);
    int total = static_cast<int>(search.matches.size());
    // A count of 0 asks for the total alone; without this test, its next link would point at the
    // same offset for ever.
    if (*count > 0 && *offset + *count < total)
        addLink("next", *offset + *count);
    if (*offset > 0)
        addLink("previous", std::max(0, *offset - *count));

    // The first entry for a key wins. Matches are added before includes, so a resource that is
    // both on this page appears once, as a match.
    std::set<std::string> seen;
    auto addEntry = [&](const std::shared_ptr<const FHIR::Resource>& item, const char* mode) {
        if (!seen.insert(keyOf(*item)).second)
            return;
        FHIR::R4::Bundle::Entry entry;
        entry.fullUrl = baseURL + keyOf(*item);
        // The entry shares the resource instead of copying it, and its field needs a non-const
        // pointer. The resource belongs to the search, so don't change it through the bundle.
        entry.resource = std::const_pointer_cast<FHIR::Resource>(item);
        entry.search.emplace();
        entry.search->mode = std::string(mode);
        bundle.entry.push_back(std::move(entry));
    };
    // An offset past the total leaves end at or below it: the loop doesn't run, the includes are
    // skipped, and the answer is an empty page with the full total.
    int end = std::min(total, *offset + *count);
    for (int i = *offset; i < end; ++i)
        addEntry(search.matches[static_cast<size_t>(i)], "match");
    if (end > *offset) {
        for (const auto& include : search.includes)
            addEntry(include, "include");
    }
    return PeerResponse::fhir(200, FHIR::JSONEncoder::encode(bundle), contentType(request));
}

std::vector<std::string> splitList(const std::string& text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    // Empty pieces are skipped and spaces kept: "a,,b," gives "a" and "b". The last piece sets
    // start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool containsText(const std::string& haystack, const std::string& needle) {
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                          [](char a, char b) { return fold(a) == fold(b); });
    return it != haystack.end();
}

bool startsWithText(const std::string& haystack, const std::string& prefix) {
    // The size test comes first because std::equal reads as many characters of haystack as prefix
    // has.
    return haystack.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), haystack.begin(),
                                                          [](char a, char b) { return fold(a) == fold(b); });
}

bool tokenMatches(const FHIR::CodeableConcept& codeable, const std::string& token) {
    auto bar = token.find('|');
    std::string system = bar == std::string::npos ? "" : token.substr(0, bar);
    std::string code = bar == std::string::npos ? token : token.substr(bar + 1);
    for (const auto& coding : codeable.coding) {
        // A bare "code" fits a coding of any system. With a bar the system must be equal too, so
        // "|code" fits a coding whose system is absent or empty.
        if (coding.code.value == code && (bar == std::string::npos || coding.system.valueOr("") == system))
            return true;
    }
    return false;
}

std::optional<std::string> referencedId(const FHIR::Reference& reference, const std::string& type) {
    const std::string text = reference.reference.valueOr("");
    std::string marker = type + "/";
    auto at = text.rfind(marker);
    if (at == std::string::npos || (at > 0 && text[at - 1] != '/'))
        return std::nullopt;
    std::string id = text.substr(at + marker.size());
    // Anything after the id, as in "Patient/1/_history/2", makes the reference unreadable here
    // instead of giving a wrong id.
    if (id.empty() || id.find('/') != std::string::npos)
        return std::nullopt;
    return id;
}

bool referenceMatches(const FHIR::Indirect<FHIR::Reference>& reference, const std::string& type,
                      const std::string& value) {
    if (!reference || value.empty())
        return false;
    auto id = referencedId(*reference, type);
    if (!id)
        return false;
    std::string wanted = value;
    // A value naming another type keeps its slash, and referencedId gives no id with a slash, so
    // "Practitioner/7" can't match Patient 7.
    if (auto other = wanted.rfind(type + "/"); other != std::string::npos)
        wanted = wanted.substr(other + type.size() + 1);
    return *id == wanted;
}

std::optional<double> parseMoment(const std::string& text) {
    auto value = FHIR::DateTime::parse(text);
    if (!value)
        return std::nullopt;
    // A text with its own zone is finished here; the padding below is for those without one.
    if (auto moment = value->moment())
        return moment->timeIntervalSince1970();
    // No zone: read the date and time as UTC, as the app writes them.
    std::string padded = text;
    if (value->precision() == FHIR::DateTime::Precision::day)
        padded += "T00:00:00";
    else if (value->precision() != FHIR::DateTime::Precision::time)
        return std::nullopt;
    // Sixteen characters is a time without seconds: "2024-01-01T10:00" becomes
    // "2024-01-01T10:00:00" before the "Z" is added.
    if (padded.size() == 16)
        padded += ":00";
    auto utc = FHIR::DateTime::parse(padded + "Z");
    if (!utc || !utc->moment())
        return std::nullopt;
    return utc->moment()->timeIntervalSince1970();
}

std::optional<DateCondition> parseDateCondition(const std::string& text) {
    static const std::vector<std::string> prefixes = {"eq", "ne", "lt", "le", "gt", "ge", "sa", "eb"};
    DateCondition condition;
    std::string value = text;
    // Without a known prefix the whole text is the date and the prefix stays "eq". "ge2024-01-01"
    // splits into "ge" and "2024-01-01".
    if (value.size() > 2 &&
        std::find(prefixes.begin(), prefixes.end(), value.substr(0, 2)) != prefixes.end()) {
        condition.prefix = value.substr(0, 2);
        value = value.substr(2);
    }
    auto moment = parseMoment(value);
    if (!moment)
        return std::nullopt;
    condition.moment = *moment;
    return condition;
}

// The condition holds one moment, not a period, so "sa" is the same as "gt" and "eb" the same as
// "lt". Values are seconds since 1970, as parseMoment returns them.
bool DateCondition::matches(double value) const {
    if (prefix == "lt" || prefix == "eb")
        return value < moment;
    if (prefix == "le")
        return value <= moment;
    if (prefix == "gt" || prefix == "sa")
        return value > moment;
    if (prefix == "ge")
        return value >= moment;
    if (prefix == "ne")
        return value != moment;
    return value == moment;
}

} // namespace Sandbox::FHIRSupport
