/*
 * Tests typed JSON decoding and encoding, the raw JSON value type and the conversion of encodable
 * values to dictionaries. The small types below take part through a constructor from a decoder, a
 * member encode function or free functions found by overload. Decoding failures carry a kind and
 * the path to the offending value, and most of the decoder checks are about getting both right.
 * Encoding reports its path in the same form.
 */
#include "Foundation/EncodableDictionary.h"
#include "Foundation/JSONDecoder.h"
#include "Foundation/JSONEncoder.h"

#include <gtest/gtest.h>

using namespace Foundation;

namespace {

// A missing, null or non-string id makes the constructor throw, so no half-filled object exists.
// For display, a missing key and null both give nullopt, but a value of the wrong type still
// throws.
struct Identifier {
    std::string id;
    std::optional<std::string> display;
    explicit Identifier(const Decoder& d)
        : id(d.decode<std::string>("id")), display(d.decodeIfPresent<std::string>("display")) {}
};

struct Entry {
    std::optional<std::string> fullUrl;
    Identifier resource;
    explicit Entry(const Decoder& d)
        : fullUrl(d.decodeIfPresent<std::string>("fullUrl")), resource(d.decode<Identifier>("resource")) {}
};

// Members are initialized in declaration order, so total is decoded before entry and a bad total
// is the error that gets reported.
struct Bundle {
    std::int32_t total;
    std::vector<Entry> entry;
    explicit Bundle(const Decoder& d)
        : total(d.decode<std::int32_t>("total")), entry(d.decode<std::vector<Entry>>("entry")) {}
};

enum class Status { booked, cancelled };
// An enum cannot have a constructor from a decoder, so this free function fills one in place. It
// throws on unknown text before assigning, and the decoder adds the path, as the "[1]" check
// further down shows.
void decode(const Decoder& d, Status& status) {
    std::string raw = d.decodeString();
    if (raw == "booked")
        status = Status::booked;
    else if (raw == "cancelled")
        status = Status::cancelled;
    else
        d.throwDataCorrupted("Cannot initialize Status from invalid String value " + raw);
}
void encode(Encoder& e, const Status& status) {
    e.encode(status == Status::booked ? "booked" : "cancelled");
}

struct Claims {
    std::string iss;
    std::optional<std::string> sub;
    Date exp;
    std::vector<Status> states;
    // Without sorted keys, the order of these calls is the order in the output. An empty sub
    // leaves its key out entirely instead of writing null.
    void encode(Encoder& e) const {
        e.encode("iss", iss);
        e.encodeIfPresent("sub", sub);
        e.encode("exp", exp);
        e.encode("states", states);
    }
};

// The argument becomes the fourth entry, at index 3, behind three valid ones. That is why the
// expected paths start with entry[3] and the total is 4.
std::string bundleWith(const std::string& third) {
    return R"({"total":4,"extra":{"ignored":[1,2]},"entry":[)"
           R"({"resource":{"id":"a"}},{"resource":{"id":"b"}},{"fullUrl":"u","resource":{"id":"c","display":null}},)" +
           third + "]}";
}

} // namespace

TEST(JSONDecoder, ReportsStrictnessFailuresWithTheFullKeyPath) {
    struct Case {
        std::string json;
        DecodingError::Kind kind;
        std::string path;
    };
    // An absent key is keyNotFound, null for a required value is valueNotFound, and another JSON
    // type is typeMismatch. A number that does not fit is dataCorrupted: 1.5 is not whole and
    // 3000000000 exceeds the 32-bit limit of 2147483647. Text that fails to parse has an empty
    // path, since no key was reached. The 600 nested arrays are balanced, so only a depth limit
    // explains dataCorrupted; otherwise the outer array would be a typeMismatch like "[]".
    const Case cases[] = {
        {bundleWith(R"({"resource":{}})"), DecodingError::Kind::keyNotFound, "entry[3].resource.id"},
        {bundleWith(R"({"resource":{"id":null}})"), DecodingError::Kind::valueNotFound,
         "entry[3].resource.id"},
        {bundleWith(R"({"resource":{"id":7}})"), DecodingError::Kind::typeMismatch, "entry[3].resource.id"},
        {bundleWith(R"({"resource":{"id":"d","display":false}})"), DecodingError::Kind::typeMismatch,
         "entry[3].resource.display"},
        {bundleWith(R"({"resource":[]})"), DecodingError::Kind::typeMismatch, "entry[3].resource"},
        {bundleWith(R"({"fullUrl":1,"resource":{"id":"d"}})"), DecodingError::Kind::typeMismatch,
         "entry[3].fullUrl"},
        {R"({"total":1.5,"entry":[]})", DecodingError::Kind::dataCorrupted, "total"},
        {R"({"total":"4","entry":[]})", DecodingError::Kind::typeMismatch, "total"},
        {R"({"total":3000000000,"entry":[]})", DecodingError::Kind::dataCorrupted, "total"},
        {R"({"total":4,"entry":{}})", DecodingError::Kind::typeMismatch, "entry"},
        {R"({"total":4,"entry":null})", DecodingError::Kind::valueNotFound, "entry"},
        {R"({"total":4})", DecodingError::Kind::keyNotFound, "entry"},
        {R"([])", DecodingError::Kind::typeMismatch, ""},
        {R"({"total":4,"entry":[})", DecodingError::Kind::dataCorrupted, ""},
        {"{\"total\":4,\"entry\":[],\"x\":\"\xC3\x28\"}", DecodingError::Kind::dataCorrupted, ""},
        {"", DecodingError::Kind::dataCorrupted, ""},
        {R"({"total":4,"entry":[]} x)", DecodingError::Kind::dataCorrupted, ""},
        {std::string(600, '[') + std::string(600, ']'), DecodingError::Kind::dataCorrupted, ""},
    };
    JSONDecoder decoder;
    for (const auto& c : cases) {
        try {
            decoder.decode<Bundle>(c.json);
            // Reached only when decoding did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "decoded " << c.json;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.json << ": " << error.what();
            EXPECT_EQ(error.codingPath(), c.path) << c.json << ": " << error.what();
        }
    }
    // Unknown keys, here and at the top level as "extra", are skipped and not treated as errors.
    auto bundle = decoder.decode<Bundle>(bundleWith(R"({"resource":{"id":"d","unknown":1}})"));
    ASSERT_EQ(bundle.entry.size(), 4u);
    EXPECT_EQ(bundle.entry[2].fullUrl, "u");
    EXPECT_EQ(bundle.entry[2].resource.display, std::nullopt);
    EXPECT_EQ(bundle.entry[3].resource.id, "d");
}

TEST(JSONDecoder, NumbersFollowThePlatformRules) {
    JSONDecoder decoder;
    // What counts is the value, not the spelling: 1.0 is whole and fits an int, whereas 1.5 was
    // refused above.
    EXPECT_EQ(decoder.decode<int>("1.0"), 1);
    EXPECT_EQ(decoder.decode<std::int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(decoder.decode<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_THROW(decoder.decode<std::uint32_t>("-1"), DecodingError);
    // One more than the largest signed 64-bit value. It must throw instead of wrapping round or
    // passing through a double.
    EXPECT_THROW(decoder.decode<std::int64_t>("9223372036854775808"), DecodingError);
    EXPECT_THROW(decoder.decode<int>("true"), DecodingError);
    EXPECT_THROW(decoder.decode<bool>("1"), DecodingError);
    EXPECT_DOUBLE_EQ(decoder.decode<double>("3"), 3.0);
    EXPECT_DOUBLE_EQ(decoder.decode<double>("-2.5e-3"), -0.0025);
    EXPECT_THROW(decoder.decode<double>("\"1.5\""), DecodingError);
    EXPECT_THROW(decoder.decode<double>("1e400"), DecodingError);
    // A Decimal is built from the digits in the text. Through a double, the final zero of 1.50
    // would vanish and the 32-digit number below would keep only about 17 digits.
    EXPECT_EQ(decoder.decode<Decimal>("1.50").description(), "1.50");
    EXPECT_EQ(decoder.decode<Decimal>("123456789012345678901234567890.10").description(),
              "123456789012345678901234567890.10");
    EXPECT_EQ(decoder.decode<std::optional<int>>("null"), std::nullopt);
    EXPECT_EQ((decoder.decode<std::map<std::string, int>>(R"({"b":2,"a":1})")),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(JSONDecoder, CustomDecodeFunctionsAndDateStrategies) {
    JSONDecoder decoder;
    EXPECT_EQ(decoder.decode<std::vector<Status>>(R"(["cancelled","booked"])"),
              (std::vector<Status>{Status::cancelled, Status::booked}));
    try {
        decoder.decode<std::vector<Status>>(R"(["booked","noshow"])");
        ADD_FAILURE();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        // The array is the root, so the path starts with the index and has no name before it.
        EXPECT_EQ(error.codingPath(), "[1]");
    }
    // The default strategy counts seconds from the reference date at the start of 2001, so 0
    // decodes to 978307200 seconds after 1970.
    EXPECT_EQ(decoder.decode<Date>("0").timeIntervalSince1970(),
              Date::timeIntervalBetween1970AndReferenceDate);
    decoder.setDateDecodingStrategy(DateDecodingStrategy::iso8601());
    EXPECT_EQ(decoder.decode<Date>(R"("2026-12-15T18:30:00Z")").timeIntervalSince1970(), 1797359400.0);
    EXPECT_EQ(decoder.decode<Date>(R"("2026-12-15T13:30:00-05:00")").timeIntervalSince1970(), 1797359400.0);
    // The ISO strategy takes whole seconds only and needs a string, so a fraction and the bare
    // number 5 both fail, as do an impossible date and a space in place of the T.
    for (const char* bad :
         {R"("2026-12-15T18:30:00.5Z")", R"("2026-02-30T00:00:00Z")", R"("2026-12-15 18:30:00Z")", "5"})
        EXPECT_THROW(decoder.decode<Date>(bad), DecodingError) << bad;
    // A custom parser signals bad text by returning nullopt, which the decoder turns into a
    // DecodingError; it does not have to throw.
    decoder.setDateDecodingStrategy(
        DateDecodingStrategy::formatted([](const std::string& text) -> std::optional<Date> {
            if (text != "today")
                return std::nullopt;
            return Date::fromTimeIntervalSince1970(86400);
        }));
    EXPECT_EQ(decoder.decode<Date>(R"("today")").timeIntervalSince1970(), 86400.0);
    EXPECT_THROW(decoder.decode<Date>(R"("tomorrow")"), DecodingError);
}

TEST(JSONEncoder, WritesDeclarationOrderOptionsAndDateStrategies) {
    // The half second tells the strategies apart: seconds since 1970 keeps .5, while the ISO form
    // further down drops it and writes 18:30:00Z.
    Claims claims{"client/1", std::nullopt, Date::fromTimeIntervalSince1970(1797359400.5), {Status::booked}};
    JSONEncoder encoder;
    encoder.setDateEncodingStrategy(DateEncodingStrategy::secondsSince1970());
    EXPECT_EQ(encoder.encodeToString(claims),
              R"({"iss":"client\/1","exp":1797359400.5,"states":["booked"]})");
    claims.sub = "zed";
    encoder.setOutputFormatting(JSONEncoder::OutputFormatting::sortedKeys |
                                JSONEncoder::OutputFormatting::withoutEscapingSlashes);
    encoder.setDateEncodingStrategy(DateEncodingStrategy::iso8601());
    EXPECT_EQ(encoder.encodeToString(claims),
              R"({"exp":"2026-12-15T18:30:00Z","iss":"client/1","states":["booked"],"sub":"zed"})");
    encoder.setOutputFormatting(JSONEncoder::OutputFormatting::prettyPrinted);
    // The pretty form puts a space on both sides of the colon and indents by two, but keeps an
    // empty array on one line as [].
    EXPECT_EQ(encoder.encodeToString(std::map<std::string, std::vector<int>>{{"a", {1, 2}}, {"b", {}}}),
              "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : []\n}");
    // Clears the flags, because formatting set on an encoder stays in force for later calls.
    encoder.setOutputFormatting(0);
    encoder.setDateEncodingStrategy(
        DateEncodingStrategy::formatted([](const Date&) { return std::string("Dec 15"); }));
    EXPECT_EQ(encoder.encodeToString(std::vector<Date>{Date::now()}), R"(["Dec 15"])");
    // Whole doubles are written without a fraction, so 1.0 becomes 1, and the others use the
    // shortest digits that read back the same.
    EXPECT_EQ(encoder.encodeToString(std::vector<double>{1.0, 0.1, -122.0, 1e-05}), "[1,0.1,-122,1e-05]");
    EXPECT_EQ(JSONEncoder().encodeToString(std::string("tab\t\"q\" \x01 é")), R"("tab\t\"q\" \u0001 é")");
    try {
        // JSON has no form for NaN, so encoding throws, and the path names both the key and the
        // index of the bad element.
        encoder.encodeToString(std::map<std::string, std::vector<double>>{{"v", {1.0, NAN}}});
        ADD_FAILURE();
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.codingPath(), "v[1]");
    }
}

TEST(JSONValue, KeepsNumberTextOrderAndReadsBackUnchanged) {
    const std::string text =
        R"({"z":1.50,"a":[1e2,-0.0,123456789012345678901234567890,18446744073709551615],"s":"\u00e9\ud83d\udc4b","n":null})";
    JSONValue value = JSONValue::parse(text);
    EXPECT_EQ(value.keys(), (std::vector<std::string>{"z", "a", "s", "n"}));
    EXPECT_EQ(
        value.dump(),
        R"({"z":1.50,"a":[1e2,-0.0,123456789012345678901234567890,18446744073709551615],"s":"é👋","n":null})");
    EXPECT_EQ(JSONValue::parse(value.dump()), value);
    // On a duplicate key the later value wins, and the key appears once.
    EXPECT_EQ(JSONValue::parse(R"({"a":1,"a":2})").dump(), R"({"a":2})");
    // Equality compares numeric values although the text is kept, so 1.0 equals 1.
    EXPECT_EQ(JSONValue::parse("1.0"), JSONValue(1));
    auto json = value.toJSON();
    // This value has 64 significant bits and a double holds 53, so it survives only if it is
    // carried over as an integer.
    EXPECT_EQ(json["a"][3].get<std::uint64_t>(), UINT64_MAX);
    EXPECT_EQ(JSONValue::fromJSON(nlohmann::ordered_json::parse(R"({"b":1,"a":[true,2.5]})")).dump(),
              R"({"b":1,"a":[true,2.5]})");
    for (const char* bad : {"{", "[1,]", "01", "\"\\x\"", "\"\xff\"", "{\"a\" 1}", "NaN", "tru"}) {
        try {
            JSONValue::parse(bad);
            ADD_FAILURE() << bad;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
            EXPECT_NE(std::string(error.what()).find("not valid JSON"), std::string::npos);
        }
    }
}

TEST(EncodableDictionary, GivesTheObjectOrEmptyOnFailure) {
    Claims claims{"i", "s", Date::fromTimeIntervalSinceReferenceDate(10), {}};
    auto dictionary = Foundation::dictionary(claims);
    EXPECT_EQ(dictionary["iss"], "i");
    EXPECT_EQ(dictionary["exp"], 10);
    EXPECT_EQ(dictionaryValue(claims, "sub"), nlohmann::json("s"));
    EXPECT_EQ(dictionaryValue(claims, "missing"), std::nullopt);
    // The vector encodes without error but is an array, and the infinity below cannot be encoded
    // at all. Both give an empty object, so a caller cannot tell a failure from a value with no
    // fields.
    EXPECT_EQ(Foundation::dictionary(std::vector<int>{1, 2}), nlohmann::json::object());
    EXPECT_EQ(Foundation::dictionary(std::map<std::string, double>{{"x", INFINITY}}),
              nlohmann::json::object());
}
