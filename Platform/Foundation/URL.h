#pragma once
// A URL as text that is known to be well formed. It keeps exactly the text it was made from
// (nothing is re-encoded or normalised); the accessors read the parts out of it. A URL never
// changes once made, so copies share its text and parts: every request, attempt and answer
// holds a copy, and copying ten strings each time cost more than the rest of their making.

#include "Foundation/Text/URLSyntax.h"

#include <memory>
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

    // Moving copies too, so a URL moved from stays the URL it was.
    URL(const URL&) = default;
    URL& operator=(const URL&) = default;

    const std::string& absoluteString() const { return storage_->text; }
    const std::optional<std::string>& scheme() const { return storage_->parts.scheme; }
    // Percent-decoded; an IP literal without its brackets. nil when there is no authority.
    std::optional<std::string> host() const;
    std::optional<int> port() const;
    // The host names this machine: an IP literal in 127.0.0.0/8 or ::1, or "localhost".
    bool isLoopback() const;
    // Percent-decoded; a trailing "/" is dropped unless the path is just "/".
    std::string path() const;
    // As written (percent-encoded).
    const std::optional<std::string>& query() const { return storage_->parts.query; }
    const std::optional<std::string>& fragment() const { return storage_->parts.fragment; }
    // Percent-decoded last segment of the path ("/" for the root, "" without a path).
    std::string lastPathComponent() const;
    bool isFileURL() const;

    // Appends `component` to the path (with a "/" between), encoding every character that may
    // not stand in a path; a "/" inside it separates segments. Query and fragment stay.
    URL appendingPathComponent(std::string_view component) const;

    bool operator==(const URL& other) const {
        return storage_ == other.storage_ || storage_->text == other.storage_->text;
    }

private:
    struct Storage {
        std::string text;
        URLSyntax parts;
    };
    URL(std::string text, URLSyntax parts)
        : storage_(std::make_shared<const Storage>(Storage{std::move(text), std::move(parts)})) {}
    std::shared_ptr<const Storage> storage_;
};

// True for host text that can only mean this machine: an IPv4 literal in 127.0.0.0/8 (four
// decimal parts, nothing else), the IPv6 literal ::1 (with or without brackets) or exactly
// "localhost" in any case. Names that merely start like one ("127.evil.example") are not.
bool isLoopbackHost(std::string_view host);

} // namespace Foundation
