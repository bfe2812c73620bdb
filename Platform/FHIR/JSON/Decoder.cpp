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
#include <limits>
#include <vector>

namespace FHIR::JSON {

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

void Decoder::renewBudget() {
    const auto read = static_cast<size_t>(reader_.position() - documentStart_);
    budget_ = memoryBudget(read);
    if (charged_ > budget_)
        failBudget();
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

// The member loop's steps, each inline in the loop: the name and its field, then the value.

// The name of the member at `p` (its opening quote) and its field, guessed from the field of the
// member before, `last`: nearly always right, with no scan of the name.
[[gnu::always_inline]] inline Decoder::MemberName Decoder::readMemberName(const FieldTable& table,
                                                                          const char* p, size_t last) {
    const size_t field = table.predict(p + 1, last);
    if (field != FieldTable::none) [[likely]] {
        const std::string_view key(p + 1, table.nameSize(field));
        return {key, field, false, p + key.size() + 2};
    }
    return findMemberName(table, p, last);
}

// The same when the guess missed: the name is scanned and looked up.
Decoder::MemberName Decoder::findMemberName(const FieldTable& table, const char* p, size_t last) {
    MemberName name;
    const char* close = Reader::findStringEnd(p + 1);
    if (*close == '"') [[likely]] {
        name.key = std::string_view(p + 1, static_cast<size_t>(close - p - 1));
        name.end = close + 1;
    } else {
        // A name with escapes lives in its level's buffer while the member is decoded (the path
        // names it), padded as the text is for the field table's lookup.
        reader_.rewind(p);
        std::string& buffer = escapedKeys_[depth_];
        const size_t size = reader_.readString(buffer).size();
        buffer.append(padding, '\0');
        name.key = std::string_view(buffer.data(), size);
        name.end = reader_.position();
    }
    name.twin = !name.key.empty() && name.key[0] == '_';
    name.field = table.find(name.twin ? name.key.substr(1) : name.key);
    if (name.field != FieldTable::none && !name.twin)
        table.follows(last, name.field);
    return name;
}

// Reads the value at `p` of the member `name` into its field of `object`, or keeps it in `unknown`;
// where the value ends. String fields are read here, without a call.
[[gnu::always_inline]] inline const char* Decoder::readMemberValue(const FieldTable& table, void* object,
                                                                   UnknownMembers& unknown,
                                                                   const MemberName& name, const char* p) {
    if (*p == 'n') [[unlikely]]
        return readNullMember(p);
    try {
        if (name.field != FieldTable::none && !name.twin && table.holdsText(name.field) && *p == '"')
            return readText(p, static_cast<String*>(table.fieldIn(object, name.field))->value);
        reader_.rewind(p);
        if (!table.decode(*this, object, name.field, name.twin ? name.key.substr(1) : name.key, name.twin))
            keepUnknown(name.key, unknown);
        return reader_.position();
    } catch (const Reader::SyntaxError&) {
        noteFailedAt({name.key.data(), name.key.size()});
        throw;
    }
}

// FHIR has no nulls outside primitive arrays; a null member is read as absent.
const char* Decoder::readNullMember(const char* p) {
    reader_.rewind(p);
    if (!reader_.skipNull())
        Reader::fail("malformed literal");
    return reader_.position();
}

// The value at the cursor, kept as its JSON text under `key`.
void Decoder::keepUnknown(std::string_view key, UnknownMembers& unknown) {
    std::string_view raw = captureRaw();
    charge(sizeof(UnknownMembers::Member) + key.size() + raw.size());
    unknown.set(Text(key), Text(raw));
}

// Reads the members of the object at the cursor (its '{' already checked) into `object`'s fields.
// A resource's `resourceType`, read before its members, is only checked here.
void Decoder::readMembers(const FieldTable& table, void* object, UnknownMembers& unknown,
                          bool skipResourceType) {
    enter();
    size_t last = FieldTable::none; // the field of the last member, from which the next is guessed
    reader_.readMembers([&](const char* p) {
        const MemberName name = readMemberName(table, p, last);
        p = reader_.skipColon(name.end);
        if (name.field != FieldTable::none) [[likely]] {
            if (!name.twin)
                last = name.field;
        } else if (skipResourceType && name.key == "resourceType") {
            reader_.rewind(p);
            (void)captureRaw();
            return reader_.position();
        }
        return readMemberValue(table, object, unknown, name, p);
    });
    --depth_;
}

// Finds `resourceType` wherever it stands in the object at the cursor, then comes back to the object's
// start for the member loop.
std::string Decoder::resourceTypeOf() {
    const char* start = reader_.position();
    std::optional<std::string> type;
    reader_.readMembers([&](const char* p) -> const char* {
        reader_.rewind(p);
        const bool isType = reader_.readString(scratch_) == "resourceType";
        reader_.rewind(reader_.skipColon(reader_.position()));
        if (!isType) {
            (void)captureRaw();
            return reader_.position();
        }
        if (reader_.peekType() != Reader::Type::string)
            fail(Error::Kind::wrongType, "resourceType must be a string");
        type.emplace(reader_.readString(scratch_));
        return nullptr;
    });
    if (!type)
        fail(Error::Kind::wrongResourceType, "resourceType is missing");
    reader_.rewind(start);
    return std::move(*type);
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
    budget_ = memoryBudgetFloor; // grows with the text read (renewBudget)
    rootName_ = expectedType.empty() ? "resource" : std::string(expectedType);
    try {
        if (capacity >= json.size() + padding && json.data()[json.size()] == '\0') {
            reader_.reset(json.data(), json.size());
        } else {
            buffer_.assign(json);
            buffer_.append(padding, '\0');
            reader_.reset(buffer_.data(), json.size());
        }
        documentStart_ = reader_.position();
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
        Error failure(error.kind, failedPathText(), error.message); // the path points into the text
        releaseAfterFailure();
        throw failure;
    }
}

void Decoder::releaseAfterFailure() {
    // A refused answer may have taken up to the floor of the budget in models, all freed by now, and a
    // padded copy of itself: give that back instead of keeping it resident until the next answer.
    if (charged_ + buffer_.capacity() < releaseThreshold)
        return;
    std::string().swap(buffer_);
    Store::releaseRetained();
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
