#include "VantraCore/NetworkServices/Services/Places/VTPlacesService.h"

#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTContentType.h"
#include "VantraCore/NetworkServices/Helpers/VTGoogleMapsEndpoint.h"
#include "VantraCore/NetworkServices/Helpers/VTHTTPHeaderFields.h"
#include "VantraCore/NetworkServices/Helpers/VantraNetworkLogger.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceError.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/String.h"
#include "HTTPClient/JSONResponse.h"

#include <nlohmann/json.hpp>

namespace VantraCore {

namespace {

constexpr const char* redacted = "<private>";

// A GET with the form content type and no body; the key travels in the query. An address that
// is no URL fails with the key's value left out of the error.
Foundation::URLRequest request(const VTGoogleMapsEndpoint& endpoint) {
    const std::string text = endpoint.url();
    const auto url = Foundation::URL::fromString(text);
    if (!url)
        throw HTTPClient::Error::invalidURL(VantraNetworkLogger::redactedURL(text, true));
    Foundation::URLRequest request(*url);
    request.setHTTPMethod("GET");
    request.setValue(rawValue(VTContentType::urlEncoded), rawValue(VTHTTPHeaderFields::contentType));
    return request;
}

// The API explains a refusal in words that may quote what was sent.
std::string withoutKey(std::string text) {
    const std::string key = googleAPIKey(currentEnvironment());
    if (key.empty())
        return text;
    using Options = Foundation::String::CompareOptions;
    for (const std::string& form : {key, Foundation::percentEncodedComponent(key)})
        text = Foundation::String::replacingOccurrences(text, form, redacted, Options::literal);
    return text;
}

// A transport failure names the URL it failed on; keep it, but not the key's value.
HTTPClient::Error withoutKey(const HTTPClient::Error& error) {
    const auto& urlError = error.urlError();
    if (!urlError || urlError->failingURLString().empty())
        return error;
    return HTTPClient::Error::transport(Foundation::URLError(
        urlError->code(), VantraNetworkLogger::redactedURL(urlError->failingURLString(), true),
        urlError->detail()));
}

// Why a JSON object answer is no answer, or nothing when its status is "OK" or "ZERO_RESULTS".
// Bodies that are not JSON objects are left to the model's decoder to report.
std::optional<VTPlacesServiceError> refusalIn(const Foundation::Data& data) {
    const auto body = nlohmann::json::parse(data.bytes().begin(), data.bytes().end(), nullptr, false);
    if (!body.is_object())
        return std::nullopt;
    const auto text = [&](const char* name) {
        const auto member = body.find(name);
        return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    const std::string status = text("status");
    if (status == "OK" || status == "ZERO_RESULTS")
        return std::nullopt;
    return VTPlacesServiceError(withoutKey(status), withoutKey(text("error_message")));
}

} // namespace

template <class Answer> Answer VTPlacesService::send(const Foundation::URLRequest& urlRequest) const {
    std::optional<Answer> answer;
    std::optional<VTPlacesServiceError> refusal;
    try {
        // A refusal is a well-formed answer: it is not handed to the retrier as a failure.
        networkManager_->makeDecodingAPICall(urlRequest, [&](const Foundation::Data& data) {
            answer.reset();
            refusal = refusalIn(data);
            if (!refusal)
                answer.emplace(HTTPClient::decodeJSON<Answer>(data));
        });
    } catch (const HTTPClient::Error& error) {
        throw withoutKey(error);
    }
    if (refusal)
        throw *refusal;
    return std::move(*answer);
}

Foundation::URLRequest VTPlacesService::placesAutoCompleteRequest(const std::string& text) const {
    return request(VTGoogleMapsEndpoint::placeAutoComplete(text));
}

Foundation::URLRequest VTPlacesService::placeDetails(const std::string& placeId) const {
    return request(VTGoogleMapsEndpoint::placeDetail(placeId));
}

std::optional<std::vector<VTGMPlaceModel>> VTPlacesService::fetchAutoCompletePlaces(const std::string& text) {
    return send<VTGMPlacePredictionList>(placesAutoCompleteRequest(text)).predictions;
}

std::optional<VTGMPlaceDetailModel> VTPlacesService::fetchPlaceDetails(const std::string& placeId) {
    return send<VTGMPlaceDetailAPIResponse>(placeDetails(placeId)).result;
}

} // namespace VantraCore
