#pragma once
// One value for a format's specifier (`String::format`, log messages): text or a number. The
// value is only ever substituted, never read as a format itself.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Foundation {

class FormatArgument {
public:
    enum class Kind { text, integer, unsignedInteger, real };

    FormatArgument(std::string text) : kind_(Kind::text), text_(std::move(text)) {}
    FormatArgument(std::string_view text) : FormatArgument(std::string(text)) {}
    FormatArgument(const char* text) : FormatArgument(std::string(text ? text : "")) {}
    template <std::signed_integral T> FormatArgument(T value) : kind_(Kind::integer), integer_(value) {}
    template <std::unsigned_integral T>
    FormatArgument(T value) : kind_(Kind::unsignedInteger), integer_(static_cast<std::int64_t>(value)) {}
    FormatArgument(double value) : kind_(Kind::real), real_(value) {}

    Kind kind() const { return kind_; }
    bool isText() const { return kind_ == Kind::text; }
    const std::string& text() const { return text_; }
    std::int64_t integerValue() const;
    std::uint64_t unsignedValue() const;
    double realValue() const;
    // What `%@` shows: the text, or the number as the platform prints it ("7", "1.5").
    std::string description() const;

private:
    Kind kind_;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
};

} // namespace Foundation
