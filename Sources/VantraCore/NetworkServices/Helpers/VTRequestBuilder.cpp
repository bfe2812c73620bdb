/*
 * Turns URL text, a method and headers into a request for the service adapters. The shorter
 * overload only pairs two content types with their header names and passes them on to the other.
 */
#include "VantraCore/NetworkServices/Helpers/VTRequestBuilder.h"

#include "HTTPClient/URLConvertible.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"

namespace VantraCore {

Foundation::URLRequest VTRequestBuilder::make(std::string_view urlText, std::string_view method,
                                              std::initializer_list<Header> headers) {
    // The text is parsed first, so a bad URL throws before any request exists.
    Foundation::URLRequest request(HTTPClient::asURL(urlText));
    request.setHTTPMethod(std::string(method));
    for (const auto& [field, value] : headers)
        request.addValue(value, rawValue(field));
    return request;
}

Foundation::URLRequest VTRequestBuilder::make(std::string_view urlText, std::string_view method,
                                              VTContentType contentType, VTContentType accept) {
    return make(urlText, method,
                {{VTHTTPHeaderFields::contentType, rawValue(contentType)},
                 {VTHTTPHeaderFields::acceptType, rawValue(accept)}});
}

// To be called before the id goes into a URL: the throw leaves the caller with no request to send.
void VTRequestBuilder::requirePatientID(const std::string& patientID) {
    if (patientID.empty())
        throw VTRequestError::missingPatientID();
}

} // namespace VantraCore
