/*
 * Edits a URL as separate parts, all kept in parts_ in their percent-encoded form. Decoded getters
 * undo the escapes on each call and decoded setters encode before storing, so both kinds of
 * accessor see the same state. Setters do not check the whole; whether the parts make a URL is
 * settled only when string() or url() puts them together.
 */
#include "Foundation/URLComponents.h"

#include "Foundation/PercentEncoding.h"

namespace Foundation {
namespace {
// Nil has two meanings here: the part is absent, or its escapes cannot be decoded.
std::optional<std::string> decoded(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return removingPercentEncoding(*text);
}

// Empty pieces between separators are kept: "a=1&&b" gives a=1, an item with an empty name and no
// value, and a bare b. Only a wholly empty query gives no items.
std::vector<URLQueryItem> splitQuery(std::string_view query) {
    std::vector<URLQueryItem> items;
    if (query.empty())
        return items;
    for (std::size_t start = 0;;) {
        auto end = query.find('&', start);
        auto pair = query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Splits at the first "=", so "a=b=c" is name "a" with value "b=c", and "a=" has an empty
        // value, not nil.
        auto equals = pair.find('=');
        if (equals == std::string_view::npos)
            items.push_back({std::string(pair), std::nullopt});
        else
            items.push_back({std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1))});
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return items;
}
} // namespace

// The parse result is used unchecked; this relies on a URL's text being accepted by the same
// parser.
URLComponents::URLComponents(const URL& url) : parts_(*URLSyntax::parse(url.absoluteString())) {}

std::optional<URLComponents> URLComponents::fromString(std::string_view text) {
    auto parts = URLSyntax::parse(text);
    if (!parts)
        return std::nullopt;
    URLComponents components;
    components.parts_ = std::move(*parts);
    return components;
}

std::optional<std::string> URLComponents::host() const {
    if (!parts_.hasAuthority)
        return std::nullopt;
    return decoded(parts_.host);
}

void URLComponents::setHost(const std::optional<std::string>& host) {
    // An empty host still counts as an authority; only nil removes it. The port is left as it was.
    parts_.hasAuthority = host.has_value();
    parts_.host = host ? percentEncoded(*host, CharacterSet::urlHostAllowed()) : std::string();
}

std::optional<std::string> URLComponents::percentEncodedHost() const {
    if (!parts_.hasAuthority)
        return std::nullopt;
    return parts_.host;
}

std::optional<int> URLComponents::port() const {
    if (!parts_.port)
        return std::nullopt;
    return std::stoi(*parts_.port);
}

void URLComponents::setPort(std::optional<int> port) {
    parts_.port = port ? std::optional<std::string>(std::to_string(*port)) : std::nullopt;
}

std::string URLComponents::path() const {
    // Unlike host(), query() and fragment(), a path that cannot be decoded comes back as written,
    // since there is no nil to return.
    return removingPercentEncoding(parts_.path).value_or(parts_.path);
}

void URLComponents::setPath(std::string_view path) {
    parts_.path = percentEncoded(path, CharacterSet::urlPathAllowed());
}

std::optional<std::string> URLComponents::query() const {
    return decoded(parts_.query);
}

void URLComponents::setQuery(const std::optional<std::string>& query) {
    parts_.query = query ? std::optional<std::string>(percentEncoded(*query, CharacterSet::urlQueryAllowed()))
                         : std::nullopt;
}

std::optional<std::vector<URLQueryItem>> URLComponents::percentEncodedQueryItems() const {
    if (!parts_.query)
        return std::nullopt;
    return splitQuery(*parts_.query);
}

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
    // Split first, decode second: in "a=1%262" the escaped "&" becomes part of the value "1&2" and
    // not a separator. A name or value that cannot be decoded stays as written.
    auto items = percentEncodedQueryItems();
    if (!items)
        return std::nullopt;
    for (auto& item : *items) {
        item.name = removingPercentEncoding(item.name).value_or(item.name);
        if (item.value)
            item.value = removingPercentEncoding(*item.value).value_or(*item.value);
    }
    return items;
}

// Joins the items as given, so names and values must already be encoded. An empty list leaves an
// empty query, while nil removes it.
void URLComponents::setPercentEncodedQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    if (!items) {
        parts_.query.reset();
        return;
    }
    std::string query;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        if (i > 0)
            query += '&';
        query += item.name;
        // A nil value writes the bare name and an empty one writes "name=", which splitQuery()
        // reads back as the same difference.
        if (item.value)
            query += "=" + *item.value;
    }
    parts_.query = std::move(query);
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    if (!items) {
        parts_.query.reset();
        return;
    }
    std::vector<URLQueryItem> encoded;
    encoded.reserve(items->size());
    for (const auto& item : *items) {
        // Encoded before joining, so separators inside a name or value survive: "a&b" with value
        // "1+1" becomes "a%26b=1%2B1".
        encoded.push_back(
            {percentEncodedComponent(item.name),
             item.value ? std::optional<std::string>(percentEncodedComponent(*item.value)) : std::nullopt});
    }
    setPercentEncodedQueryItems(encoded);
}

std::optional<std::string> URLComponents::fragment() const {
    return decoded(parts_.fragment);
}

void URLComponents::setFragment(const std::optional<std::string>& fragment) {
    parts_.fragment =
        fragment ? std::optional<std::string>(percentEncoded(*fragment, CharacterSet::urlFragmentAllowed()))
                 : std::nullopt;
}

std::optional<URL> URLComponents::url() const {
    auto text = string();
    if (!text)
        return std::nullopt;
    // Parsed again because parts set in encoded form were stored unchecked; text the parser
    // refuses gives nil.
    return URL::fromString(*text);
}

} // namespace Foundation
