#pragma once
// The deployment settings of one environment: where each server is, the OAuth redirect and
// client id, the backend's token credentials and tenant id, and the places API key. The
// credentials and the key are secrets: they are never logged or shown.

#include <string>

namespace VantraCore {

struct EnvironmentValues {
    std::string epicBaseURL;
    std::string hapiBaseURL;
    std::string vtwsBaseURL;
    std::string vtwsTenantId;
    std::string vtwsClientUserName;
    std::string vtwsClientPassword;
    std::string epicClientId;
    std::string redirectUrl;
    std::string googleMapsBaseUrl;
    std::string googleAPIKey;
    // Optional: a PEM file of a certificate authority trusted besides the system's (a local
    // sandbox's own CA); empty when none.
    std::string caFile;
    // Optional: the maps service that opens directions links (scheme and host); empty when
    // none, and no directions link is offered then.
    std::string mapsBaseUrl;

    bool operator==(const EnvironmentValues&) const = default;
};

} // namespace VantraCore
