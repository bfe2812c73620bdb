// Round trips: what a server sent comes back out of decode + encode, unknown elements included.

#include "Fixtures.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/Patient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace FHIR;

namespace {

// Every array and object of `json` has content and nothing is null, except the null gaps FHIR allows
// in a primitive array that has a `_name` twin.
void expectNoEmptyOrNull(const nlohmann::json& json, const std::string& path) {
    // Strings, numbers and booleans match neither branch and end the recursion. `path` grows on
    // the way down, as in `Location.address.line[0]`, so a failure names the exact spot.
    if (json.is_object()) {
        EXPECT_FALSE(json.empty()) << path;
        for (auto it = json.begin(); it != json.end(); ++it) {
            // The twin is looked for in both directions: `given` is twinned when `_given` exists,
            // and `_given` when `given` does.
            bool twinned =
                json.contains("_" + it.key()) || (it.key()[0] == '_' && json.contains(it.key().substr(1)));
            // Twinned arrays are skipped whole, so `["Jane", null, "Ann"]` beside `_given` passes.
            // A twin of a single value, such as `_birthDate`, is an object and is still checked.
            if (it.value().is_array() && twinned)
                continue;
            EXPECT_FALSE(it.value().is_null()) << path << "." << it.key();
            expectNoEmptyOrNull(it.value(), path + "." + it.key());
        }
    } else if (json.is_array()) {
        EXPECT_FALSE(json.empty()) << path;
        for (size_t i = 0; i < json.size(); ++i)
            expectNoEmptyOrNull(json[i], path + "[" + std::to_string(i) + "]");
    }
}

} // namespace

// The parameter is the name of a fixture file.
class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, EncodingADecodedResourceGivesBackWhatWasSent) {
    std::string original = fixture(GetParam());
    JSONDecoder decoder;
    auto resource = decoder.decodeAny(original);
    std::string encoded = JSONEncoder::encode(*resource);

    // Parsed values are compared, so spacing and member order don't matter, and 12.40 equals 12.4.
    // The digits as written need the text search in the next test.
    EXPECT_EQ(nlohmann::json::parse(encoded), nlohmann::json::parse(original));
    // Decoding the encoding gives the same encoding again.
    EXPECT_EQ(JSONEncoder::encode(*decoder.decodeAny(encoded)), encoded);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("appointment-proposed.json", "searchset-mixed.json",
                                           "patient.json"));

// Two known fields change while unknown members are checked at four depths: on the resource, in a
// participant, in a contained resource and in the `_comment` twin of a primitive.
TEST(JSONEncoder, ReadModifyWriteKeepsUnknownElementsAndDecimalText) {
    JSONDecoder decoder;
    auto appointment = decoder.decode<R4::Appointment>(fixture("appointment-proposed.json"));
    appointment->status = std::string("cancelled");
    CodeableConcept reason;
    reason.text = std::string("Feeling better");
    appointment->cancelationReason = reason;

    // `json` is not const, so `[]` on a missing member inserts null. A lost element then shows up
    // as a failed comparison.
    auto json = nlohmann::json::parse(JSONEncoder::encode(*appointment));
    EXPECT_EQ(json["status"], "cancelled");
    EXPECT_EQ(json["cancelationReason"]["text"], "Feeling better");
    EXPECT_EQ(json["backendTrackingId"], "c5f9e7a0-52a1-4a8e-9a5e-3f1d2c7b9e10");
    EXPECT_EQ(json["participant"][2]["x-room"], "2B");
    EXPECT_EQ(json["contained"][1]["vendorHold"]["until"], "2024-05-03T00:00:00Z");
    EXPECT_EQ(json["_comment"]["extension"][0]["valueString"], "Bitte Versichertenkarte mitbringen.");

    // Parsing would turn 0.50 into 0.5, so the raw text is searched. The spaces in the first
    // pattern belong to an unknown member kept verbatim, while the second has the encoder's own
    // compact form.
    std::string text = JSONEncoder::encode(*appointment);
    EXPECT_NE(text.find("\"weight\": 0.50 }"), std::string::npos) << text; // as the server wrote it
    EXPECT_NE(text.find("\"value\":12.40"), std::string::npos) << text;
}

TEST(JSONEncoder, WritesNoEmptyContainersOrNulls) {
    R4::Location location;
    location.id = std::string("l9");
    location.type.emplace_back();                  // a concept without content
    location.address.emplace();                    // an address without content
    // Emptiness has to travel upwards: with no line holding a value there is no `line` array, and
    // with no other content there is no `address` either.
    location.address->line = {String(), String()}; // lines without values
    location.position.emplace().latitude = Decimal::fromLiteral("0.10").value();
    location.hoursOfOperation.emplace_back().daysOfWeek = {std::string("mon")};
    // A url alone counts as content, so this extension stays. It is set last but expected right
    // after `id`, since the output follows the encoder's field order and not the order of
    // assignment.
    location.extension.emplace_back().url = "http://example.org/empty";

    std::string text = JSONEncoder::encode(location);
    EXPECT_EQ(text,
              R"({"resourceType":"Location","id":"l9","extension":[{"url":"http://example.org/empty"}],)"
              R"("position":{"latitude":0.10},"hoursOfOperation":[{"daysOfWeek":["mon"]}]})");
    expectNoEmptyOrNull(nlohmann::json::parse(text), "Location");

    for (const char* name : {"appointment-proposed.json", "searchset-mixed.json", "patient.json"}) {
        JSONDecoder decoder;
        auto json = nlohmann::json::parse(JSONEncoder::encode(*decoder.decodeAny(fixture(name))));
        // Such a member may hold empty containers or nulls that the check would report. Erasing a
        // name that isn't there does nothing, so the same line serves all three fixtures.
        json.erase("backendFlags"); // an unknown member: kept exactly as the server sent it
        expectNoEmptyOrNull(json, name);
    }
}

TEST(JSONEncoder, PrimitiveArraysKeepTheirTwinsAligned) {
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(fixture("patient.json"));
    const auto& given = patient->name[1].given;
    // The indexing below needs three entries, so the test stops here if the count is off.
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(given[0].value, "Jane");
    // The middle name has no value, only an extension from `_given`. It must still take up
    // position 1, or "Ann" would move there.
    EXPECT_FALSE(given[1].value);
    ASSERT_TRUE(given[1].element);
    EXPECT_EQ(given[1].element->extension[0].value.code()->value, "masked");
    EXPECT_EQ(given[2].value, "Ann");

    auto json = nlohmann::json::parse(JSONEncoder::encode(*patient));
    EXPECT_EQ(json["name"][1]["given"], nlohmann::json::parse(R"(["Jane", null, "Ann"])"));
    // The null fills the place of "Jane", which has no extension. Without it the extension meant
    // for index 1 would land on index 0.
    EXPECT_TRUE(json["name"][1]["_given"][0].is_null());
    EXPECT_EQ(json["name"][1]["_given"][1]["extension"][0]["valueCode"], "masked");
    EXPECT_EQ(json["_birthDate"]["id"], "bd1");
}
