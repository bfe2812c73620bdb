/*
 * Holds a JSON tree whose numbers are kept as text, and parses, compares, writes and converts it.
 * Parsing feeds the events of the nlohmann SAX parser to a builder, which keeps a stack of open
 * containers and fills the innermost one; a failure surfaces as a DecodingError. Objects keep
 * names and values in two parallel sequences, so members hold their order and a name must share
 * its index with its value. Writing walks the tree recursively into one string, and a pair of
 * templates converts to and from the library's sorted and ordered JSON types.
 */
#include "Foundation/JSONValue.h"

#include "Foundation/Decimal.h"
#include "Foundation/DecodingError.h"
#include "Foundation/Double.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace Foundation {

JSONValue::JSONValue(long long value) : kind_(Kind::number), text_(std::to_string(value)) {}
JSONValue::JSONValue(unsigned long long value) : kind_(Kind::number), text_(std::to_string(value)) {}

JSONValue::JSONValue(double value) {
    // JSON cannot express NaN or infinity, so these return before a kind or text is set.
    if (!std::isfinite(value))
        return;
    kind_ = Kind::number;
    // Whole numbers are written without ".0", as the platform's encoder does ("1", not "1.0").
    text_ = Double::compactDescription(value);
}

JSONValue::JSONValue(const Decimal& value) : kind_(Kind::number), text_(value.description()) {}

// The text is stored unchecked and later written out as it is, so it must already be a valid JSON
// number.
JSONValue JSONValue::numberFromText(std::string text) {
    JSONValue value(Kind::number);
    value.text_ = std::move(text);
    return value;
}

const char* JSONValue::describe(Kind kind) {
    switch (kind) {
    case Kind::null:
        return "null";
    case Kind::boolean:
        return "a boolean";
    case Kind::number:
        return "a number";
    case Kind::string:
        return "a string";
    case Kind::array:
        return "an array";
    case Kind::object:
        return "a dictionary";
    }
    return "a value";
}

// std::from_chars ignores the locale, so the decimal point is always '.'; when it fails, the
// initial 0 is returned.
double JSONValue::doubleValue() const {
    double value = 0;
    std::from_chars(text_.data(), text_.data() + text_.size(), value);
    return value;
}

// Judges the spelling, not the value: "1.0" and "1e2" do not count as integer text although both
// are whole.
bool JSONValue::isIntegerText() const {
    return text_.find_first_of(".eE") == std::string::npos;
}

// Searches linearly and returns a pointer into this object's own storage; don't hold it across a
// change to the object.
const JSONValue* JSONValue::find(std::string_view key) const {
    if (kind_ != Kind::object)
        return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return &values_[i];
    return nullptr;
}

JSONValue& JSONValue::set(std::string_view key, JSONValue value) {
    if (kind_ == Kind::null)
        kind_ = Kind::object;
    // An existing name is overwritten in place and so keeps its position; a new one goes to the
    // end.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return values_[i] = std::move(value);
    return appendMember(std::string(key), std::move(value));
}

// Does not look for an existing name, so the caller must know it is new: find() stops at the first
// match and would never reach a duplicate.
JSONValue& JSONValue::appendMember(std::string key, JSONValue value) {
    if (kind_ == Kind::null)
        kind_ = Kind::object;
    keys_.push_back(std::move(key));
    values_.push_back(std::move(value));
    return values_.back();
}

// A null turns into an array with its first element, as it turns into an object with its first
// member.
JSONValue& JSONValue::append(JSONValue value) {
    if (kind_ == Kind::null)
        kind_ = Kind::array;
    values_.push_back(std::move(value));
    return values_.back();
}

bool JSONValue::operator==(const JSONValue& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::null:
        return true;
    case Kind::boolean:
        return bool_ == other.bool_;
    case Kind::string:
        return text_ == other.text_;
    case Kind::number:
        // Equal text settles it without parsing; otherwise the two spellings are compared as
        // decimals, avoiding the rounding of a double.
        return text_ == other.text_ || Decimal::fromString(text_) == Decimal::fromString(other.text_);
    case Kind::array:
        return values_ == other.values_;
    case Kind::object:
        // Member order does not matter. With unique names and equal counts, finding each of our
        // names on the other side is enough, and no second pass in the other direction is needed.
        if (size() != other.size())
            return false;
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const JSONValue* theirs = other.find(keys_[i]);
            if (!theirs || !(*theirs == values_[i]))
                return false;
        }
        return true;
    }
    return false;
}

// Builds a JSONValue from the parser's events, keeping each number's text.
class JSONValueBuilder {
public:
    using json = nlohmann::json;
    JSONValue root;
    std::string error;

    bool null() { return place(JSONValue()); }
    bool boolean(bool value) { return place(JSONValue(value)); }
    bool number_integer(json::number_integer_t value) {
        return place(JSONValue(static_cast<long long>(value)));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        return place(JSONValue(static_cast<unsigned long long>(value)));
    }
    // Integers too large for 64 bits arrive here as well, so keeping the token's text saves digits
    // that the double argument has lost.
    bool number_float(json::number_float_t, const std::string& text) {
        return place(JSONValue::numberFromText(text));
    }
    bool string(std::string& value) { return place(JSONValue(std::move(value))); }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(JSONValue::object()); }
    bool start_array(std::size_t) { return open(JSONValue::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // Picks the slot for the member and records its index in pendingMember; the value event that
    // follows fills it through insert(). The parser reports a name only inside an object, so the
    // stack is not empty here.
    bool key(std::string& name) {
        Level& level = stack_.back();
        JSONValue& object = *level.value;
        if (object.keys_.size() >= indexThreshold && !level.index) {
            level.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < object.keys_.size(); ++i)
                (*level.index)[object.keys_[i]] = i;
        }
        // A repeated name keeps its first position and takes the last value.
        if (level.index) {
            // The offered index is the one a new name would get. For a known name emplace changes
            // nothing and returns the old index, so the coming value overwrites the earlier one.
            auto [it, inserted] = level.index->emplace(name, object.keys_.size());
            level.pendingMember = it->second;
            if (!inserted)
                return true;
        } else {
            auto found = std::find(object.keys_.begin(), object.keys_.end(), name);
            // When the name is not found this distance equals keys_.size(), the index of the slot
            // added below.
            level.pendingMember = static_cast<std::size_t>(found - object.keys_.begin());
            if (found != object.keys_.end())
                return true;
        }
        // Name and placeholder value are added together to keep both sequences the same length.
        // The name index holds its own copy, so the string can be moved from here.
        object.keys_.push_back(std::move(name));
        object.values_.emplace_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) {
        std::string message = exception.what();
        // The library's messages open with a bracketed identifier; only the text after the first
        // "] " is kept, or the whole message if there is none.
        auto start = message.find("] ");
        return fail(start == std::string::npos ? message : message.substr(start + 2));
    }

private:
    // Small objects are searched linearly. The map is built when a name arrives and 16 are already
    // stored, so big objects avoid a scan of all names for each new one.
    static constexpr std::size_t indexThreshold = 16;
    // One container still being filled. The value pointer does not own it, since it lives inside
    // root's tree; pendingMember matters for objects only, and index stays null until an object is
    // large.
    struct Level {
        JSONValue* value;
        std::size_t pendingMember = 0;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    // Returning false tells the parser to stop; the first message is kept and later ones are
    // dropped.
    bool fail(std::string message) {
        if (error.empty())
            error = std::move(message);
        return false;
    }

    // Stores a value where the innermost open container expects it: as the root, as the next array
    // element, or in the object slot chosen by key(). Returns its final address, which open()
    // needs in order to fill a new container in place.
    JSONValue* insert(JSONValue value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Level& level = stack_.back();
        if (level.value->isArray())
            return &level.value->append(std::move(value));
        return &(level.value->values_[level.pendingMember] = std::move(value));
    }
    bool place(JSONValue value) {
        insert(std::move(value));
        return true;
    }
    bool open(JSONValue container) {
        // Tested before anything is stored: maximumDepth containers may be open at once and one
        // more fails. This also bounds how deep the recursive functions below go on a parsed
        // value.
        if (stack_.size() >= JSONValue::maximumDepth)
            return fail("too many nested arrays or dictionaries");
        // Elements are only added to the innermost open container, so this pointer stays valid.
        stack_.push_back(Level{insert(std::move(container)), 0, nullptr});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    std::vector<Level> stack_;
};

JSONValue JSONValue::parse(std::string_view text) {
    JSONValueBuilder builder;
    // The result is false if the text is malformed, if anything but whitespace follows the value,
    // or if a callback returned false.
    bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (!ok) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, "",
                            "The given data was not valid JSON: " +
                                (builder.error.empty() ? std::string("unreadable input") : builder.error));
    }
    // root is a member of a local, so without the move the whole tree would be copied.
    return std::move(builder.root);
}

namespace {

void writeString(std::string& out, const std::string& text, bool escapesSlashes) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Reading the bytes as unsigned keeps those from 0x80 up out of the control character test
    // below, so multi-byte UTF-8 passes through unchanged.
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
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '/':
            if (escapesSlashes)
                out += '\\';
            out += '/';
            break;
        default:
            if (c < 0x20) {
                // Control characters without a short form get four hex digits from their two
                // nibbles: 0x1F gives 00, then 1, then f.
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void newline(std::string& out, const JSONValue::WritingOptions& options, std::size_t depth) {
    if (!options.prettyPrinted)
        return;
    // Indentation is two spaces per level, so an element of a top-level array gets depth 1 and two
    // spaces.
    out += '\n';
    out.append(depth * 2, ' ');
}

// Appends to one shared string instead of returning pieces, and recurses once per nesting level.
// Elements are written at depth + 1, while the closing bracket returns to depth.
void write(std::string& out, const JSONValue& value, const JSONValue::WritingOptions& options,
           std::size_t depth) {
    switch (value.kind()) {
    case JSONValue::Kind::null:
        out += "null";
        return;
    case JSONValue::Kind::boolean:
        out += value.boolValue() ? "true" : "false";
        return;
    case JSONValue::Kind::number:
        out += value.numberText();
        return;
    case JSONValue::Kind::string:
        writeString(out, value.stringValue(), options.escapesSlashes);
        return;
    case JSONValue::Kind::array:
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i)
                out += ',';
            newline(out, options, depth + 1);
            write(out, value.elements()[i], options, depth + 1);
        }
        // Skipped for an empty container, so it stays "[]" even when pretty printed.
        if (value.size())
            newline(out, options, depth);
        out += ']';
        return;
    case JSONValue::Kind::object: {
        // Sorts positions, not members, because the value is const and each name must stay with
        // its value: names b, a give order 1, 0. Without sortedKeys the order is left as stored.
        std::vector<std::size_t> order(value.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        if (options.sortedKeys)
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return value.keys()[a] < value.keys()[b]; });
        out += '{';
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i)
                out += ',';
            newline(out, options, depth + 1);
            writeString(out, value.keys()[order[i]], options.escapesSlashes);
            out += options.prettyPrinted ? " : " : ":";
            write(out, value.elements()[order[i]], options, depth + 1);
        }
        if (value.size())
            newline(out, options, depth);
        out += '}';
        return;
    }
    }
}

// One template serves both library types, which share the same value_t enumeration. Recursion
// follows the nesting of the input.
template <class Json> JSONValue fromNlohmann(const Json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return JSONValue(json.template get<bool>());
    case nlohmann::json::value_t::number_integer:
        return JSONValue(json.template get<long long>());
    case nlohmann::json::value_t::number_unsigned:
        return JSONValue(json.template get<unsigned long long>());
    case nlohmann::json::value_t::number_float:
        return JSONValue(json.template get<double>());
    case nlohmann::json::value_t::string:
        return JSONValue(json.template get<std::string>());
    case nlohmann::json::value_t::array: {
        JSONValue array = JSONValue::array();
        for (const auto& element : json)
            array.append(fromNlohmann(element));
        return array;
    }
    case nlohmann::json::value_t::object: {
        JSONValue object = JSONValue::object();
        // The library's objects hold a name once, so appendMember can be used without the search
        // that set() makes.
        for (auto it = json.begin(); it != json.end(); ++it)
            object.appendMember(it.key(), fromNlohmann(it.value()));
        return object;
    }
    // Null ends up here, together with the library's binary and discarded kinds, which have no
    // JSON counterpart.
    default:
        return JSONValue();
    }
}

template <class Json> Json toNlohmann(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::null:
        return Json();
    case JSONValue::Kind::boolean:
        return Json(value.boolValue());
    case JSONValue::Kind::number: {
        const std::string& text = value.numberText();
        // Signed is tried first, then unsigned, then double: 5 becomes signed,
        // 18446744073709551615 overflows long long and becomes unsigned, and a larger integer
        // falls through to a double and may lose digits.
        if (value.isIntegerText()) {
            long long signedValue = 0;
            auto end = text.data() + text.size();
            if (std::from_chars(text.data(), end, signedValue).ec == std::errc())
                return Json(signedValue);
            unsigned long long unsignedValue = 0;
            if (std::from_chars(text.data(), end, unsignedValue).ec == std::errc())
                return Json(unsignedValue);
        }
        return Json(value.doubleValue());
    }
    case JSONValue::Kind::string:
        return Json(value.stringValue());
    case JSONValue::Kind::array: {
        Json array = Json::array();
        for (const auto& element : value.elements())
            array.push_back(toNlohmann<Json>(element));
        return array;
    }
    case JSONValue::Kind::object: {
        Json object = Json::object();
        // Inserting in stored order matters for ordered_json, which keeps it.
        for (std::size_t i = 0; i < value.size(); ++i)
            object[value.keys()[i]] = toNlohmann<Json>(value.elements()[i]);
        return object;
    }
    }
    return Json();
}

} // namespace

std::string JSONValue::dump(const WritingOptions& options) const {
    std::string out;
    write(out, *this, options, 0);
    return out;
}

JSONValue JSONValue::fromJSON(const nlohmann::json& json) {
    return fromNlohmann(json);
}
JSONValue JSONValue::fromJSON(const nlohmann::ordered_json& json) {
    return fromNlohmann(json);
}
// nlohmann::json sorts members by name, so the stored order is lost; use toOrderedJSON() where it
// counts.
nlohmann::json JSONValue::toJSON() const {
    return toNlohmann<nlohmann::json>(*this);
}
nlohmann::ordered_json JSONValue::toOrderedJSON() const {
    return toNlohmann<nlohmann::ordered_json>(*this);
}

} // namespace Foundation
