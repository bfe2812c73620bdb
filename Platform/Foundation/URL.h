#pragma once
// A URL as text that is known to be well formed. It keeps exactly the text it was made from
// (nothing is re-encoded or normalised); the accessors read the parts out of it.

#include "Foundation/Text/URLSyntax.h"

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class URL {
public:
    // nil for text that is no URL: empty, a space or other character that must be escaped,
    // a "%" without two hex digits, a bad scheme, host or port.
    static std::optional<URL> fromString(std::string_view text);
    // A file URL for a filesystem path; a relative (or empty) path is taken from the current
    // directory. Sending a file URL over HTTP fails locally, which is what the empty request is for.
    static URL fileURLWithPath(std::string_view path);

    const std::string& absoluteString() const { return text_; }
    const std::optional<std::string>& scheme() const { return parts_.scheme; }
    // Percent-decoded; an IP literal without its brackets. nil when there is no authority.
    std::optional<std::string> host() const;
    std::optional<int> port() const;
    // The host names this machine: an IP literal in 127.0.0.0/8 or ::1, or "localhost".
    bool isLoopback() const;
    // Percent-decoded; a trailing "/" is dropped unless the path is just "/".
    std::string path() const;
    // As written (percent-encoded).
    const std::optional<std::string>& query() const { return parts_.query; }
    const std::optional<std::string>& fragment() const { return parts_.fragment; }
    // Percent-decoded last segment of the path ("/" for the root, "" without a path).
    std::string lastPathComponent() const;
    bool isFileURL() const;

    // Appends `component` to the path (with a "/" between), encoding every character that may
    // not stand in a path; a "/" inside it separates segments. Query and fragment stay.
    URL appendingPathComponent(std::string_view component) const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    URL(std::string text, URLSyntax parts) : text_(std::move(text)), parts_(std::move(parts)) {}
    std::string text_;
    URLSyntax parts_;
};

// True for host text that can only mean this machine: an IPv4 literal in 127.0.0.0/8 (four
// decimal parts, nothing else), the IPv6 literal ::1 (with or without brackets) or exactly
// "localhost" in any case. Names that merely start like one ("127.evil.example") are not.
bool isLoopbackHost(std::string_view host);

} // namespace Foundation
