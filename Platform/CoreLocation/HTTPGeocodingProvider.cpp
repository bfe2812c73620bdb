#include "CoreLocation/HTTPGeocodingProvider.h"

#include "Foundation/Double.h"
#include "Foundation/URLComponents.h"
#include "HTTPClient/Session.h"

#include <nlohmann/json.hpp>

namespace CoreLocation {

namespace {

CLError networkError(const std::string& reason) {
    return CLError(CLError::Code::network, "The geocoding service " + reason + ".");
}

std::optional<std::string> text(const nlohmann::json& placemark, const char* key) {
    auto found = placemark.find(key);
    if (found == placemark.end() || found->is_null())
        return std::nullopt;
    if (!found->is_string())
        throw networkError(std::string("answered a placemark whose ") + key + " is not text");
    return found->get<std::string>();
}

} // namespace

HTTPGeocodingProvider::HTTPGeocodingProvider(Foundation::URL endpoint,
                                             std::shared_ptr<HTTPClient::Session> session)
    : endpoint_(std::move(endpoint)), session_(session ? std::move(session) : HTTPClient::Session::make()) {}

std::vector<CLPlacemark> HTTPGeocodingProvider::reverseGeocode(const CLLocation& location) {
    Foundation::URLComponents components(endpoint_);
    auto items = components.queryItems().value_or(std::vector<Foundation::URLQueryItem>{});
    items.push_back({"latitude", Foundation::Double::description(location.coordinate().latitude)});
    items.push_back({"longitude", Foundation::Double::description(location.coordinate().longitude)});
    components.setQueryItems(items);
    auto url = components.url();
    if (!url)
        throw networkError("endpoint is not a valid URL");

    Foundation::URLRequest request(*url);
    request.setValue("application/json", "Accept");
    std::string body;
    try {
        body = session_->request(request)->validate().responseData().toString();
    } catch (const HTTPClient::Error& error) {
        using Kind = HTTPClient::Error::Kind;
        if (error.kind() == Kind::validationFailed &&
            error.validationReason() == HTTPClient::Error::ValidationReason::unacceptableStatusCode)
            throw networkError("answered with status " + std::to_string(error.responseCode().value_or(0)));
        if (error.kind() == Kind::validationFailed || error.kind() == Kind::serializationFailed)
            throw networkError("answered with something that is not JSON");
        throw networkError(std::string("could not be reached: ") + error.what());
    }
    return decodePlacemarks(body, location);
}

std::vector<CLPlacemark> HTTPGeocodingProvider::decodePlacemarks(const std::string& body,
                                                                 const CLLocation& location) {
    auto answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded())
        throw networkError("answered with something that is not JSON");
    auto list = answer.is_object() ? answer.find("placemarks") : answer.end();
    if (list == answer.end() || !list->is_array())
        throw networkError("answered without a list of placemarks");

    std::vector<CLPlacemark> placemarks;
    for (const auto& entry : *list) {
        if (!entry.is_object())
            throw networkError("answered a placemark that is not an object");
        placemarks.push_back(CLPlacemark{
            .location = location,
            .name = text(entry, "name"),
            .thoroughfare = text(entry, "thoroughfare"),
            .subThoroughfare = text(entry, "subThoroughfare"),
            .locality = text(entry, "locality"),
            .subLocality = text(entry, "subLocality"),
            .administrativeArea = text(entry, "administrativeArea"),
            .subAdministrativeArea = text(entry, "subAdministrativeArea"),
            .postalCode = text(entry, "postalCode"),
            .isoCountryCode = text(entry, "isoCountryCode"),
            .country = text(entry, "country"),
        });
    }
    return placemarks;
}

} // namespace CoreLocation
