#include "FHIR/JSON/Decoder.h"

#include "FHIR/Date.h"
#include "FHIR/DateTime.h"
#include "FHIR/JSON/FieldTable.h"
#include "FHIR/JSON/ResourceFactory.h"
#include "FHIR/OpaqueResource.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/Primitive.h"
#include "FHIR/Resource.h"
#include "FHIR/Store.h"
#include "FHIR/Text.h"
#include "FHIR/Time.h"
#include "FHIR/UnknownMembers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace FHIR::JSON {

// The member loop reads a colon and a space as the low bytes of one word.
static_assert(std::endian::native == std::endian::little, "the member loop reads words little-endian");

namespace {

// The value of an integer's text, when it is one (no fraction or exponent) and fits 64 bits.
std::optional<std::int64_t> integerValue(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || (digits[0] == '0' && digits.size() > 1))
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

Decoder::Decoder(FHIRVersion version) : version_(version) {}
Decoder::~Decoder() = default;

std::string Decoder::failedPathText() const {
    std::string text = rootName_;
    for (auto segment = failedPath_.rbegin(); segment != failedPath_.rend(); ++segment) {
        if (!segment->key) {
            text += '[' + std::to_string(segment->sizeOrIndex) + ']';
        } else {
            if (!text.empty())
                text += '.';
            text.append(segment->key, segment->sizeOrIndex);
        }
    }
    return text;
}

// Failures travel as the reader's, gathering their path as they leave each member and item.
void Decoder::fail(Error::Kind kind, std::string message) {
    Reader::fail(kind, std::move(message));
}

void Decoder::failMissing(std::string_view element) {
    noteFailedAt({element.data(), element.size()});
    Reader::fail(Error::Kind::missingElement, "required element is missing");
}

void Decoder::failType(const char* expected) {
    const Reader::Type found = reader_.peekType();
    if (found == Reader::Type::none)
        reader_.skipValue(0); // throws the JSON fault
    fail(Error::Kind::wrongType, std::string("expected ") + expected + ", found " + Reader::describe(found));
}

void Decoder::failDepth() {
    fail(Error::Kind::limitExceeded, "nested more than " + std::to_string(maximumDepth) + " levels deep");
}

void Decoder::failBudget() {
    fail(Error::Kind::limitExceeded, "decoding would take more than " + std::to_string(budget_ >> 20) +
                                         " MB for " + std::to_string(documentSize_) +
                                         " bytes of JSON (too many elements for the answer's size)");
}

void Decoder::failArrayLength() {
    fail(Error::Kind::limitExceeded, "array has more than " + std::to_string(maximumArrayLength) + " items");
}

// The exact JSON text of the current value, checked to be valid JSON.
std::string_view Decoder::captureRaw() {
    return reader_.skipValue(maximumDepth + 1 - std::min(depth_, maximumDepth));
}

// Reads a member name of an object at `level`; one that held escapes is kept for that level, as the
// path names it while the member is decoded.
std::string_view Decoder::readKey(size_t level) {
    if (reader_.peek() != '"')
        Reader::fail("expected a member name");
    std::string_view key = reader_.readString(escapedKeys_[level]);
    reader_.consume(':', "':' after a member name");
    return key;
}

// Reads the members of the object at the cursor (its '{' already checked). The loop keeps the cursor
// in a local and hands it to the reader only for the values it does not read itself.
void Decoder::readMembers(const FieldTable& table, void* object, UnknownMembers& unknown,
                          bool skipResourceType) {
    enter();
    const char* p = Reader::skipLineBreak(reader_.position() + 1);
    if (*p == '}') {
        reader_.rewind(p + 1);
        --depth_;
        return;
    }
    size_t last = FieldTable::none; // the field of the last member, from which the next is predicted
    for (;;) {
        if (*p != '"') {
            reader_.rewind(p);
            Reader::fail("expected a member name");
        }
        std::string_view key; // the member's name
        bool twin = false;    // a `_name` member: the id and extensions of primitive `name`
        size_t field = table.predict(p + 1, last);
        if (field != FieldTable::none) [[likely]] {
            key = std::string_view(p + 1, table.nameSize(field));
            p += key.size() + 2;
        } else {
            const char* close = Reader::findStringEnd(p + 1);
            if (*close == '"') [[likely]] {
                key = std::string_view(p + 1, static_cast<size_t>(close - p - 1));
                p = close + 1;
            } else {
                // A name with escapes lives in its level's buffer while the member is decoded,
                // padded as the text is for the field table's lookup.
                reader_.rewind(p);
                std::string& buffer = escapedKeys_[depth_];
                const size_t size = reader_.readString(buffer).size();
                buffer.append(padding, '\0');
                key = std::string_view(buffer.data(), size);
                p = reader_.position();
            }
            twin = !key.empty() && key[0] == '_';
            field = table.find(twin ? key.substr(1) : key);
            if (field != FieldTable::none && !twin)
                table.follows(last, field);
        }
        // A colon and one space, as indented text has, read in one look (the word's low bytes come
        // first); or any whitespace.
        std::uint32_t next;
        std::memcpy(&next, p, sizeof next);
        if ((next & 0xffffff) > 0x20203a && (next & 0xffff) == 0x203a) {
            p += 2;
        } else {
            p = Reader::skipSpace(p);
            if (*p != ':') {
                reader_.rewind(p);
                Reader::fail("expected ':' after a member name");
            }
            p = Reader::skipSpace(p + 1);
        }
        if (*p == 'n') [[unlikely]] {
            // FHIR has no nulls outside primitive arrays; a null member is read as absent.
            reader_.rewind(p);
            if (!reader_.skipNull())
                Reader::fail("malformed literal");
            p = reader_.position();
        } else if (field == FieldTable::none && skipResourceType && key == "resourceType") [[unlikely]] {
            reader_.rewind(p);
            (void)captureRaw(); // read (and checked) before the members
            p = reader_.position();
        } else {
            try {
                if (field != FieldTable::none && !twin && table.holdsText(field) && *p == '"') {
                    p = readText(p, static_cast<String*>(table.fieldIn(object, field))->value);
                } else {
                    reader_.rewind(p);
                    if (!table.decode(*this, object, field, twin ? key.substr(1) : key, twin)) {
                        std::string_view raw = captureRaw();
                        charge(sizeof(UnknownMembers::Member) + key.size() + raw.size());
                        unknown.set(Text(key), Text(raw));
                    }
                    p = reader_.position();
                }
            } catch (const Reader::SyntaxError&) {
                noteFailedAt({key.data(), key.size()});
                throw;
            }
            if (field != FieldTable::none && !twin)
                last = field;
        }
        p = Reader::skipSpace(p);
        if (*p == ',') {
            p = Reader::skipLineBreak(p + 1);
        } else if (*p == '}') {
            reader_.rewind(p + 1);
            break;
        } else {
            reader_.rewind(p);
            Reader::fail("expected ',' or '}' after a member");
        }
    }
    --depth_;
}

// Finds `resourceType` wherever it stands in the object at the cursor, then comes back to the object's
// start for the member loop.
std::string Decoder::resourceTypeOf() {
    const char* start = reader_.position();
    reader_.advance();
    char c = reader_.peek();
    while (c != '}') {
        std::string_view key = readKey(depth_ + 1);
        if (key == "resourceType") {
            if (reader_.peekType() != Reader::Type::string)
                fail(Error::Kind::wrongType, "resourceType must be a string");
            std::string type(reader_.readString(scratch_));
            reader_.rewind(start);
            return type;
        }
        (void)captureRaw();
        c = reader_.peek();
        if (c == ',') {
            reader_.advance();
            c = reader_.peek();
        } else if (c != '}') {
            Reader::fail("expected ',' or '}' after a member");
        }
    }
    fail(Error::Kind::wrongResourceType, "resourceType is missing");
}

std::shared_ptr<Resource> Decoder::readResourceObject(const std::string& type) {
    size_t size = 0;
    auto resource = makeResource(version(), type, &size);
    if (!resource) {
        std::string_view raw = captureRaw();
        charge(sizeof(OpaqueResource) + type.size() + raw.size());
        return std::allocate_shared<OpaqueResource>(StoreAllocator<OpaqueResource>(), type, std::string(raw));
    }
    charge(size);
    readMembers(resource->fieldTable(), resource.get(), resource->unknown, true);
    resource->checkRequired(*this);
    return resource;
}

std::shared_ptr<Resource> Decoder::decodeDocument(std::string_view json, std::string_view expectedType,
                                                  size_t capacity) {
    failedPath_.clear();
    depth_ = 0;
    charged_ = 0;
    documentSize_ = json.size();
    budget_ = memoryBudget(json.size());
    rootName_ = expectedType.empty() ? "resource" : std::string(expectedType);
    try {
        if (capacity >= json.size() + padding && json.data()[json.size()] == '\0') {
            reader_.reset(json.data(), json.size());
        } else {
            buffer_.assign(json);
            buffer_.append(padding, '\0');
            reader_.reset(buffer_.data(), json.size());
        }
        const Reader::Type type = reader_.peekType();
        if (type == Reader::Type::none)
            reader_.skipValue(0); // throws the JSON fault
        if (type != Reader::Type::object)
            fail(Error::Kind::wrongType, "expected a JSON object holding a resource");
        std::string resourceType = resourceTypeOf();
        if (!expectedType.empty() && resourceType != expectedType)
            fail(Error::Kind::wrongResourceType, "expected resourceType \"" + std::string(expectedType) +
                                                     "\", found \"" + resourceType + "\"");
        rootName_ = resourceType;
        // The document's values are carved from one store, which lives as long as any of them.
        Store::Filling filling(json.size());
        auto resource = readResourceObject(resourceType);
        if (!reader_.atEnd())
            fail(Error::Kind::invalidJSON, "unexpected content after the resource");
        return resource;
    } catch (const Reader::SyntaxError& error) {
        throw Error(error.kind, failedPathText(), error.message);
    }
}

size_t Decoder::memoryBudget(size_t documentSize) {
    const size_t proportional = documentSize > memoryBudgetCeiling / memoryBudgetMultiple
                                    ? memoryBudgetCeiling
                                    : documentSize * memoryBudgetMultiple;
    return std::clamp(proportional, memoryBudgetFloor, memoryBudgetCeiling);
}

void Decoder::read(std::optional<bool>& out) {
    expect(Reader::Type::boolean, "a boolean");
    const std::string_view literal = reader_.readScalar();
    if (literal != "true" && literal != "false")
        Reader::fail("malformed literal");
    out = literal == "true";
}

void Decoder::read(std::optional<std::int32_t>& out) {
    expect(Reader::Type::number, "an integer");
    const std::string_view literal = reader_.readScalar();
    const auto value = integerValue(literal);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        fail(Error::Kind::invalidValue, "expected a 32-bit integer, found " + std::string(literal));
    out = static_cast<std::int32_t>(*value);
}

void Decoder::read(std::optional<Decimal>& out) {
    expect(Reader::Type::number, "a decimal number");
    const std::string_view literal = reader_.readScalar();
    auto decimal = Reader::isNumber(literal) ? Decimal::fromString(literal) : std::nullopt;
    if (!decimal)
        fail(Error::Kind::invalidValue, "malformed number " + std::string(literal));
    out = std::move(*decimal);
}

namespace {
// Parsed where it is kept: moving a value whose bytes were just written stalls the processor
// longer than writing them did.
template <class T> void readDated(Decoder& decoder, std::optional<T>& out, const char* what) {
    std::string_view text = decoder.readString();
    if (!T::parse(text, out.emplace())) {
        out.reset();
        decoder.fail(Error::Kind::invalidValue,
                     std::string("not a valid FHIR ") + what + ": \"" + std::string(text) + "\"");
    }
}
} // namespace

void Decoder::read(std::optional<Date>& out) {
    readDated(*this, out, "date");
}
void Decoder::read(std::optional<DateTime>& out) {
    readDated(*this, out, "dateTime");
}
void Decoder::read(std::optional<Time>& out) {
    readDated(*this, out, "time");
}

std::shared_ptr<Resource> Decoder::readResource() {
    expect('{', "an object holding a resource");
    return readResourceObject(resourceTypeOf());
}

} // namespace FHIR::JSON
