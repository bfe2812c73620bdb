/*
 * Turns text into a URL or throws, so callers never handle an empty optional.
 */
#include "HTTPClient/URLConvertible.h"

#include "HTTPClient/Error.h"

namespace HTTPClient {

Foundation::URL asURL(std::string_view text) {
    auto url = Foundation::URL::fromString(text);
    if (!url)
        throw Error::invalidURL(std::string(text));
    return *url;
}

} // namespace HTTPClient
