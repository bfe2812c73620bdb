#pragma once
// The steps every request builder shares: read the URL text as a URL (text that is no URL
// throws HTTPClient::Error invalidURL), make the request with its method and no other header,
// then add the operation's headers in order; and the guard for patient-scoped requests.

#include "Foundation/URLRequest.h"
#include "VantraCore/NetworkServices/Helpers/VTContentType.h"
#include "VantraCore/NetworkServices/Helpers/VTHTTPHeaderFields.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace VantraCore {

struct VTRequestBuilder {
    using Header = std::pair<VTHTTPHeaderFields, std::string>;

    static Foundation::URLRequest make(std::string_view urlText, std::string_view method,
                                       std::initializer_list<Header> headers);
    // "Content-Type" then "Accept".
    static Foundation::URLRequest make(std::string_view urlText, std::string_view method,
                                       VTContentType contentType, VTContentType accept);
    // Throws VTRequestError (missingPatientID) for an empty id.
    static void requirePatientID(const std::string& patientID);
};

} // namespace VantraCore
