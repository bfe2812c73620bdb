#pragma once
// What a service asks of its server adapter: the complete URL request of an operation, and the
// app models made from the answer's bytes (the caller casts the result; a case without a
// conversion gives the empty text "").

#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"

#include <any>

namespace VantraCore {

class Endpoints;

class ServiceManagerProtocol {
public:
    virtual ~ServiceManagerProtocol() = default;

    // Throws HTTPClient::Error (invalid URL, body encoding) or VTRequestError (a request that
    // must not be sent).
    virtual Foundation::URLRequest request(const Endpoints& endpoint) const = 0;
    // Throws the converter's FHIR::Error for bytes that are not the expected resource.
    virtual std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const = 0;
};

} // namespace VantraCore
