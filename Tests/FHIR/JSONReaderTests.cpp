// The JSON grammar the FHIR decoder's reader holds to, checked on the reader alone and through the
// decoder (an unknown member keeps its value's exact text), and members decoded the same whatever
// their order.

#include "Fixtures.h"

#include "FHIR/JSON/Decoder.h"
#include "FHIR/JSON/Reader.h"
#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/Practitioner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace FHIR;

namespace {

// `text` in a heap block of exactly its size and the padding (NULs), so that the sanitizer reports
// any read past the padding.
class ExactlyPadded {
public:
    explicit ExactlyPadded(std::string_view text)
        : size_(text.size()), bytes_(new char[text.size() + JSON::padding]()) {
        std::memcpy(bytes_.get(), text.data(), text.size());
    }
    std::string_view text() const { return {bytes_.get(), size_}; }
    std::size_t capacity() const { return size_ + JSON::padding; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

struct GrammarCase {
    std::string text;
    bool valid;
};

// Reads `text` as one JSON value with the reader, the way the decoder lays out its input.
bool readsAsOneValue(const std::string& text) {
    const ExactlyPadded padded(text);
    JSON::Reader reader;
    reader.reset(padded.text().data(), text.size());
    try {
        reader.skipValue(64);
        return reader.atEnd();
    } catch (const JSON::Reader::SyntaxError&) {
        return false;
    }
}

const GrammarCase grammar[] = {
    {"0", true},
    {"-0", true},
    {"1.5", true},
    {"-12.5e-10", true},
    {"1E+2", true},
    {"true", true},
    {"false", true},
    {"null", true},
    {"[]", true},
    {"{}", true},
    {" \t\r\n[ 1 ,\t2 ]\n", true},
    {R"([1,[2,{"a":[],"b":{}}]])", true},
    {R"("plain")", true},
    {R"("\"\\\/\b\f\n\r\t")", true},
    {R"("\u00e9\u0000")", true},
    {R"("\ud83d\ude00")", true},
    {"\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"", true},
    {"\"" + std::string(100, 'x') + "\\n" + std::string(37, 'y') + "\"", true},
    // Characters split between two 16-byte looks at a string, from its start or after an escape.
    {"\"" + std::string(15, 'x') + "\xc3\xa9\"", true},
    {"\"" + std::string(14, 'x') + "\xe2\x82\xac\"", true},
    {"\"" + std::string(13, 'x') + "\xf0\x9f\x98\x80" + std::string(12, 'x') + "\xf0\x9f\x98\x80\"", true},
    {"\"\\t" + std::string(15, 'x') + "\xc3\xa9\"", true},
    {"01", false},
    {"1.", false},
    {".5", false},
    {"-", false},
    {"1e", false},
    {"+1", false},
    {"0x1", false},
    {"1.5x", false},
    {"tru", false},
    {"truex", false},
    {"nul", false},
    {"True", false},
    {"[1,]", false},
    {"[,1]", false},
    {"[1 2]", false},
    {R"({"a":1,})", false},
    {R"({"a" 1})", false},
    {R"({"a":})", false},
    {"{a:1}", false},
    {"{'a':1}", false},
    {"[", false},
    {"{", false},
    {"]", false},
    {"", false},
    {"   ", false},
    {"[1] 2", false},
    {R"("abc)", false},
    {R"("abc\")", false},
    {R"("\x")", false},
    {R"("\u12")", false},
    {R"("\u12g4")", false},
    {R"("\ud800")", false},
    {R"("\udc00")", false},
    {R"("\ud800\u0041")", false},
    {"\"a\x01z\"", false},
    {"\"a\tz\"", false},
    {std::string("\"a\0z\"", 5), false},
    {std::string("[1,\0]", 5), false},
    {"\"\xff\"", false},
    {"\"\xc0\xaf\"", false},
    {"\"\xe0\x80\xaf\"", false},
    {"\"\xed\xa0\x80\"", false},
    {"\"\xf4\x90\x80\x80\"", false},
    {"\"\xe2\x82\"", false},
    {"\"\x80\"", false},
    {"\"" + std::string(40, 'x') + "\xc3\"", false},
    {"\"" + std::string(15, 'x') + "\xc3x\"", false},
    {"\"" + std::string(14, 'x') + "\xe2\x82x\"", false},
    {"\"" + std::string(15, 'x') + "\xf0\x9f\x98\"", false},
    {"[\xc3\xa9]", false},
};

} // namespace

TEST(JSONReader, AcceptsWhatJSONAllowsAndNothingElse) {
    JSONDecoder decoder;
    for (const auto& c : grammar) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readsAsOneValue(c.text), c.valid);
        // As an unknown member of a resource: kept as written when valid, refused as bad JSON when not.
        const std::string json = R"({"resourceType":"Patient","x":)" + c.text + "}";
        if (c.valid) {
            auto patient = decoder.decode<R4::Patient>(json);
            auto trimmed = c.text.substr(c.text.find_first_not_of(" \t\r\n"));
            trimmed = trimmed.substr(0, trimmed.find_last_not_of(" \t\r\n") + 1);
            if (trimmed == "null") { // a null member is read as absent
                EXPECT_EQ(patient->unknown.find("x"), nullptr);
            } else {
                ASSERT_NE(patient->unknown.find("x"), nullptr);
                EXPECT_EQ(*patient->unknown.find("x"), trimmed);
            }
        } else {
            try {
                decoder.decode<R4::Patient>(json);
                ADD_FAILURE() << "decoded";
            } catch (const Error& error) {
                EXPECT_EQ(error.kind(), Error::Kind::invalidJSON) << error.what();
            }
        }
    }
}

// The reader may look 16 bytes past where it stands; text ending anywhere, even inside a string or
// a run of spaces, is refused rather than read past.
TEST(JSONReader, TextCutAnywhereIsRefused) {
    const std::string text = R"({"a": [ "tw\u00e9nty characters...", 12.5e3, true,   null ],  "b": {}})";
    ASSERT_TRUE(readsAsOneValue(text));
    for (size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(readsAsOneValue(text.substr(0, length))) << length;
}

// The same through the decoder, read in place: a text that ends just after a member name's opening
// quote, where the next field's name would be guessed, or anywhere else, is refused.
TEST(JSONReader, DecoderReadsNoFurtherThanThePadding) {
    const std::string location = R"({"resourceType":"Location","partOf":{"reference":"Location/1"},)"
                                 R"("hoursOfOperation":[{"allDay":true}],"endpoint":[]})";
    for (const std::string& text : {location, fixture("searchset-mixed.json")}) {
        JSON::Decoder decoder(FHIRVersion::r4);
        const ExactlyPadded whole(text);
        EXPECT_NE(decoder.decodeDocument(whole.text(), {}, whole.capacity()), nullptr);
        for (size_t length = 0; length <= text.find_last_not_of(" \n"); ++length) {
            const ExactlyPadded cut(std::string_view(text).substr(0, length));
            EXPECT_THROW(decoder.decodeDocument(cut.text(), {}, cut.capacity()), Error) << length;
        }
    }
}

TEST(JSONReader, NestingIsBounded) {
    EXPECT_TRUE(readsAsOneValue(std::string(64, '[') + std::string(64, ']')));
    EXPECT_FALSE(readsAsOneValue(std::string(65, '[') + std::string(65, ']')));
}

// Members are matched against the fields that usually come next; in any other order, or spelled
// with escapes, they decode into the same fields.
TEST(JSONReader, MembersInAnyOrderDecodeAlike) {
    JSONDecoder decoder;
    const std::string inOrder = R"({"resourceType":"Practitioner","id":"p1","active":true,
        "name":[{"use":"official","family":"Berg","given":["Anna"]}],"gender":"female","birthDate":"1971-03-14"})";
    const std::string reversed = R"({"birthDate":"1971-03-14","gender":"female",
        "name":[{"given":["Anna"],"family":"Berg","use":"official"}],"active":true,"id":"p1","resourceType":"Practitioner"})";
    const std::string escaped = R"({"resourceType":"Practitioner","\u0069d":"p1","activ\u0065":true,
        "name":[{"us\u0065":"official","family":"Berg","given":["Anna"]}],"gender":"female","birthDate":"1971-03-14"})";
    const std::string expected = JSONEncoder::encode(*decoder.decode<R4::Practitioner>(inOrder));
    EXPECT_NE(expected.find(R"("family":"Berg")"), std::string::npos);
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Practitioner>(reversed)), expected);
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Practitioner>(escaped)), expected);

    // A name that starts like the field that usually comes next is not taken for it.
    auto practitioner = decoder.decode<R4::Practitioner>(
        R"({"resourceType":"Practitioner","id":"p1","met":1,"metaX":2,"meta":{"versionId":"3"}})");
    EXPECT_EQ(practitioner->meta->versionId.value, "3");
    EXPECT_NE(practitioner->unknown.find("met"), nullptr);
    EXPECT_NE(practitioner->unknown.find("metaX"), nullptr);
}
