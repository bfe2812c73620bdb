#pragma once
// What every request of a session shares: default header fields, time-out, size and redirect
// limits, and an extra certificate authority to trust.

#include "Foundation/Clock.h"
#include "Foundation/HTTPHeaderFields.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace HTTPClient {

struct SessionConfiguration {
    // Accept-Encoding, Accept-Language (preferred languages with q-values) and User-Agent
    // ("<app>/<version> (<bundle id>; build:<build>; <OS>) HTTPClient").
    static Foundation::HTTPHeaderFields defaultHTTPHeaders(const std::string& application = {},
                                                           const std::string& version = {},
                                                           const std::string& build = {},
                                                           const std::string& bundleIdentifier = {});
    // The q-valued Accept-Language text for `languages` (at most six, from 1.0 down by 0.1).
    static std::string acceptLanguage(const std::vector<std::string>& languages);
    // From $LANGUAGE or $LANG ("de_DE.UTF-8" → "de-DE"); "en-US" when neither says.
    static std::vector<std::string> preferredLanguages();

    // Sent with every request that does not set the same field itself.
    Foundation::HTTPHeaderFields headers = defaultHTTPHeaders();
    // The longest a request may take; a request's own shorter timeoutInterval wins.
    Foundation::TimeInterval timeoutIntervalForRequest = 60;
    // The longest opening a connection (TCP connect and TLS handshake) may take, so a host or
    // port that does not answer fails well before the request's own time-out.
    Foundation::TimeInterval timeoutIntervalForConnect = 10;
    // Larger answers fail with URLError .dataLengthExceedsMaximum, without being kept.
    std::size_t maximumResponseSize = 8 * 1024 * 1024;
    // Redirects are followed for GET only, at most this many times; an https request only to
    // https, plain http only to this machine (see TransportSecurity).
    long maximumRedirects = 10;
    // Trusted in addition to the system's certificate authorities (a local sandbox's own CA).
    std::optional<std::filesystem::path> additionalCertificateAuthorityFile;
    // Guards against a retrier that never stops asking.
    int maximumRetryCount = 10;
};

} // namespace HTTPClient
