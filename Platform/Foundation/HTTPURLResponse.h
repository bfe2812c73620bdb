#pragma once
// The status line and header fields of an HTTP answer, for the URL that gave it.

#include "Foundation/HTTPHeaderFields.h"
#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace Foundation {

class HTTPURLResponse {
public:
    HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields)
        : url_(std::move(url)), statusCode_(statusCode), headerFields_(std::move(headerFields)) {}

    const URL& url() const { return url_; }
    int statusCode() const { return statusCode_; }
    const HTTPHeaderFields& allHeaderFields() const { return headerFields_; }
    std::optional<std::string> value(std::string_view field) const { return headerFields_.value(field); }
    // "type/subtype" of Content-Type, lower-cased, parameters dropped; nil without one.
    std::optional<std::string> mimeType() const;
    // Content-Length, or -1 when unknown.
    long long expectedContentLength() const;

private:
    URL url_;
    int statusCode_;
    HTTPHeaderFields headerFields_;
};

} // namespace Foundation
