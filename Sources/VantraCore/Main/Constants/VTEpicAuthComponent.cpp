/*
 * Builds the authorisation query by walking the enum's cases in table order and asking value() for
 * each one. Three of the values depend on the current environment; the others are fixed.
 */
#include "VantraCore/Main/Constants/VTEpicAuthComponent.h"

#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

std::string value(VTEpicAuthComponent component) {
    switch (component) {
    case VTEpicAuthComponent::responseType:
        return "code";
    case VTEpicAuthComponent::redirectUrl:
        return redirectUrl(currentEnvironment());
    case VTEpicAuthComponent::scope:
        return "PATIENT.READ PATIENT.SEARCH OBSERVATION.READ OBSERVATION.SEARCH";
    case VTEpicAuthComponent::clientId:
        return epicClientId(currentEnvironment());
    case VTEpicAuthComponent::aud:
        // The path is joined without a separator, so the base URL has to end in a slash.
        return epicBaseURL(currentEnvironment()) + "api/FHIR/STU3";
    }
    return {};
}

std::string queryParams() {
    std::string query;
    for (auto component : allCases<VTEpicAuthComponent>()) {
        // An empty query marks the first pair, so "&" appears only between pairs.
        if (!query.empty())
            query += "&";
        query += key(component) + "=" + value(component);
    }
    return query;
}

} // namespace VantraCore
