// The places web API: autocomplete predictions and place details with the API's "status"
// semantics (OK, ZERO_RESULTS, NOT_FOUND, INVALID_REQUEST, REQUEST_DENIED), always as HTTP 200
// like the real API, except for paths it does not serve.

#include "SandboxCore/FHIRSupport.h"
#include "SandboxCore/Peers.h"

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
constexpr size_t largestPredictionCount = 5;

// Takes the payload by value and adds the status to that copy, so "status" and "error_message"
// follow the payload's own members in the ordered JSON. A refusal also leaves with HTTP 200;
// clients must read "status" to notice it.
PeerResponse status(const std::string& code, const std::string& message, json answer = json::object()) {
    answer["status"] = code;
    if (!message.empty())
        answer["error_message"] = message;
    return PeerResponse::json(200, answer);
}

// Every word typed must begin a word of the description; the last one may be cut short.
bool predicts(const std::string& description, const std::string& input) {
    auto words = FHIRSupport::splitList(description, ' ');
    std::vector<std::string> cleaned;
    for (auto word : words) {
        // Strips trailing punctuation so that "Street," in an address is compared as "Street".
        while (!word.empty() && (word.back() == ',' || word.back() == '.'))
            word.pop_back();
        cleaned.push_back(word);
    }
    // Commas typed by the user separate words just as spaces do: "Main,Spring" is looked up as
    // "Main" and "Spring".
    std::string spaced = input;
    for (auto& c : spaced)
        if (c == ',')
            c = ' ';
    auto typed = FHIRSupport::splitList(spaced, ' ');
    // Without this check the loop below would have nothing to refuse, and blank input would match
    // every place.
    if (typed.empty())
        return false;
    // Word order is not compared, and each typed word is tested as a prefix, not just the last:
    // "spr mai" finds "12 Main Street, Springfield" if letter case is ignored by startsWithText.
    for (const auto& part : typed) {
        bool found = false;
        for (const auto& word : cleaned)
            found = found || FHIRSupport::startsWithText(word, part);
        if (!found)
            return false;
    }
    return true;
}

// Returns the refusal to send, or nothing when the key is right. Both routes call it before they
// look at their own parameters.
std::optional<PeerResponse> checkKey(const PeerRequest& request, const PeerContext& context) {
    auto key = request.queryValue("key");
    if (!key || key->empty())
        return status("REQUEST_DENIED", "You must use an API key to authenticate each request.");
    if (*key != context.seed->setting("/places/apiKey"))
        return status("REQUEST_DENIED", "The provided API key is invalid.");
    return std::nullopt;
}

} // namespace

// Unlike status(), this keeps the HTTP code it is given: 404 gives "INVALID_REQUEST", 503 gives
// "UNKNOWN_ERROR".
PeerResponse placesError(int code, const std::string& message) {
    return PeerResponse::json(
        code, {{"status", code >= 500 ? "UNKNOWN_ERROR" : "INVALID_REQUEST"}, {"error_message", message}});
}

void installPlaces(PeerServer& server, const PeerContext& context) {
    // The handler keeps a reference to the context, which must therefore outlive the server's
    // routes.
    server.route("GET", "/maps/api/place/autocomplete/json", [&context](const PeerRequest& request) {
        if (auto denied = checkKey(request, context))
            return *denied;
        auto input = request.queryValue("input");
        if (!input || input->empty())
            return status("INVALID_REQUEST", "Missing the input parameter.");
        json predictions = json::array();
        for (const auto& place : context.seed->places) {
            const auto& description = place["formatted_address"].get_ref<const std::string&>();
            // The size is tested first, so once five predictions are collected the remaining
            // places are no longer compared.
            if (predictions.size() < largestPredictionCount && predicts(description, *input)) {
                auto parts = FHIRSupport::splitList(description, ',');
                // Skips the first part and the ", " after it: for "12 Main St, Springfield" that
                // is 10 + 2 characters, leaving "Springfield". Without a comma the offset would
                // pass the end and substr would throw, hence the min, which gives an empty text.
                json secondary = description.substr(std::min(description.size(), parts.front().size() + 2));
                predictions.push_back(
                    {{"description", description},
                     {"place_id", place["place_id"]},
                     {"reference", place["place_id"]},
                     {"structured_formatting", {{"main_text", place["name"]}, {"secondary_text", secondary}}},
                     {"types", place["types"]}});
            }
        }
        if (predictions.empty())
            return status("ZERO_RESULTS", "", {{"predictions", json::array()}});
        return status("OK", "", {{"predictions", predictions}});
    });

    server.route("GET", "/maps/api/place/details/json", [&context](const PeerRequest& request) {
        if (auto denied = checkKey(request, context))
            return *denied;
        auto placeId = request.queryValue("place_id");
        if (!placeId || placeId->empty())
            return status("INVALID_REQUEST", "Missing the place_id parameter.",
                          {{"html_attributions", json::array()}});
        for (const auto& place : context.seed->places) {
            // The first place with this id answers; a later duplicate in the seed is never
            // reached.
            if (place["place_id"] != *placeId)
                continue;
            json result = {{"place_id", place["place_id"]},
                           {"name", place["name"]},
                           {"formatted_address", place["formatted_address"]},
                           {"geometry", {{"location", {{"lat", place["lat"]}, {"lng", place["lng"]}}}}},
                           {"types", place["types"]}};
            return status("OK", "", {{"html_attributions", json::array()}, {"result", result}});
        }
        return status("NOT_FOUND", "The place id is not known.", {{"html_attributions", json::array()}});
    });
}

} // namespace Sandbox
