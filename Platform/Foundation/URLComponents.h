#pragma once
// Reads and builds a URL part by part. The decoded accessors encode on the way in; the
// percentEncoded ones take and give text exactly as it stands in the URL.

#include "Foundation/Text/URLSyntax.h"
#include "Foundation/URL.h"
#include "Foundation/URLQueryItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class URLComponents {
public:
    URLComponents() = default;
    explicit URLComponents(const URL& url);
    // nil when the text is no URL (the rules of URL::fromString).
    static std::optional<URLComponents> fromString(std::string_view text);

    const std::optional<std::string>& scheme() const { return parts_.scheme; }
    void setScheme(std::optional<std::string> scheme) { parts_.scheme = std::move(scheme); }

    // Decoded; nil without an authority. Setting nil removes the authority.
    std::optional<std::string> host() const;
    void setHost(const std::optional<std::string>& host);
    std::optional<std::string> percentEncodedHost() const;

    std::optional<int> port() const;
    void setPort(std::optional<int> port);

    std::string path() const; // decoded
    void setPath(std::string_view path);
    const std::string& percentEncodedPath() const { return parts_.path; }
    void setPercentEncodedPath(std::string path) { parts_.path = std::move(path); }

    std::optional<std::string> query() const; // decoded
    void setQuery(const std::optional<std::string>& query);
    const std::optional<std::string>& percentEncodedQuery() const { return parts_.query; }
    void setPercentEncodedQuery(std::optional<std::string> query) { parts_.query = std::move(query); }

    // Names and values decoded ("+" stays "+"). nil without a query, empty for an empty one.
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    // Each name and value is encoded with the RFC 3986 unreserved set, so "&", "=", "+", "#"
    // and "%" inside them reach the server as the characters they are. nil removes the query.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);
    // Names and values as they stand in the URL.
    std::optional<std::vector<URLQueryItem>> percentEncodedQueryItems() const;
    void setPercentEncodedQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

    std::optional<std::string> fragment() const; // decoded
    void setFragment(const std::optional<std::string>& fragment);

    // nil when the parts do not form a URL.
    std::optional<std::string> string() const { return parts_.compose(); }
    std::optional<URL> url() const;

private:
    URLSyntax parts_;
};

} // namespace Foundation
