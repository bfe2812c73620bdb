#pragma once
// The EHR's three OAuth addresses: the authorisation page, the token endpoint (also the
// audience of the client assertion) and the dynamic client registration.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

enum class EpicEndpoint { auth, token, registration };

template <> struct RawValues<EpicEndpoint> {
    static constexpr std::pair<EpicEndpoint, std::string_view> cases[] = {
        {EpicEndpoint::auth, "oauth2/authorize?"},
        {EpicEndpoint::token, "oauth2/token"},
        {EpicEndpoint::registration, "oauth2/register"},
    };
};

// The EHR base URL of the current environment and the raw value; the authorisation page's
// address ends with its query.
std::string url(EpicEndpoint endpoint);
// "/" and the raw value: what the request interceptor compares a request's path with.
std::string path(EpicEndpoint endpoint);

} // namespace VantraCore
