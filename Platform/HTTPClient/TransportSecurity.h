#pragma once
// Where a request may go in the clear: plain http only to this machine (127.0.0.0/8, ::1,
// localhost), and a request that began on https never leaves it, redirects included. Decided on
// the parsed host of the request and of every redirect target, before anything is sent there.

#include "Foundation/URL.h"
#include "Foundation/URLError.h"

#include <optional>

namespace HTTPClient {

// The scheme, in any ASCII case: http or https (the only ones sent anywhere), or https alone.
bool hasHTTPScheme(const Foundation::URL& url);
bool isHTTPS(const Foundation::URL& url);

// Why `target` may not be sent to (URLError .appTransportSecurityRequiresSecureConnection);
// nil when it may. `redirectedFrom` is the URL whose answer pointed there, if any.
std::optional<Foundation::URLError> transportSecurityFailure(const Foundation::URL& target,
                                                             const Foundation::URL* redirectedFrom = nullptr);

} // namespace HTTPClient
