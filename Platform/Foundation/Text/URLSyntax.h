#pragma once
// The RFC 3986 split of a URL reference into its percent-encoded parts, shared by URL and
// URLComponents. Parsing checks every character of every part and changes nothing, so a URL
// keeps exactly the text it was made from.

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

struct URLSyntax {
    std::optional<std::string> scheme;
    bool hasAuthority = false;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::string host; // as written: percent-encoded, an IP literal keeps its brackets
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // nil for empty text and for any character or escape that RFC 3986 does not allow where it stands.
    static std::optional<URLSyntax> parse(std::string_view text);
    // nil when the parts do not form a URL (a bad character, a relative path after a host).
    std::optional<std::string> compose() const;

    static bool isValidScheme(std::string_view text);
    static bool isValidHost(std::string_view text);
    static bool isValidPort(std::string_view text);
    static bool isValidPath(std::string_view text);
    static bool isValidQuery(std::string_view text); // also the rule for fragments
    static bool isValidUserInfo(std::string_view text);
};

} // namespace Foundation
