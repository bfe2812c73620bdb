/*
 * Compares URL schemes without regard to case and decides from scheme, host and redirect origin
 * whether a URL may be contacted. The tests in transportSecurityFailure() depend on their order,
 * and the first that applies settles the answer.
 */
#include "HTTPClient/TransportSecurity.h"

#include "Foundation/ASCII.h"

namespace HTTPClient {

bool hasHTTPScheme(const Foundation::URL& url) {
    const auto& scheme = url.scheme();
    return scheme && (Foundation::ASCII::equalsIgnoringCase(*scheme, "http") ||
                      Foundation::ASCII::equalsIgnoringCase(*scheme, "https"));
}

bool isHTTPS(const Foundation::URL& url) {
    return url.scheme() && Foundation::ASCII::equalsIgnoringCase(*url.scheme(), "https");
}

std::optional<Foundation::URLError> transportSecurityFailure(const Foundation::URL& target,
                                                             const Foundation::URL* redirectedFrom) {
    using Code = Foundation::URLError::Code;
    if (isHTTPS(target))
        return std::nullopt;
    if (redirectedFrom && isHTTPS(*redirectedFrom))
        return Foundation::URLError(Code::appTransportSecurityRequiresSecureConnection,
                                    target.absoluteString(), "redirect from https to plain http refused");
    if (!target.isLoopback())
        return Foundation::URLError(Code::appTransportSecurityRequiresSecureConnection,
                                    target.absoluteString(), "plain http is allowed to this machine only");
    return std::nullopt;
}

} // namespace HTTPClient
