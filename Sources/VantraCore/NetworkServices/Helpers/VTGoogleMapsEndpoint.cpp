/*
 * Builds places web API addresses by joining base URL, path and query, with the call's kind
 * choosing the path and the parameter name.
 */
#include "VantraCore/NetworkServices/Helpers/VTGoogleMapsEndpoint.h"

#include "Foundation/PercentEncoding.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

using Foundation::percentEncodedComponent;

std::string VTGoogleMapsEndpoint::path() const {
    return kind_ == Case::placeAutoComplete ? "/maps/api/place/autocomplete/json"
                                            : "/maps/api/place/details/json";
}

std::optional<std::string> VTGoogleMapsEndpoint::queryParams() const {
    // Encoded apart from the separators, so an "&" in the typed text stays inside its value: "A&B"
    // gives "?input=A%26B&key=...".
    const std::string key = percentEncodedComponent(googleAPIKey(currentEnvironment()));
    const char* name = kind_ == Case::placeAutoComplete ? "?input=" : "?place_id=";
    return name + percentEncodedComponent(argument_) + "&key=" + key;
}

std::string VTGoogleMapsEndpoint::url() const {
    return googleMapsBaseUrl(currentEnvironment()) + path() + queryParams().value_or("");
}

} // namespace VantraCore
