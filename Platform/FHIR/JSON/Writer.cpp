/*
 * Appends JSON text to out_ and places the commas itself, from one flag byte in levels_ per open
 * container. Array items get their comma in beforeValue, object members in key. Callers must nest
 * calls properly and write a key before each member's value, as nothing here checks it. A caller
 * can take a mark before a container and roll back to it when the end call returns false.
 */
#include "FHIR/JSON/Writer.h"

#include <cstdio>

namespace FHIR::JSON {

namespace {
constexpr unsigned char isArray = 1, isFirst = 2;
}

void Writer::separate() {
    if (levels_.empty())
        return;
    if (levels_.back() & isFirst) {
        levels_.back() &= static_cast<unsigned char>(~isFirst);
    } else {
        out_ += ',';
    }
}

void Writer::beforeValue() {
    if (!levels_.empty() && (levels_.back() & isArray))
        separate();
}

void Writer::beginObject() {
    beforeValue();
    out_ += '{';
    levels_.push_back(isFirst);
}

bool Writer::closeContainer(char bracket) {
    // Read before the pop, because the flag belongs to the level being removed.
    bool wroteSomething = !(levels_.back() & isFirst);
    levels_.pop_back();
    out_ += bracket;
    return wroteSomething;
}

bool Writer::endObject() {
    return closeContainer('}');
}

void Writer::beginArray() {
    beforeValue();
    out_ += '[';
    levels_.push_back(isArray | isFirst);
}

bool Writer::endArray() {
    return closeContainer(']');
}

void Writer::key(std::string_view key) {
    separate();
    // Adds no second comma: beforeValue acts only inside arrays.
    string(key);
    out_ += ':';
}

void Writer::string(std::string_view text) {
    beforeValue();
    out_ += '"';
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        default:
            if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out_ += escape;
            } else {
                out_ += c;
            }
        }
    }
    out_ += '"';
}

void Writer::raw(std::string_view json) {
    beforeValue();
    out_ += json;
}

void Writer::boolean(bool value) {
    raw(value ? "true" : "false");
}
void Writer::integer(std::int64_t value) {
    raw(std::to_string(value));
}
void Writer::null() {
    raw("null");
}

Writer::Mark Writer::mark() const {
    return {out_.size(), levels_.empty() || (levels_.back() & isFirst)};
}

// Call it at the depth where the mark was taken, since levels_ is not cut back. Restoring the flag
// matters: after undoing a first item, the next one would otherwise start with a comma.
void Writer::rollback(Mark mark) {
    out_.resize(mark.size);
    if (levels_.empty())
        return;
    if (mark.first) {
        levels_.back() |= isFirst;
    } else {
        levels_.back() &= static_cast<unsigned char>(~isFirst);
    }
}

} // namespace FHIR::JSON
