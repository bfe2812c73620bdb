#pragma once
// What services send their requests through: fetch an answer's body, or fetch it decoded as a
// JSON model. Both block the calling worker thread (never the main thread) and throw the HTTP
// client's HTTPClient::Error unchanged (transport, validation, empty body, decoding).

#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/JSONResponse.h"

#include <functional>
#include <optional>

namespace VantraCore {

class VTNetworkManagerProvider {
public:
    // Reads an accepted, non-empty body; throws to refuse it (the refusal is offered to the
    // retrier like any other failure). The body is the reader's to use in place (a decoder may
    // pad it within its spare capacity).
    using BodyReader = std::function<void(Foundation::Data&)>;

    virtual ~VTNetworkManagerProvider() = default;

    // The body decoded as T by the strict JSON decoder: `makeAPICall<VTWSTokenModel>(request)`.
    template <class T> T makeAPICall(const Foundation::URLRequest& urlRequest) {
        std::optional<T> value;
        makeDecodingAPICall(urlRequest, [&](const Foundation::Data& data) {
            value.emplace(HTTPClient::decodeJSON<T>(data));
        });
        return std::move(*value);
    }
    // The body; empty only for 204, 205 and HEAD.
    virtual Foundation::Data makeAPICall(const Foundation::URLRequest& urlRequest) = 0;
    // Sends the request and hands the body to `read`; an empty body is an error.
    virtual void makeDecodingAPICall(const Foundation::URLRequest& urlRequest, const BodyReader& read) = 0;
};

} // namespace VantraCore
