/*
 * Prints one line for each finished request: method, address, status if a response came, and time
 * spent. The address is split into path, query and fragment, and the path and query are redacted
 * by separate rules. Query values with credential-like names are replaced in every build; patient
 * ids are replaced only when NDEBUG is defined.
 */
#include "VantraCore/NetworkServices/Helpers/VantraNetworkLogger.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/Print.h"
#include "HTTPClient/Request.h"

#include <algorithm>
#include <cstdio>

namespace VantraCore {

namespace {

constexpr std::string_view redacted = "<private>";

#ifdef NDEBUG
constexpr bool debugBuild = false;
#else
constexpr bool debugBuild = true;
#endif

std::string lowercased(std::string_view text) {
    std::string result(text);
    // The unsigned char matters: std::tolower is undefined for the negative values that a plain
    // char may hold.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Expects a decoded, lower-case name. Short words must match whole, so "key" is hidden but
// "keyword" is not; the longer ones match anywhere, so "access_token" is hidden through "token".
bool isCredential(const std::string& name) {
    static constexpr std::string_view exact[] = {"key", "tenant_id", "code", "assertion", "client_assertion"};
    static constexpr std::string_view parts[] = {"token",   "secret",    "password",  "apikey",
                                                 "api_key", "signature", "credential"};
    return std::find(std::begin(exact), std::end(exact), name) != std::end(exact) ||
           std::any_of(std::begin(parts), std::end(parts),
                       [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

bool namesPatient(const std::string& name) {
    static constexpr std::string_view names[] = {"patient", "participant", "actor:patient", "subject",
                                                 "actor"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Replaces the segment after each "Patient/" (the patient read, references in values).
std::string redactingPatientSegments(std::string text) {
    static constexpr std::string_view marker = "Patient/";
    // The search resumes after each marker or replacement, so the loop always advances:
    // "Patient/42/x" becomes "Patient/<private>/x", and an empty segment is left as it is.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        at += marker.size();
        const std::size_t end = std::min(text.find_first_of("/?&#", at), text.size());
        if (end > at) {
            text.replace(at, end - at, redacted);
            at += redacted.size();
        }
    }
    return text;
}

// Works item by item and keeps order and separators: with patient ids hidden,
// "patient=42&_count=5" becomes "patient=<private>&_count=5".
std::string redactedQuery(std::string_view query, bool revealsPatientIDs) {
    std::string result;
    std::size_t start = 0;
    // The "<=" lets an empty last item through, so a trailing "&" is kept; start then moves past
    // the size and ends the loop.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view item = query.substr(start, end - start);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        // Names are compared decoded, so a percent-encoded spelling such as "actor%3Apatient" is
        // still recognised; a name that cannot be decoded is compared as written.
        const std::string decodedName =
            lowercased(Foundation::removingPercentEncoding(name).value_or(std::string(name)));
        std::string text(item);
        if (equals != std::string_view::npos) {
            if (isCredential(decodedName) || (!revealsPatientIDs && namesPatient(decodedName)))
                text = std::string(name) + "=" + std::string(redacted);
            else if (!revealsPatientIDs) {
                const std::string_view value = item.substr(equals + 1);
                const std::string decoded =
                    Foundation::removingPercentEncoding(value).value_or(std::string(value));
                // Catches a patient reference under any other name; decoding first also finds
                // "Patient%2F42".
                if (decoded.find("Patient/") != std::string::npos)
                    text = std::string(name) + "=" + std::string(redacted);
            }
        }
        result += (start ? "&" : "") + text;
        start = end + 1;
    }
    return result;
}

} // namespace

VantraNetworkLogger::VantraNetworkLogger() : queue_("com.vantra.networklogger") {}

void VantraNetworkLogger::requestDidFinish(const HTTPClient::Request& request) {
    Foundation::debugPrint({line(request, debugBuild)});
}

std::string VantraNetworkLogger::line(const HTTPClient::Request& request, bool revealsPatientIDs) {
    // A request can finish before a URL request was made for it, which leaves no method or address
    // to print.
    const auto sent = request.lastRequest();
    if (!sent || !sent->url())
        return "No request created yet.";
    std::string text =
        sent->httpMethod() + " " + redactedURL(sent->url()->absoluteString(), revealsPatientIDs);
    if (const auto response = request.response())
        text += " (" + std::to_string(response->statusCode()) + ")";
    // Adds up all the metrics the request holds, not just the last entry.
    double seconds = 0;
    for (const auto& metrics : request.allMetrics())
        seconds += metrics.total;
    char duration[32];
    std::snprintf(duration, sizeof duration, " %.3fs", seconds);
    return text + duration;
}

std::string VantraNetworkLogger::redactedURL(std::string_view url, bool revealsPatientIDs) {
    // The fragment is cut off first, so a "?" after "#" is not taken for the start of a query.
    const std::size_t fragmentStart = std::min(url.find('#'), url.size());
    const std::string_view fragment = url.substr(fragmentStart);
    const std::string_view beforeFragment = url.substr(0, fragmentStart);
    const std::size_t queryStart = beforeFragment.find('?');
    std::string path(beforeFragment.substr(0, queryStart));
    if (!revealsPatientIDs)
        path = redactingPatientSegments(std::move(path));
    if (queryStart == std::string_view::npos)
        return path + std::string(fragment);
    return path + "?" + redactedQuery(beforeFragment.substr(queryStart + 1), revealsPatientIDs) +
           std::string(fragment);
}

} // namespace VantraCore
