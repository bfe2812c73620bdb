// Feeds arbitrary bytes to the R4 Bundle decoder. Anything may be rejected with FHIR::Error; nothing
// may crash, and whatever decodes must re-encode to JSON that decodes to the same encoding again.
// The bytes read in place from a block of exactly their size and the padding must give the same
// answer as a copy of them (the sanitizer reports a read past the padding).
// The decoder's JSON reader must also take exactly the texts that simdjson takes as one JSON value,
// but for numbers simdjson cannot hold (kept here as their text) and nesting deeper than the
// decoder allows, and read from them the same values as simdjson's DOM: the same kinds, members in
// the same order under the same unescaped names, the same items, strings with the same unescaped
// bytes and numbers of the same value.

#include "FHIR/JSON/Decoder.h"
#include "FHIR/JSON/Padding.h"
#include "FHIR/JSON/Reader.h"
#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"

#include <simdjson.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

using FHIR::JSON::Reader;

constexpr std::size_t maximumDepth = 64; // as the decoder reads unknown values

void check(bool condition) {
    if (!condition)
        std::abort();
}

// True when `text`, a number the reader took, has the value simdjson read from it.
bool sameNumber(std::string_view text, simdjson::dom::element expected) {
    switch (expected.type()) {
    case simdjson::dom::element_type::INT64: {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() &&
               value == expected.get_int64().value();
    }
    case simdjson::dom::element_type::UINT64: {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() &&
               value == expected.get_uint64().value();
    }
    case simdjson::dom::element_type::DOUBLE: {
        // Both round correctly, so the two doubles are the same bits (a -0 included).
        const std::string copy(text);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        const double other = expected.get_double().value();
        return end == copy.c_str() + copy.size() && std::memcmp(&value, &other, sizeof value) == 0;
    }
    default:
        return false;
    }
}

// Reads the value at the reader's cursor and checks that it is `expected`.
void compareValue(Reader& reader, simdjson::dom::element expected, std::size_t depthLeft) {
    std::string scratch;
    switch (reader.peekType()) {
    case Reader::Type::object: {
        check(expected.type() == simdjson::dom::element_type::OBJECT && depthLeft > 0);
        const simdjson::dom::object members = expected.get_object().value();
        auto next = members.begin();
        reader.readMembers([&](const char* name) {
            check(next != members.end());
            reader.rewind(name);
            check(reader.readString(scratch) == next.key());
            reader.rewind(reader.skipColon(reader.position()));
            compareValue(reader, next.value(), depthLeft - 1);
            ++next;
            return reader.position();
        });
        check(next == members.end());
        break;
    }
    case Reader::Type::array: {
        check(expected.type() == simdjson::dom::element_type::ARRAY && depthLeft > 0);
        const simdjson::dom::array items = expected.get_array().value();
        auto next = items.begin();
        reader.readItems([&](std::size_t) {
            check(next != items.end());
            compareValue(reader, *next, depthLeft - 1);
            ++next;
        });
        check(next == items.end());
        break;
    }
    case Reader::Type::string:
        check(expected.type() == simdjson::dom::element_type::STRING);
        check(reader.readString(scratch) == expected.get_string().value());
        break;
    case Reader::Type::number: {
        const std::string_view text = reader.readScalar();
        check(Reader::isNumber(text) && sameNumber(text, expected));
        break;
    }
    case Reader::Type::boolean:
        check(expected.type() == simdjson::dom::element_type::BOOL);
        check(reader.readScalar() == (expected.get_bool().value() ? "true" : "false"));
        break;
    case Reader::Type::null:
        check(expected.type() == simdjson::dom::element_type::NULL_VALUE && reader.skipNull());
        break;
    case Reader::Type::none:
        check(false);
    }
}

// `json` in a block of exactly its size and the padding, so that the sanitizer reports any read
// past the padding.
std::unique_ptr<char[]> exactlyPadded(std::string_view json) {
    std::unique_ptr<char[]> bytes(new char[json.size() + FHIR::JSON::padding]());
    std::memcpy(bytes.get(), json.data(), json.size());
    return bytes;
}

void compareWithSimdjson(std::string_view json, const char* padded) {
    Reader reader;
    reader.reset(padded, json.size());
    bool accepted = false, tooDeep = false;
    try {
        reader.skipValue(maximumDepth);
        accepted = reader.atEnd();
    } catch (const Reader::SyntaxError& error) {
        tooDeep = error.kind == FHIR::Error::Kind::limitExceeded;
    }
    static simdjson::dom::parser parser;
    simdjson::dom::element document;
    const auto error = parser.parse(json.data(), json.size()).get(document);
    const bool unrepresentableNumber =
        error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE;
    check(!accepted || !error || unrepresentableNumber);
    check(accepted || error || tooDeep);
    if (!accepted || error)
        return;
    // Read again, value by value.
    reader.reset(padded, json.size());
    compareValue(reader, document, maximumDepth);
    check(reader.atEnd());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FHIR::JSONDecoder decoder;
    static FHIR::JSON::Decoder inPlaceDecoder(FHIR::FHIRVersion::r4);
    std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto padded = exactlyPadded(json);
    compareWithSimdjson(json, padded.get());
    std::shared_ptr<FHIR::R4::Bundle> bundle, inPlace;
    try {
        bundle = decoder.decode<FHIR::R4::Bundle>(json);
    } catch (const FHIR::Error&) {
    }
    try {
        inPlace = std::static_pointer_cast<FHIR::R4::Bundle>(inPlaceDecoder.decodeDocument(
            std::string_view(padded.get(), size), FHIR::R4::Bundle::typeName, size + FHIR::JSON::padding));
    } catch (const FHIR::Error&) {
    }
    if (!bundle != !inPlace)
        std::abort();
    if (!bundle)
        return 0;
    std::string encoded = FHIR::JSONEncoder::encode(*bundle);
    if (FHIR::JSONEncoder::encode(*inPlace) != encoded)
        std::abort();
    try {
        auto again = decoder.decode<FHIR::R4::Bundle>(encoded);
        if (FHIR::JSONEncoder::encode(*again) != encoded)
            std::abort();
    } catch (const FHIR::Error&) {
        std::abort(); // our own output must always decode
    }
    return 0;
}
