/*
 * Joins the current environment's EHR base URL and an endpoint's raw value; the base supplies the
 * slash, and the authorisation value's closing "?" lets its query follow directly.
 */
#include "VantraCore/NetworkServices/Helpers/EpicEndpoint.h"

#include "VantraCore/Main/Constants/VTEpicAuthComponent.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

std::string url(EpicEndpoint endpoint) {
    std::string text = epicBaseURL(currentEnvironment()) + rawValue(endpoint);
    if (endpoint == EpicEndpoint::auth)
        text += queryParams();
    return text;
}

std::string path(EpicEndpoint endpoint) {
    return "/" + rawValue(endpoint);
}

} // namespace VantraCore
