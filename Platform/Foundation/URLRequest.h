/*
 * Holds the description of one HTTP request as a copyable value with getters and setters. Nothing
 * here sends, checks or interprets the fields; they are kept until other code reads them. A
 * default-made request has no URL, so readers must handle a nil url().
 */
#pragma once
// What to send: URL, method, header fields, body, cache policy and time-out. A plain value;
// the HTTP client decides how it travels.

#include "Foundation/Clock.h"
#include "Foundation/Data.h"
#include "Foundation/HTTPHeaderFields.h"
#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace Foundation {

class URLRequest {
public:
    enum class CachePolicy {
        useProtocolCachePolicy,
        reloadIgnoringLocalCacheData,
        returnCacheDataElseLoad,
        returnCacheDataDontLoad,
    };
    // In seconds, used by both constructors.
    static constexpr TimeInterval defaultTimeoutInterval = 60;

    URLRequest() = default;
    explicit URLRequest(URL url, CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                        TimeInterval timeoutInterval = defaultTimeoutInterval)
        : url_(std::move(url)), cachePolicy_(cachePolicy), timeoutInterval_(timeoutInterval) {}

    const std::optional<URL>& url() const { return url_; }
    void setURL(std::optional<URL> url) { url_ = std::move(url); }

    const std::string& httpMethod() const { return httpMethod_; }
    // Stored as given, with no check or change of case.
    void setHTTPMethod(std::string method) { httpMethod_ = std::move(method); }

    const HTTPHeaderFields& allHTTPHeaderFields() const { return headers_; }
    // Replaces the whole set, including fields added earlier; setValue() and addValue() work on
    // one field.
    void setAllHTTPHeaderFields(HTTPHeaderFields headers) { headers_ = std::move(headers); }
    std::optional<std::string> value(std::string_view field) const { return headers_.value(field); }
    // nil removes the field.
    void setValue(std::optional<std::string> value, std::string_view field) {
        // The argument order turns round here: value first in this class, field first in
        // HTTPHeaderFields.
        headers_.set(field, std::move(value));
    }
    void addValue(std::string_view value, std::string_view field) { headers_.add(field, value); }

    const std::optional<Data>& httpBody() const { return httpBody_; }
    void setHTTPBody(std::optional<Data> body) { httpBody_ = std::move(body); }

    CachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(CachePolicy policy) { cachePolicy_ = policy; }
    TimeInterval timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(TimeInterval seconds) { timeoutInterval_ = seconds; }

    // Compares every member, so two requests for the same URL differ if only their time-out or
    // cache policy does.
    bool operator==(const URLRequest&) const = default;

private:
    std::optional<URL> url_;
    std::string httpMethod_ = "GET";
    HTTPHeaderFields headers_;
    // Nil means no body, which compares unequal to a body that is present but empty.
    std::optional<Data> httpBody_;
    CachePolicy cachePolicy_ = CachePolicy::useProtocolCachePolicy;
    TimeInterval timeoutInterval_ = defaultTimeoutInterval;
};

} // namespace Foundation
