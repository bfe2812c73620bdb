#include "FHIR/JSON/Decoder.h"

#include "FHIR/Date.h"
#include "FHIR/DateTime.h"
#include "FHIR/JSON/ResourceFactory.h"
#include "FHIR/OpaqueResource.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/Primitive.h"
#include "FHIR/Resource.h"
#include "FHIR/Store.h"
#include "FHIR/Text.h"
#include "FHIR/Time.h"
#include "FHIR/UnknownMembers.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace FHIR::JSON {

namespace od = simdjson::ondemand;

static_assert(PaddedJSON::padding >= simdjson::SIMDJSON_PADDING);

namespace {

struct PathSegment {
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when `text` is exactly one JSON number (RFC 8259 grammar); simdjson does not check the
// numbers it skips, and number text is kept as written.
bool isJSONNumber(std::string_view text) {
    size_t i = 0, n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n)
        return false;
    if (text[i] == '0') {
        ++i;
    } else if (isDigit(text[i])) {
        while (i < n && isDigit(text[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    return i == n;
}

std::string_view trimmed(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    return token;
}

const char* describe(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a string";
    case od::json_type::boolean:
        return "a boolean";
    case od::json_type::null:
        return "null";
    }
    return "a value";
}

Error::Kind kindFor(simdjson::error_code code) {
    switch (code) {
    case simdjson::DEPTH_ERROR:
        return Error::Kind::limitExceeded;
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
        return Error::Kind::invalidValue;
    default:
        return Error::Kind::invalidJSON;
    }
}

} // namespace

struct Decoder::State {
    explicit State(Decoder& owner) : owner(owner) {}

    Decoder& owner;
    od::parser parser;
    od::parser validationParser;    // re-reads the text of unknown members before it is kept
    simdjson::padded_string buffer; // a copy of input that lacks the padding
    const char* inputEnd = nullptr; // the end of the readable input, padding included
    od::document document;
    std::vector<od::value> values;
    std::vector<PathSegment> path;
    std::string rootName;
    size_t depth = 0;
    size_t budget = 0;  // bytes the document's models may take
    size_t charged = 0; // bytes charged so far
    size_t documentSize = 0;

    od::value& current() { return values.back(); }

    std::string pathText() const {
        std::string text = rootName;
        for (const auto& segment : path) {
            if (segment.isIndex) {
                text += '[' + std::to_string(segment.index) + ']';
            } else {
                if (!text.empty())
                    text += '.';
                text += segment.key;
            }
        }
        return text;
    }

    [[noreturn]] void fail(Error::Kind kind, const std::string& message) const {
        throw Error(kind, pathText(), message);
    }

    [[noreturn]] void failType(od::value& value, const char* expected) {
        fail(Error::Kind::wrongType,
             std::string("expected ") + expected + ", found " + describe(value.type()));
    }

    void expect(od::json_type type, const char* expected) {
        if (current().type() != type)
            failType(current(), expected);
    }

    void charge(size_t bytes) {
        charged += bytes;
        if (charged > budget)
            fail(Error::Kind::limitExceeded, "decoding would take more than " + std::to_string(budget >> 20) +
                                                 " MB for " + std::to_string(documentSize) +
                                                 " bytes of JSON (too many elements for the answer's size)");
    }

    void enter() {
        if (++depth > maximumDepth)
            fail(Error::Kind::limitExceeded,
                 "nested more than " + std::to_string(maximumDepth) + " levels deep");
    }

    // Bytes readable from `p` on: the rest of the padded input, padding included.
    size_t capacityFrom(const char* p) const { return static_cast<size_t>(inputEnd - p); }

    // Walks a value completely, so malformed scalars in text that would only be skipped are caught.
    void validate(od::value value, size_t level) {
        if (level > maximumDepth)
            fail(Error::Kind::limitExceeded,
                 "nested more than " + std::to_string(maximumDepth) + " levels deep");
        switch (value.type()) {
        case od::json_type::object:
            for (od::field field : value.get_object()) {
                (void)field.unescaped_key().value();
                validate(field.value(), level + 1);
            }
            break;
        case od::json_type::array:
            for (od::value item : value.get_array())
                validate(item, level + 1);
            break;
        case od::json_type::string:
            (void)value.get_string().value();
            break;
        case od::json_type::number:
            if (!isJSONNumber(trimmed(value.raw_json_token())))
                fail(Error::Kind::invalidJSON, "malformed number");
            break;
        case od::json_type::boolean:
            (void)value.get_bool().value();
            break;
        case od::json_type::null:
            if (!value.is_null())
                fail(Error::Kind::invalidJSON, "malformed literal");
            break;
        }
    }

    void validateContainer(std::string_view raw) {
        od::document copy = validationParser.iterate(
            simdjson::padded_string_view(raw.data(), raw.size(), capacityFrom(raw.data())));
        if (copy.type() == od::json_type::object) {
            for (od::field field : copy.get_object()) {
                (void)field.unescaped_key().value();
                validate(field.value(), depth + 1);
            }
        } else {
            for (od::value item : copy.get_array())
                validate(item, depth + 1);
        }
    }

    // The exact JSON text of the current value, checked to be valid JSON.
    std::string_view captureRaw() {
        od::value& value = current();
        switch (value.type()) {
        case od::json_type::object: {
            od::object object = value.get_object();
            std::string_view raw = trimmed(object.raw_json());
            validateContainer(raw);
            return raw;
        }
        case od::json_type::array: {
            od::array array = value.get_array();
            std::string_view raw = trimmed(array.raw_json());
            validateContainer(raw);
            return raw;
        }
        case od::json_type::string: {
            std::string_view raw = trimmed(value.raw_json_token());
            (void)value.get_string().value();
            return raw;
        }
        case od::json_type::number: {
            std::string_view raw = trimmed(value.raw_json_token());
            if (!isJSONNumber(raw))
                fail(Error::Kind::invalidJSON, "malformed number");
            return raw;
        }
        case od::json_type::boolean:
            return value.get_bool().value() ? "true" : "false";
        case od::json_type::null:
            break;
        }
        return "null";
    }

    void readMembers(od::object& object, void* target, UnknownMembers& unknown, MemberFunction member,
                     bool skipResourceType) {
        enter();
        for (od::field field : object) {
            std::string_view key = field.unescaped_key();
            od::value value = field.value();
            if (skipResourceType && key == "resourceType")
                continue;
            // FHIR has no nulls outside primitive arrays; a null member is read as absent.
            if (value.is_null())
                continue;
            path.push_back({key});
            values.push_back(value);
            if (!member(owner, target, key)) {
                std::string_view raw = captureRaw();
                charge(sizeof(UnknownMembers::Member) + key.size() + raw.size());
                unknown.set(Text(key), Text(raw));
            }
            values.pop_back();
            path.pop_back();
        }
        --depth;
    }

    // Finds `resourceType` wherever it stands, then rewinds the object for the member loop.
    std::string resourceTypeOf(od::object& object) {
        od::value typeValue;
        auto error = object.find_field_unordered("resourceType").get(typeValue);
        if (error == simdjson::NO_SUCH_FIELD)
            fail(Error::Kind::wrongResourceType, "resourceType is missing");
        if (error)
            throw simdjson::simdjson_error(error);
        if (typeValue.type() != od::json_type::string)
            fail(Error::Kind::wrongType, "resourceType must be a string");
        std::string type(typeValue.get_string().value());
        (void)object.reset();
        return type;
    }

    std::shared_ptr<Resource> readResourceObject(od::object& object, const std::string& type) {
        size_t size = 0;
        auto resource = makeResource(owner.version(), type, &size);
        if (!resource) {
            std::string_view raw = trimmed(object.raw_json());
            validateContainer(raw);
            charge(sizeof(OpaqueResource) + type.size() + raw.size());
            return std::allocate_shared<OpaqueResource>(StoreAllocator<OpaqueResource>(), type,
                                                        std::string(raw));
        }
        charge(size);
        readMembers(
            object, resource.get(), resource->unknown,
            [](Decoder& d, void* target, std::string_view key) {
                return static_cast<Resource*>(target)->decodeMember(d, key);
            },
            true);
        resource->checkRequired(owner);
        return resource;
    }
};

Decoder::Decoder(FHIRVersion version) : state_(std::make_unique<State>(*this)), version_(version) {}
Decoder::~Decoder() = default;

void Decoder::fail(Error::Kind kind, const std::string& message) {
    state_->fail(kind, message);
}

void Decoder::failMissing(std::string_view element) {
    throw Error(Error::Kind::missingElement, state_->pathText() + "." + std::string(element),
                "required element is missing");
}

std::shared_ptr<Resource> Decoder::decodeDocument(std::string_view json, std::string_view expectedType,
                                                  size_t capacity) {
    State& s = *state_;
    s.values.clear();
    s.path.clear();
    s.depth = 0;
    s.charged = 0;
    s.documentSize = json.size();
    s.budget = memoryBudget(json.size());
    s.rootName = expectedType.empty() ? "resource" : std::string(expectedType);
    try {
        simdjson::padded_string_view input;
        if (capacity >= json.size() + simdjson::SIMDJSON_PADDING) {
            input = simdjson::padded_string_view(json.data(), json.size(), capacity);
            s.inputEnd = json.data() + capacity;
        } else {
            s.buffer = simdjson::padded_string(json);
            input = s.buffer;
            s.inputEnd = s.buffer.data() + s.buffer.size() + simdjson::SIMDJSON_PADDING;
        }
        s.document = s.parser.iterate(input);
        if (s.document.type() != od::json_type::object)
            s.fail(Error::Kind::wrongType, "expected a JSON object holding a resource");
        od::object object = s.document.get_object();
        std::string type = s.resourceTypeOf(object);
        if (!expectedType.empty() && type != expectedType)
            s.fail(Error::Kind::wrongResourceType,
                   "expected resourceType \"" + std::string(expectedType) + "\", found \"" + type + "\"");
        s.rootName = type;
        // The document's values are carved from one store, which lives as long as any of them.
        Store::Filling filling(json.size());
        auto resource = s.readResourceObject(object, type);
        const char* rest = nullptr;
        if (!s.document.current_location().get(rest))
            s.fail(Error::Kind::invalidJSON, "unexpected content after the resource");
        return resource;
    } catch (const simdjson::simdjson_error& error) {
        std::string message = error.error() == simdjson::DEPTH_ERROR
                                  ? std::string("nested too deeply")
                                  : std::string("malformed or truncated JSON (") + error.what() + ")";
        throw Error(kindFor(error.error()), s.pathText(), message);
    }
}

size_t Decoder::memoryBudget(size_t documentSize) {
    const size_t proportional = documentSize > memoryBudgetCeiling / memoryBudgetMultiple
                                    ? memoryBudgetCeiling
                                    : documentSize * memoryBudgetMultiple;
    return std::clamp(proportional, memoryBudgetFloor, memoryBudgetCeiling);
}

void Decoder::charge(size_t bytes) {
    state_->charge(bytes);
}

bool Decoder::isNull() {
    return state_->current().is_null();
}

void Decoder::readObject(void* target, UnknownMembers& unknown, MemberFunction member) {
    state_->expect(od::json_type::object, "an object");
    od::object object = state_->current().get_object();
    state_->readMembers(object, target, unknown, member, false);
}

void Decoder::readArray(void* target, ItemFunction item) {
    State& s = *state_;
    s.expect(od::json_type::array, "an array");
    od::array array = s.current().get_array();
    s.enter();
    size_t index = 0;
    for (od::value value : array) {
        if (index >= maximumArrayLength)
            s.fail(Error::Kind::limitExceeded,
                   "array has more than " + std::to_string(maximumArrayLength) + " items");
        s.path.push_back({{}, index, true});
        s.values.push_back(value);
        item(*this, target, index);
        s.values.pop_back();
        s.path.pop_back();
        ++index;
    }
    --s.depth;
}

std::string_view Decoder::readString() {
    state_->expect(od::json_type::string, "a string");
    return state_->current().get_string().value();
}

void Decoder::read(std::optional<Text>& out) {
    std::string_view text = readString();
    if (text.size() > Text::inlineCapacity) // shorter texts live inside the Text
        state_->charge(text.size() + 1);
    out.emplace(text);
}

void Decoder::read(std::optional<bool>& out) {
    state_->expect(od::json_type::boolean, "a boolean");
    out = state_->current().get_bool().value();
}

void Decoder::read(std::optional<std::int32_t>& out) {
    State& s = *state_;
    s.expect(od::json_type::number, "an integer");
    std::int64_t value = 0;
    if (s.current().get_int64().get(value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        s.fail(Error::Kind::invalidValue,
               "expected a 32-bit integer, found " + std::string(trimmed(s.current().raw_json_token())));
    out = static_cast<std::int32_t>(value);
}

void Decoder::read(std::optional<Decimal>& out) {
    State& s = *state_;
    s.expect(od::json_type::number, "a decimal number");
    std::string_view literal = trimmed(s.current().raw_json_token());
    auto decimal = isJSONNumber(literal) ? Decimal::fromString(literal) : std::nullopt;
    if (!decimal)
        s.fail(Error::Kind::invalidValue, "malformed number " + std::string(literal));
    out = std::move(*decimal);
}

namespace {
template <class T> void readDated(Decoder& decoder, std::optional<T>& out, const char* what) {
    std::string_view text = decoder.readString();
    auto parsed = T::parse(text);
    if (!parsed)
        decoder.fail(Error::Kind::invalidValue,
                     std::string("not a valid FHIR ") + what + ": \"" + std::string(text) + "\"");
    out = std::move(parsed);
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
    State& s = *state_;
    s.expect(od::json_type::object, "an object holding a resource");
    od::object object = s.current().get_object();
    std::string type = s.resourceTypeOf(object);
    return s.readResourceObject(object, type);
}

} // namespace FHIR::JSON
