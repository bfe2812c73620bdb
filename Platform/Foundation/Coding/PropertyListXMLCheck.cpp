/*
 * Walks an XML property list once from front to back and throws a PropertyListError with the line
 * number at the first thing it does not accept; no value is built. Checker keeps one cursor into
 * the text, and each reading method starts where the previous one stopped, so the calls must
 * follow the order of the document. Its value method recurses through arrays and dictionaries,
 * while leaf collects the text of a simple element and passes it to one of the free predicates for
 * integers, reals, dates or Base64.
 */
#include "Foundation/Coding/PropertyListXMLCheck.h"

#include "Foundation/Data.h"
#include "Foundation/PropertyListSerialization.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace Foundation {

namespace {

// Bounds the recursion of value, so that deeply nested input ends in an error rather than
// exhausting the stack. The outermost value has depth 0.
constexpr int maximumDepth = 256;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accepts an optional sign followed by decimal or 0x-prefixed digits. Negative numbers must fit a
// signed 64-bit value, the others an unsigned one, so 18446744073709551615 passes and
// -9223372036854775809 does not.
bool isInteger(std::string_view text) {
    std::string value(trimmed(text));
    if (value.empty())
        return false;
    const bool negative = value[0] == '-';
    std::size_t start = (negative || value[0] == '+') ? 1 : 0;
    int base = 10;
    // A prefix counts only with something after it: "0x" alone stays in base 10, where parsing
    // stops at the "x" and the text is refused.
    if (value.size() > start + 2 && value[start] == '0' &&
        (value[start + 1] == 'x' || value[start + 1] == 'X')) {
        base = 16;
    }
    // Refuses a lone sign and a doubled one. For "+-5" the unsigned parse starts after the plus
    // and would otherwise take the minus as its own sign.
    if (start >= value.size() || value[start] == '-' || value[start] == '+')
        return false;
    // The strto functions set errno on overflow but never clear it, so an older error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    if (negative) {
        std::strtoll(value.c_str(), &end, base);
    } else {
        // Binary plists may hold unsigned values above the signed range; accept what libplist keeps.
        std::strtoull(value.c_str() + start, &end, base);
    }
    return errno == 0 && end && *end == '\0';
}

bool isReal(std::string_view text) {
    std::string value(trimmed(text));
    if (value.empty())
        return false;
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return end && *end == '\0';
}

// Days from 1970-01-01 for a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its very end; January and
    // February therefore belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to make the 400-year era
    // round down and keep yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// "YYYY-MM-DDTHH:MM:SSZ", within the range libplist can hold (32-bit seconds from 2001).
bool isDate(std::string_view text) {
    text = trimmed(text);
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != shape.size())
        return false;
    // Once the shape matches, every position that number reads below is known to be a digit.
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    }
    auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1])
        return false;
    // Second 60 is let through for leap seconds.
    if (hour > 23 || minute > 59 || second > 60)
        return false;
    // 978307200 is 2001-01-01T00:00:00Z in seconds since 1970. The 32-bit range around it runs
    // from 1932-12-13T20:45:52Z to 2069-01-19T03:14:07Z. The sum is 64-bit because the day count
    // is, so year 9999 is compared without overflow.
    const std::int64_t seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - 978307200;
    return seconds >= std::numeric_limits<std::int32_t>::min() &&
           seconds <= std::numeric_limits<std::int32_t>::max();
}

// Base64 in a property list is usually wrapped and indented, so whitespace is dropped anywhere in
// the text, not just at the ends.
bool isBase64(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (!isSpace(c))
            compact.push_back(c);
    }
    return Data::fromBase64(compact).has_value();
}

class Checker {
public:
    explicit Checker(std::string_view xml) : xml_(xml) {}

    void run() {
        // The number checks take a NUL as the end of the text, so "12", NUL, "junk" would pass as
        // 12. The cursor moves to the NUL first so that fail reports its line.
        if (auto nul = xml_.find('\0'); nul != std::string_view::npos) {
            pos_ = nul;
            fail("XML text cannot hold a NUL character");
        }
        skipProlog();
        Tag root = readTag();
        if (root.closing)
            fail("unexpected </" + root.name + ">");
        // The plist wrapper is optional: a bare value such as a dict may be the root. With the
        // wrapper, exactly one value must stand between its tags, since the next tag has to be the
        // closing one.
        if (root.name == "plist") {
            if (root.empty)
                fail("<plist> holds no value");
            skipMisc();
            value(readTag(), 0);
            skipMisc();
            expectClose(readTag(), "plist");
        } else {
            value(root, 0);
        }
        skipMisc();
        if (pos_ < xml_.size())
            fail("content after the end of the property list");
    }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool empty = false; // <name/>
    };

    // Counts the newlines before the cursor, so the reported line depends on where pos_ stands at
    // the call. Being noreturn, it can end functions that must otherwise return a value.
    [[noreturn]] void fail(const std::string& message) const {
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < xml_.size(); ++i)
            line += xml_[i] == '\n';
        throw PropertyListError("line " + std::to_string(line) + ": " + message);
    }

    bool startsWith(std::string_view prefix) const { return xml_.substr(pos_).starts_with(prefix); }

    void skipPast(std::string_view terminator, const char* what) {
        auto end = xml_.find(terminator, pos_);
        // The cursor has not moved yet, so the error names the line where the unterminated
        // construct begins.
        if (end == std::string_view::npos)
            fail(std::string("unterminated ") + what);
        pos_ = end + terminator.size();
    }

    void skipSpace() {
        while (pos_ < xml_.size() && isSpace(xml_[pos_]))
            ++pos_;
    }

    // Whitespace and comments between elements.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (!startsWith("<!--"))
                return;
            skipPast("-->", "comment");
        }
    }

    void skipProlog() {
        // The UTF-8 byte order mark is accepted at the very start only.
        if (startsWith("\xEF\xBB\xBF"))
            pos_ += 3;
        for (;;) {
            skipMisc();
            if (startsWith("<?")) {
                skipPast("?>", "processing instruction");
            } else if (startsWith("<!DOCTYPE")) {
                auto end = xml_.find('>', pos_);
                if (end == std::string_view::npos)
                    fail("unterminated document type");
                // An internal subset opens with "[" before the first ">", so it is seen here. It
                // could define entities, while entity knows only the five predefined names.
                if (xml_.substr(pos_, end - pos_).find('[') != std::string_view::npos) {
                    fail("document type declarations with definitions are not accepted");
                }
                pos_ = end + 1;
            } else {
                return;
            }
        }
    }

    // Expects the cursor on "<" and leaves it just past the matching ">". Running out of input
    // throws, which is what ends the open loops over array and dict children when a closing tag is
    // absent.
    Tag readTag() {
        if (pos_ >= xml_.size())
            fail("unexpected end of the property list");
        if (xml_[pos_] != '<')
            fail("expected an element");
        ++pos_;
        Tag tag;
        if (pos_ < xml_.size() && xml_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        while (pos_ < xml_.size() && !isSpace(xml_[pos_]) && xml_[pos_] != '>' && xml_[pos_] != '/') {
            tag.name.push_back(xml_[pos_++]);
        }
        if (tag.name.empty())
            fail("expected an element name");
        // Attributes (plist version="1.0") are skipped; quoted values may hold '>'.
        char quote = 0;
        for (; pos_ < xml_.size(); ++pos_) {
            char c = xml_[pos_];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // The name loop stops at a slash, so for <array/> the slash is stepped over here
                // and recognised as the character before ">".
                tag.empty = pos_ > 0 && xml_[pos_ - 1] == '/';
                ++pos_;
                if (tag.closing && tag.empty)
                    fail("malformed closing tag </" + tag.name + ">");
                return tag;
            }
        }
        fail("unterminated element <" + tag.name + ">");
    }

    void expectClose(const Tag& tag, const std::string& name) {
        if (!tag.closing || tag.name != name)
            fail("expected </" + name + ">, found <" + std::string(tag.closing ? "/" : "") + tag.name + ">");
    }

    // Character data up to the closing tag of `name`, with entities and CDATA checked.
    std::string text(const std::string& name) {
        std::string content;
        while (pos_ < xml_.size()) {
            // CDATA and comments also begin with "<", so both must be tested before the plain tag
            // case.
            if (startsWith("<![CDATA[")) {
                auto begin = pos_ + 9;
                skipPast("]]>", "CDATA section");
                // Nine characters open the section and three close it. With the section
                // <![CDATA[ab]]> at position 0, begin is 9 and the cursor ends at 14, leaving 14 -
                // 3 - 9 = 2 characters.
                content.append(xml_.substr(begin, pos_ - 3 - begin));
            } else if (startsWith("<!--")) {
                skipPast("-->", "comment");
            } else if (xml_[pos_] == '<') {
                expectClose(readTag(), name);
                return content;
            } else if (xml_[pos_] == '&') {
                entity();
                content.push_back('x'); // stands for the character; content checks only need its presence
            } else {
                content.push_back(xml_[pos_++]);
            }
        }
        fail("unterminated <" + name + ">");
    }

    // Accepts the five predefined names and numeric references to code points from 1 to 0x10FFFF,
    // leaving out the surrogates. For "&#x41;" ref is "#x41", digits is "41" and code is 65. The
    // cursor moves only on success, so an error names the line of the reference.
    void entity() {
        auto end = xml_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 12)
            fail("malformed character reference");
        std::string_view ref = xml_.substr(pos_ + 1, end - pos_ - 1);
        bool ok = ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos";
        if (!ok && ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            std::string digits(ref.substr(hex ? 2 : 1));
            char* stop = nullptr;
            // With no digits, as in "&#x;", stop stays null and the reference is refused.
            unsigned long code = digits.empty() ? 0 : std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            ok = stop && *stop == '\0' && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
                 digits.find_first_of("+- ") == std::string::npos;
        }
        if (!ok)
            fail("unknown character reference &" + std::string(ref) + ";");
        pos_ = end + 1;
    }

    // Consumes the element through its closing tag before checking the content. An empty element
    // is checked as empty text: <true/> passes, <integer/> fails, and a null predicate accepts
    // whatever text was read.
    void leaf(const Tag& tag, bool (*valid)(std::string_view), const char* what) {
        std::string content = tag.empty ? std::string() : text(tag.name);
        if (valid && !valid(content))
            fail("<" + tag.name + "> does not hold " + what);
    }

    // Takes a tag that has already been read and returns with the cursor past the end of that
    // element. Children are read by the caller's loop, which needs to look at each tag first to
    // tell a closing tag from another value.
    void value(const Tag& tag, int depth) {
        if (depth > maximumDepth)
            fail("property list is nested too deeply");
        if (tag.closing)
            fail("unexpected </" + tag.name + ">");
        const std::string& name = tag.name;
        if (name == "string") {
            leaf(tag, nullptr, "");
        } else if (name == "integer") {
            leaf(tag, isInteger, "an integer");
        } else if (name == "real") {
            leaf(tag, isReal, "a number");
        } else if (name == "date") {
            leaf(tag, isDate, "a date (YYYY-MM-DDTHH:MM:SSZ)");
        } else if (name == "data") {
            leaf(tag, isBase64, "Base64 data");
        } else if (name == "true" || name == "false") {
            leaf(
                tag, [](std::string_view t) { return trimmed(t).empty(); }, "nothing");
        } else if (name == "array") {
            if (tag.empty)
                return;
            for (;;) {
                skipMisc();
                Tag child = readTag();
                if (child.closing)
                    return expectClose(child, "array");
                value(child, depth + 1);
            }
        } else if (name == "dict") {
            if (tag.empty)
                return;
            for (;;) {
                skipMisc();
                Tag key = readTag();
                if (key.closing)
                    return expectClose(key, "dict");
                // Keys and values alternate, so each round reads one whole key and then one value;
                // a closing tag is accepted only where a key could start.
                if (key.name != "key")
                    fail("expected <key> in <dict>, found <" + key.name + ">");
                leaf(key, nullptr, "");
                skipMisc();
                Tag child = readTag();
                if (child.closing)
                    fail("dictionary key without a value");
                value(child, depth + 1);
            }
        } else {
            fail("unknown element <" + name + ">");
        }
    }

    std::string_view xml_;
    // Never exceeds xml_.size(), which startsWith relies on: substr throws beyond the end but
    // gives an empty view exactly at it.
    std::size_t pos_ = 0;
};

} // namespace

// Returns normally when the whole text is accepted. The view is read only during the call.
void checkXMLPropertyList(std::string_view xml) {
    Checker(xml).run();
}

} // namespace Foundation
