#include "Foundation/URL.h"

#include "Foundation/ASCII.h"
#include "Foundation/PercentEncoding.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <filesystem>

namespace Foundation {
namespace {
std::string decodedOrRaw(const std::string& text) {
    return removingPercentEncoding(text).value_or(text);
}
} // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    auto parts = URLSyntax::parse(text);
    if (!parts)
        return std::nullopt;
    return URL(std::string(text), std::move(*parts));
}

URL URL::fileURLWithPath(std::string_view path) {
    std::filesystem::path full(path);
    if (full.is_relative()) {
        std::error_code error;
        auto base = std::filesystem::current_path(error);
        full = (error ? std::filesystem::path("/") : base) / full;
    }
    std::string text = full.string();
    if (path.empty() && !text.ends_with('/'))
        text += '/'; // the directory itself
    auto url = fromString("file://" + percentEncoded(text, CharacterSet::urlPathAllowed()));
    return url ? *url : *fromString("file:///");
}

std::optional<std::string> URL::host() const {
    if (!storage_->parts.hasAuthority)
        return std::nullopt;
    const auto& host = storage_->parts.host;
    if (host.size() >= 2 && host.front() == '[')
        return host.substr(1, host.size() - 2);
    // Only escapes change anything (the rest of a parsed host is plain ASCII); every request's
    // host is asked for, and most have none.
    if (host.find('%') == std::string::npos)
        return host;
    return decodedOrRaw(host);
}

bool URL::isLoopback() const {
    if (!storage_->parts.hasAuthority)
        return false;
    // Asked of every HTTP request: only a host with escapes is decoded first (isLoopbackHost
    // takes the brackets of an IP literal itself).
    if (storage_->parts.host.find('%') == std::string::npos)
        return isLoopbackHost(storage_->parts.host);
    auto name = host();
    return name && isLoopbackHost(*name);
}

bool isLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (ASCII::equalsIgnoringCase(host, "localhost"))
        return true;
    // inet_pton takes only the plain forms: no hex, octal or shortened IPv4 ("0x7f.1", "127.1"),
    // so an IPv4 loopback address starts with "127.", and every other address is IPv6.
    if (!host.starts_with("127.") && host.find(':') == std::string_view::npos)
        return false;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::optional<int> URL::port() const {
    if (!storage_->parts.port)
        return std::nullopt;
    return std::stoi(*storage_->parts.port);
}

std::string URL::path() const {
    std::string decoded = decodedOrRaw(storage_->parts.path);
    if (decoded.size() > 1 && decoded.back() == '/')
        decoded.pop_back();
    return decoded;
}

std::string URL::lastPathComponent() const {
    std::string full = path();
    if (full.empty() || full == "/")
        return full;
    return full.substr(full.rfind('/') + 1);
}

bool URL::isFileURL() const {
    const auto& scheme = storage_->parts.scheme;
    return scheme && ASCII::equalsIgnoringCase(*scheme, "file");
}

URL URL::appendingPathComponent(std::string_view component) const {
    URLSyntax parts = storage_->parts;
    std::string encoded = percentEncoded(component, CharacterSet::urlPathAllowed());
    if (parts.path.empty() && parts.hasAuthority)
        parts.path = "/";
    if (!parts.path.empty() && parts.path.back() == '/' && encoded.starts_with('/'))
        encoded.erase(0, 1);
    if (!parts.path.empty() && parts.path.back() != '/')
        parts.path += '/';
    parts.path += encoded;
    auto text = parts.compose();
    if (!text)
        return *this;
    return URL(std::move(*text), std::move(parts));
}

} // namespace Foundation
