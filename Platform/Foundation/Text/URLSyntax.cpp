/*
 * Splits a URL reference into its encoded parts and joins such parts again, refusing bad input
 * instead of repairing or decoding it. parse cuts off the scheme, the fragment, the query and the
 * authority in that order, and what remains is the path. compose applies the same validators and
 * also refuses combinations that parse would split differently. Apart from the scheme, the port
 * and bracketed hosts, the validators are one character check with different extra characters.
 */
#include "Foundation/Text/URLSyntax.h"

#include <cctype>

namespace Foundation {
namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelimiter(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}
bool isHex(unsigned char c) {
    return std::isxdigit(c) != 0;
}

// True when every character is unreserved, a sub-delimiter, one of `extra`, or a full "%XX" escape.
bool allCharacters(std::string_view text, std::string_view extra) {
    // Bytes from 128 up are refused before isUnreserved is asked, so the C locale's idea of a
    // letter cannot let them in.
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must lie inside the text: in "a%2" the '%' is at 1, and 1 + 2 reaches
            // the size 3, so it fails.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return false;
            i += 2;
        } else if (c >= 128 ||
                   !(isUnreserved(c) || isSubDelimiter(c) || extra.find(c) != std::string_view::npos)) {
            return false;
        }
    }
    return true;
}

// Fills `out` as it goes, so after false it may be half written; parse then drops it.
bool parseAuthority(std::string_view authority, URLSyntax& out) {
    out.hasAuthority = true;
    // The last '@' ends the user info. An earlier one stays inside it, where '@' is not allowed,
    // so "a@b@c" fails.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        auto userInfo = authority.substr(0, at);
        authority.remove_prefix(at + 1);
        if (!URLSyntax::isValidUserInfo(userInfo))
            return false;
        // The first colon splits, so "u:p:q" gives the password "p:q". Without a colon the
        // password stays unset, which is not the same as the empty one in "u:".
        auto colon = userInfo.find(':');
        out.user = std::string(userInfo.substr(0, colon));
        if (colon != std::string_view::npos)
            out.password = std::string(userInfo.substr(colon + 1));
    }
    std::size_t hostEnd;
    // An IP literal contains colons itself, so its end is the bracket and not the first colon:
    // "[::]:80" gives the host "[::]" and leaves ":80".
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos)
            return false;
        ++hostEnd;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string_view::npos)
            hostEnd = authority.size();
    }
    out.host = std::string(authority.substr(0, hostEnd));
    if (!URLSyntax::isValidHost(out.host))
        return false;
    auto rest = authority.substr(hostEnd);
    if (rest.empty())
        return true;
    // Reached with something other than a colon only after a bracket, as in "[::]x".
    if (rest.front() != ':')
        return false;
    rest.remove_prefix(1);
    if (rest.empty())
        return true; // "http://host:/" has no port
    if (!URLSyntax::isValidPort(rest))
        return false;
    // Kept as text, so leading zeros survive.
    out.port = std::string(rest);
    return true;
}

} // namespace

bool URLSyntax::isValidScheme(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.'))
            return false;
    return true;
}

bool URLSyntax::isValidHost(std::string_view text) {
    if (!text.empty() && text.front() == '[') {
        // The shortest literal is "[::]", four characters. The colon required below keeps a
        // bracketed name or dotted number out.
        if (text.size() < 4 || text.back() != ']')
            return false;
        auto inner = text.substr(1, text.size() - 2);
        if (inner.find(':') == std::string_view::npos)
            return false;
        for (unsigned char c : inner)
            if (!(isHex(c) || c == ':' || c == '.'))
                return false;
        return true;
    }
    return allCharacters(text, "");
}

bool URLSyntax::isValidPort(std::string_view text) {
    // Five digits at most keep the sum below 100000, far from overflow; the last line then cuts at
    // 65535.
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    for (unsigned char c : text) {
        if (!std::isdigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

bool URLSyntax::isValidPath(std::string_view text) {
    return allCharacters(text, ":@/");
}
bool URLSyntax::isValidQuery(std::string_view text) {
    // '#' is not among the extras, so a second '#' in a reference makes its fragment invalid.
    return allCharacters(text, ":@/?");
}
bool URLSyntax::isValidUserInfo(std::string_view text) {
    // '@' is left out because it ends the user info.
    return allCharacters(text, ":");
}

std::optional<URLSyntax> URLSyntax::parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    URLSyntax out;
    auto rest = text;
    // Only a colon that comes before any of "/?#" counts: "a/b:c" has no scheme, while "1a:b" is
    // refused because a scheme starts with a letter.
    if (auto end = rest.find_first_of(":/?#"); end != std::string_view::npos && rest[end] == ':') {
        // A colon before any "/" either ends a scheme or makes the text no URL at all.
        if (!isValidScheme(rest.substr(0, end)))
            return std::nullopt;
        out.scheme = std::string(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // The fragment goes before the query because it may itself contain '?': "#a?b" is all
    // fragment.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        out.fragment = std::string(rest.substr(hash + 1));
        if (!isValidQuery(*out.fragment))
            return std::nullopt;
        rest = rest.substr(0, hash);
    }
    // The first '?' starts the query; later ones belong to it.
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        out.query = std::string(rest.substr(question + 1));
        if (!isValidQuery(*out.query))
            return std::nullopt;
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto slash = rest.find('/');
        if (!parseAuthority(rest.substr(0, slash), out))
            return std::nullopt;
        // After an authority the path is therefore empty or starts with '/', the same rule compose
        // enforces.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (!isValidPath(rest))
        return std::nullopt;
    out.path = std::string(rest);
    return out;
}

std::optional<std::string> URLSyntax::compose() const {
    if (scheme && !isValidScheme(*scheme))
        return std::nullopt;
    if (!isValidPath(path) || (query && !isValidQuery(*query)) || (fragment && !isValidQuery(*fragment)))
        return std::nullopt;
    std::string out;
    if (scheme)
        out += *scheme + ":";
    if (hasAuthority) {
        // Otherwise the path would run into the host: "a" and "b" would be written as "//ab".
        if (!path.empty() && path.front() != '/')
            return std::nullopt;
        if (!isValidHost(host) || (port && !isValidPort(*port)))
            return std::nullopt;
        out += "//";
        if (user) {
            // A colon in the user would read back as the start of the password.
            if (!isValidUserInfo(*user) || user->find(':') != std::string::npos)
                return std::nullopt;
            out += *user;
            if (password) {
                if (!isValidUserInfo(*password))
                    return std::nullopt;
                out += ":" + *password;
            }
            out += "@";
        }
        out += host;
        if (port)
            out += ":" + *port;
    } else if (path.starts_with("//")) {
        return std::nullopt; // would read back as a host
    } else if (!scheme && path.substr(0, path.find('/')).find(':') != std::string::npos) {
        // Only the first segment matters: "a:b/c" is refused, "./a:b/c" is not.
        return std::nullopt; // would read back as a scheme
    }
    out += path;
    if (query)
        out += "?" + *query;
    if (fragment)
        out += "#" + *fragment;
    return out;
}

} // namespace Foundation
