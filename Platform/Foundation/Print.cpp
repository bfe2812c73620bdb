/*
 * Joins a list of arguments into one message and hands it to the log sink as a single record. Both
 * public functions share writeItems and differ only in how an item becomes text: debugPrint quotes
 * text items and treats the others as print does.
 */
#include "Foundation/Print.h"

#include "Foundation/Double.h"
#include "Foundation/LogSink.h"

#include <cstdio>

namespace Foundation {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up don't compare as below 0x20 and are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escape[16];
                std::snprintf(escape, sizeof escape, "\\u{%x}", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// The separator goes before each item but the first. An empty list still writes a record, with
// nothing added to its message.
template <class Describe>
void writeItems(const std::vector<FormatArgument>& items, std::string_view separator, Describe describe) {
    LogRecord record;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            record.message += separator;
        record.message += describe(items[i]);
    }
    LogSink::write(std::move(record));
}

// Numbers as the language prints them: doubles keep ".0".
std::string printed(const FormatArgument& item) {
    return item.kind() == FormatArgument::Kind::real ? Double::description(item.realValue())
                                                     : item.description();
}

} // namespace

void print(const std::vector<FormatArgument>& items, std::string_view separator) {
    writeItems(items, separator, printed);
}

void debugPrint(const std::vector<FormatArgument>& items, std::string_view separator) {
    writeItems(items, separator, [](const FormatArgument& item) {
        return item.isText() ? quoted(item.text()) : printed(item);
    });
}

} // namespace Foundation
