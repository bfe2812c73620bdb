#pragma once
// The printf-style specifiers of the platform's formats ("%@", "%1$@", "%02X", "%.1f", "%ld",
// "%%", and the log system's "%{public}s" / "%{private}s"), and the one substitution loop that
// `String::format` and the logger share. Substitution is safe by construction: arguments are
// values, a missing argument gives "", extra arguments are ignored, and nothing is ever read
// past the list.

#include "Foundation/Text/FormatArgument.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

struct FormatSpecifier {
    enum class Privacy { unspecified, isPublic, isPrivate };

    std::optional<std::size_t> position; // 1-based, from "%2$@"
    std::string flags;                   // of "-+ #0'"
    std::optional<int> width;
    std::optional<int> precision;
    std::string length; // "l", "ll", "h", "q", "z", ...
    char conversion = 0;
    Privacy privacy = Privacy::unspecified;

    // Reads the specifier that starts at `format[pos]` (a '%'); on success moves `pos` past it.
    // nil for text that is no complete specifier ("%", "%y", "%*d"): it is then copied as is.
    static std::optional<FormatSpecifier> parse(std::string_view format, std::size_t& pos);

    bool isTextConversion() const { return conversion == '@' || conversion == 's' || conversion == 'S'; }
    // The argument written as this specifier asks.
    std::string render(const FormatArgument& argument) const;
};

using FormatRenderer = std::function<std::string(const FormatSpecifier&, const FormatArgument&)>;

// `format` with each specifier replaced by `render(specifier, argument)` (by default
// `specifier.render(argument)`).
std::string substituteFormat(std::string_view format, const std::vector<FormatArgument>& arguments,
                             const FormatRenderer& render = nullptr);

} // namespace Foundation
