// The compact shape of the decoded models: absent parts held apart, arrays gathered per nesting
// level, input read in place. What is decoded and written back must not depend on it.

#include "Fixtures.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/Store.h"
#include "FHIR/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace FHIR;

namespace {

// Decodes `json` as an R4 resource and encodes it again.
std::string roundTrip(const std::string& json) {
    JSONDecoder decoder;
    return JSONEncoder::encode(*decoder.decodeAny(json));
}

} // namespace

TEST(CompactModel, AbsentAndEmptyStayApart) {
    struct Case {
        const char* json;
        const char* encoded; // what is written back
    };
    const Case cases[] = {
        // An empty text is a value; an absent one is not.
        {R"({"resourceType":"Patient","name":[{"id":"","family":""}]})",
         R"({"resourceType":"Patient","name":[{"id":"","family":""}]})"},
        {R"({"resourceType":"Patient","name":[{"family":"Doe"}]})",
         R"({"resourceType":"Patient","name":[{"family":"Doe"}]})"},
        // Empty objects and arrays carry nothing and are not written.
        {R"({"resourceType":"Patient","maritalStatus":{},"name":[],"address":[{"period":{}}]})",
         R"({"resourceType":"Patient"})"},
        // A part with only an id or an extension is kept.
        {R"({"resourceType":"Patient","maritalStatus":{"id":"m"},"_gender":{"extension":[{"url":"u","valueCode":"x"}]}})",
         R"({"resourceType":"Patient","_gender":{"extension":[{"url":"u","valueCode":"x"}]},"maritalStatus":{"id":"m"}})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundTrip(c.json), c.encoded) << c.json;

    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(cases[0].json);
    ASSERT_TRUE(patient->name[0].id);
    EXPECT_EQ(*patient->name[0].id, "");
    EXPECT_EQ(patient->name[0].family.value, "");
    EXPECT_FALSE(patient->maritalStatus);
    patient = decoder.decode<R4::Patient>(cases[2].json);
    ASSERT_TRUE(patient->maritalStatus); // present, though empty
    EXPECT_TRUE(patient->name.empty());
}

// A text is assigned in place, so taking a view of its own bytes must still copy them first.
TEST(CompactModel, ATextTakesAViewOfItself) {
    for (const std::string& value : {std::string("short text"), std::string(40, 'x') + " and its tail"}) {
        Text text(value);
        text = text.view().substr(2);
        EXPECT_EQ(text, value.substr(2));
        text = text.view();
        EXPECT_EQ(text, value.substr(2));
        Text other("other");
        other = text.view();
        EXPECT_EQ(other, text);
        other = std::string_view(value).substr(0, 3);
        EXPECT_EQ(other, value.substr(0, 3));
    }
}

// A text read in place from padded input takes its bytes a block at a time; the bytes after it
// (here not NUL) must not leak into it, in a document's store or outside one.
TEST(CompactModel, ATextReadFromPaddedInputHoldsOnlyItsBytes) {
    std::string input;
    for (int i = 0; i < 80; ++i)
        input += static_cast<char>('a' + i % 26);
    for (bool inStore : {false, true}) {
        std::optional<Store::Filling> filling;
        if (inStore)
            filling.emplace(input.size());
        for (std::size_t size = 0; size <= 48; ++size) {
            const std::string_view expected(input.data() + 3, size);
            const Text text(expected, Text::Padded{});
            EXPECT_EQ(text.view(), expected) << size;
            EXPECT_EQ(text.c_str()[size], '\0') << size;
            EXPECT_EQ(text, Text(expected)) << size;
        }
    }
}

TEST(CompactModel, UnknownMembersKeepTheirOrderAtEveryLevel) {
    // Unknown members of a resource, an array item, a boxed extension value and a primitive twin,
    // each between known ones.
    const std::string json =
        R"({"resourceType":"Patient","z":1,"id":"p","a":[true],"name":[{"family":"Doe","m2":{"k":"v"},"m1":null,"given":["A"]}],)"
        R"("extension":[{"url":"u","valueCodeableConcept":{"text":"t","y":"2","x":"1"},"w":0}],)"
        R"("_gender":{"q":"1","id":"g","p":"2"},"b":"last"})";
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(json);
    const auto& members = patient->unknown.members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first, "z");
    EXPECT_EQ(members[1].first, "a");
    EXPECT_EQ(members[2].first, "b");
    EXPECT_EQ(*patient->name[0].unknown.find("m2"), R"({"k":"v"})");
    EXPECT_EQ(patient->name[0].unknown.find("m1"), nullptr); // a null member reads as absent
    EXPECT_EQ(*patient->extension[0].value.codeableConcept()->unknown.find("x"), R"("1")");

    // Known members are written in their model's order, the unknown ones after them in theirs.
    EXPECT_EQ(
        JSONEncoder::encode(*patient),
        R"({"resourceType":"Patient","id":"p","extension":[{"url":"u","valueCodeableConcept":{"text":"t","y":"2","x":"1"},"w":0}],)"
        R"("name":[{"family":"Doe","given":["A"],"m2":{"k":"v"}}],"_gender":{"id":"g","q":"1","p":"2"},)"
        R"("z":1,"a":[true],"b":"last"})");
}

TEST(CompactModel, BoxedChoiceValuesReadAndWriteLikeInlineOnes) {
    // Kinds held apart (a period, a coding, a dateTime with its twin, a date given only by its twin)
    // beside kinds held in place.
    const std::string json =
        R"({"resourceType":"Patient","extension":[{"url":"p","valuePeriod":{"start":"2024-01-01"}},)"
        R"({"url":"c","valueCoding":{"code":"x","z":true}},{"url":"t","valueDateTime":"2024-05-01T10:00:00Z","_valueDateTime":{"id":"d"}},)"
        R"({"url":"d","_valueDate":{"extension":[{"url":"why","valueCode":"masked"}]}},{"url":"i","valueInteger":7}]})";
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(json);
    const auto& e = patient->extension;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].value.period()->start.value->text(), "2024-01-01");
    EXPECT_EQ(e[0].value.coding(), nullptr);
    EXPECT_EQ(e[1].value.coding()->code.value, "x");
    EXPECT_TRUE(e[2].value.dateTime()->value->moment());
    EXPECT_EQ(*e[2].value.dateTime()->element->id, "d");
    EXPECT_EQ(e[3].value.type(), ChoiceValue::Type::date);
    EXPECT_FALSE(e[3].value.date()->value);
    EXPECT_EQ(e[4].value.integer()->value, 7);
    EXPECT_EQ(JSONEncoder::encode(*patient), json);
}

TEST(CompactModel, CopiesAreDeep) {
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(fixture("patient.json"));
    R4::Patient copy = *patient;
    copy.maritalStatus->text = std::string("Single");
    copy.identifier[0].period = std::nullopt;
    copy.name[1].given[1].element->extension.clear();
    copy.unknown.set("added", "1");
    copy.address[0].extension[0].extension[0].value = ChoiceValue(ChoiceValue::Type::string, String("x"));

    EXPECT_EQ(JSONEncoder::encode(*patient),
              JSONEncoder::encode(*decoder.decode<R4::Patient>(fixture("patient.json"))));
    EXPECT_EQ(patient->maritalStatus->text.value, "Married");
    EXPECT_TRUE(patient->identifier[0].period);
    EXPECT_TRUE(patient->unknown.empty());
    EXPECT_EQ(copy.unknown.members().size(), 1u);
    EXPECT_EQ(patient->address[0].extension[0].extension[0].value.decimal()->value->description(),
              "39.78170");
}

TEST(CompactModel, NestedArraysOfOneTypeStayApart) {
    // Extensions inside extensions, three deep, with siblings after the nested ones.
    const std::string json =
        R"({"resourceType":"Patient","extension":[)"
        R"({"extension":[{"extension":[{"url":"a11"},{"url":"a12"}],"url":"a1"},{"url":"a2"}],"url":"a"},)"
        R"({"extension":[{"url":"b1"}],"url":"b"},{"url":"c"}]})";
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(json);
    const auto& e = patient->extension;
    ASSERT_EQ(e.size(), 3u);
    ASSERT_EQ(e[0].extension.size(), 2u);
    ASSERT_EQ(e[0].extension[0].extension.size(), 2u);
    EXPECT_EQ(e[0].extension[0].extension[1].url, "a12");
    EXPECT_EQ(e[0].extension[1].url, "a2");
    ASSERT_EQ(e[1].extension.size(), 1u);
    EXPECT_EQ(e[1].extension[0].url, "b1");
    EXPECT_EQ(e[2].url, "c");
    EXPECT_EQ(JSONEncoder::encode(*patient), json);
}

TEST(CompactModel, AFailedDecodeLeavesNothingBehindForTheNext) {
    JSONDecoder decoder;
    // Fails deep inside nested arrays of extensions and given names.
    EXPECT_THROW(
        decoder.decode<R4::Patient>(
            R"({"resourceType":"Patient","name":[{"given":["A","B",3]}],"extension":[{"url":"a","extension":[{"url":"a1","valueInteger":"x"}]}]})"),
        Error);
    EXPECT_THROW(
        decoder.decode<R4::Patient>(
            R"({"resourceType":"Patient","extension":[{"url":"a","extension":[{"url":"a1"},{"url":"a2","valueInteger":"x"}]}]})"),
        Error);
    auto patient = decoder.decode<R4::Patient>(
        R"({"resourceType":"Patient","name":[{"given":["C"]}],"extension":[{"url":"b","extension":[{"url":"b1"}]}]})");
    ASSERT_EQ(patient->name[0].given.size(), 1u);
    EXPECT_EQ(patient->name[0].given[0].value, "C");
    ASSERT_EQ(patient->extension.size(), 1u);
    ASSERT_EQ(patient->extension[0].extension.size(), 1u);
    EXPECT_EQ(patient->extension[0].extension[0].url, "b1");
}

TEST(CompactModel, LargeBundlesDecodeWhole) {
    // More entries than the per-thread gathering buffers keep, with primitive twins in each.
    std::string json = R"({"resourceType":"Bundle","type":"searchset","entry":[)";
    const int entries = 3000;
    for (int i = 0; i < entries; ++i) {
        json += (i ? "," : "");
        json +=
            R"({"fullUrl":"urn:uuid:)" + std::to_string(i) +
            R"(","resource":{"resourceType":"Patient","id":"p)" + std::to_string(i) +
            R"(","name":[{"_given":[null,{"id":"g"}],"given":["Ann","Lee"]}]},"search":{"mode":"match"}})";
    }
    json += "]}";
    JSONDecoder decoder;
    auto bundle = decoder.decode<R4::Bundle>(json);
    ASSERT_EQ(bundle->entry.size(), std::size_t(entries));
    auto last = std::dynamic_pointer_cast<R4::Patient>(bundle->entry.back().resource);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id.value, "p" + std::to_string(entries - 1));
    ASSERT_EQ(last->name[0].given.size(), 2u);
    EXPECT_EQ(last->name[0].given[1].value, "Lee");
    EXPECT_EQ(*last->name[0].given[1].element->id, "g");
    EXPECT_EQ(bundle->entry[7].search->mode.value, "match");
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Bundle>(JSONEncoder::encode(*bundle))),
              JSONEncoder::encode(*bundle));
}

TEST(CompactModel, PaddedInputIsReadInPlaceWithTheSameResult) {
    const std::string json = fixture("searchset-mixed.json");
    JSONDecoder decoder;
    const std::string expected = JSONEncoder::encode(*decoder.decode<R4::Bundle>(json));

    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Bundle>(PaddedJSON(json))), expected);
    EXPECT_EQ(JSONEncoder::encode(*decoder.decodeAny(PaddedJSON::adopting(std::string(json)))), expected);
    // Filled in pieces, as a body read from the network.
    PaddedJSON pieces;
    for (std::size_t at = 0; at < json.size(); at += 1000)
        pieces.append(std::string_view(json).substr(at, 1000));
    EXPECT_EQ(pieces.text(), json);
    EXPECT_GE(pieces.capacity(), pieces.size() + JSON::padding);
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Bundle>(pieces)), expected);

    // The padding never completes a truncated text.
    try {
        decoder.decode<R4::Bundle>(PaddedJSON(std::string_view(json).substr(0, json.size() / 2)));
        ADD_FAILURE() << "decoded";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::invalidJSON);
    }
    EXPECT_THROW(decoder.decode<R4::Bundle>(PaddedJSON()), Error);
}

TEST(CompactModel, ABodyIsReadInPlaceAndLeftAsItWas) {
    const std::string json = fixture("searchset-mixed.json");
    JSONDecoder decoder;
    const std::string expected = JSONEncoder::encode(*decoder.decode<R4::Bundle>(json));

    // Filled in pieces as the HTTP layer fills a body: the padding fits in its spare capacity.
    Foundation::Data body;
    for (std::size_t at = 0; at < json.size(); at += 1000) {
        const auto piece = std::string_view(json).substr(at, 1000);
        body.appendLeavingRoom(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
    }
    const auto* bytesBefore = body.data();
    const auto capacityBefore = body.bytes().capacity();
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Bundle>(body)), expected);
    EXPECT_EQ(body.data(), bytesBefore) << "the body was moved";
    EXPECT_EQ(body.bytes().capacity(), capacityBefore);
    EXPECT_EQ(body.toString(), json);

    // A body without spare room is still read, and left as it was.
    Foundation::Data tight(json);
    tight.bytes().shrink_to_fit();
    EXPECT_EQ(JSONEncoder::encode(*decoder.decode<R4::Bundle>(tight)), expected);
    EXPECT_EQ(tight.toString(), json);

    // A refused body keeps its bytes too, and its padding never completes a truncated text.
    struct Case {
        std::string text;
        Error::Kind kind;
    };
    const Case refused[] = {
        {json.substr(0, json.size() / 2), Error::Kind::invalidJSON},
        {R"({"resourceType":"Patient"})", Error::Kind::wrongResourceType},
        {"", Error::Kind::invalidJSON},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Foundation::Data data(c.text);
        try {
            decoder.decode<R4::Bundle>(data);
            ADD_FAILURE() << "decoded";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
        }
        EXPECT_EQ(data.toString(), c.text);
    }
}
