/*
 * Asks a web service what lies at a coordinate and turns its JSON answer into at most one
 * placemark. reverseGeocode() builds the URL, blocks on the request and passes the body to
 * decodePlacemarks(), which needs no network and can be called alone. HTTP client errors and
 * malformed answers become a CLError with code network, while an answer saying that nothing is
 * known becomes an empty list.
 */
#include "CoreLocation/HTTPGeocodingProvider.h"

#include "Foundation/Double.h"
#include "Foundation/URLComponents.h"
#include "HTTPClient/Session.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <initializer_list>

namespace CoreLocation {

namespace {

// The reason is a clause without its subject or full stop: "answered with status 500" gives "The
// geocoding service answered with status 500."
CLError networkError(const std::string& reason) {
    return CLError(CLError::Code::network, "The geocoding service " + reason + ".");
}

std::optional<std::string> text(const nlohmann::json& address, const char* key) {
    auto found = address.find(key);
    if (found == address.end() || found->is_null())
        return std::nullopt;
    // A number or object here rejects the whole answer instead of leaving one part unknown: a
    // postcode sent as 2108 without quotes throws.
    if (!found->is_string())
        throw networkError(std::string("answered an address whose ") + key + " is not text");
    return found->get<std::string>();
}

// The first of the keys that the address has.
std::optional<std::string> firstText(const nlohmann::json& address, std::initializer_list<const char*> keys) {
    // A null value counts as missing and moves on to the next key, but an empty string counts as
    // found and ends the search.
    for (const char* key : keys)
        if (auto value = text(address, key))
            return value;
    return std::nullopt;
}

// A state's short code, as placemarks name it ("US-MA" gives "MA"), else its name.
std::optional<std::string> administrativeArea(const nlohmann::json& address) {
    // A code without a hyphen is passed over in favour of the state's name.
    if (auto code = text(address, "ISO3166-2-lvl4"); code && code->find('-') != std::string::npos)
        return code->substr(code->find('-') + 1);
    return text(address, "state");
}

} // namespace

HTTPGeocodingProvider::HTTPGeocodingProvider(Foundation::URL endpoint,
                                             std::shared_ptr<HTTPClient::Session> session)
    : endpoint_(std::move(endpoint)), session_(session ? std::move(session) : HTTPClient::Session::make()) {}

std::vector<CLPlacemark> HTTPGeocodingProvider::reverseGeocode(const CLLocation& location) {
    Foundation::URLComponents components(endpoint_);
    // Setting the items replaces the whole query, so the endpoint's own are taken first and
    // extended.
    auto items = components.queryItems().value_or(std::vector<Foundation::URLQueryItem>{});
    items.push_back({"lat", Foundation::Double::description(location.coordinate().latitude)});
    items.push_back({"lon", Foundation::Double::description(location.coordinate().longitude)});
    items.push_back({"format", "jsonv2"});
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
        // The status is tested first because it is also a validationFailed error, which the next
        // test would report as bad JSON.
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
    // With exceptions off, a malformed or empty body comes back as a discarded value instead of
    // throwing nlohmann's own error type.
    auto answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded())
        throw networkError("answered with something that is not JSON");
    if (!answer.is_object())
        throw networkError("answered without an address");
    // The service's way of saying it knows nothing there.
    if (answer.contains("error"))
        return {};
    auto address = answer.find("address");
    if (address == answer.end() || !address->is_object())
        throw networkError("answered without an address");

    // "us" becomes "US". The cast to unsigned char matters, since std::toupper is undefined for
    // negative char values.
    auto isoCountryCode = text(*address, "country_code");
    if (isoCountryCode)
        for (auto& c : *isoCountryCode)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The location is the one asked about, not one read from the answer; name sits beside the
    // address, not inside it.
    return {CLPlacemark{
        .location = location,
        .name = text(answer, "name"),
        .thoroughfare = text(*address, "road"),
        .subThoroughfare = text(*address, "house_number"),
        .locality = firstText(*address, {"city", "town", "village", "hamlet"}),
        .subLocality = firstText(*address, {"suburb", "neighbourhood"}),
        .administrativeArea = administrativeArea(*address),
        .subAdministrativeArea = text(*address, "county"),
        .postalCode = text(*address, "postcode"),
        .isoCountryCode = isoCountryCode,
        .country = text(*address, "country"),
    }};
}

} // namespace CoreLocation
