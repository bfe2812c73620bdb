// Decoding FHIR JSON into the models: the searchset the app reads most, the strict checks with
// their element paths, decimals, dates, and the R4/STU3 Binary difference.

#include "Fixtures.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/OpaqueResource.h"
#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Binary.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/OperationOutcome.h"
#include "FHIR/R4/Parameters.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/Practitioner.h"
#include "FHIR/R4/PractitionerRole.h"
#include "FHIR/R4/ServiceRequest.h"
#include "FHIR/R4/Slot.h"
#include "FHIR/STU3/Binary.h"

#include <gtest/gtest.h>

using namespace FHIR;

// Decodes one bundle and reads it three ways: by position in entry, by type through
// resources<T>(), and by a cast for the entry whose type has no model.
TEST(JSONDecoder, SearchsetWithIncludedAndUnmodelledEntries) {
    JSONDecoder decoder;
    // fixture() does not report a file it cannot open; it returns empty text, which decode rejects
    // with an Error, so a missing fixture fails here and not at a later check.
    auto bundle = decoder.decode<R4::Bundle>(fixture("searchset-mixed.json"));
    EXPECT_EQ(bundle->type.value, "searchset");
    // In a searchset, total counts the matches of the whole search, not the entries of this page.
    // That is why it is 2 while the page holds five entries with one match, and the second link
    // leads to the next page.
    EXPECT_EQ(bundle->total.value, 2);
    ASSERT_EQ(bundle->link.size(), 2u);
    EXPECT_EQ(bundle->link[1].relation.value, "next");
    ASSERT_EQ(bundle->entry.size(), 5u);

    // Both lists are filled in entry order and compared whole, so a lost, added or reordered entry
    // fails the test.
    std::vector<std::string> types, modes;
    for (const auto& entry : bundle->entry) {
        types.emplace_back(entry.resource->resourceType());
        // search is dereferenced without a check, so every entry of the fixture needs a search
        // element. An entry that has one without a mode adds an empty string.
        modes.push_back(entry.search->mode.valueOr(""));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"PractitionerRole", "Practitioner", "Location", "Organization",
                                               "OperationOutcome"}));
    EXPECT_EQ(modes, (std::vector<std::string>{"match", "include", "include", "include", "outcome"}));

    // resources<T>() leaves out entries of other types, so index 0 here is the first
    // PractitionerRole, whatever its place in the bundle.
    auto role = bundle->resources<R4::PractitionerRole>().at(0);
    EXPECT_EQ(role->practitioner->reference.value, "Practitioner/pr7");
    // Accessors such as codeableConcept() and integer() return a pointer that is null when the
    // extension holds another type, so these lines rely on the types in the fixture.
    EXPECT_EQ(role->extension[0].value.codeableConcept()->text.value, "accepting");
    EXPECT_EQ(role->extension[1].value.codeableConcept()->coding.size(), 2u);
    EXPECT_EQ(role->availableTime[0].daysOfWeek.size(), 3u);
    EXPECT_EQ(role->availableTime[0].availableEndTime.value->text(), "17:30:00");
    EXPECT_EQ(role->availableTime[1].allDay.value, true);

    // resourceType after other members still picks the type.
    auto practitioner = bundle->resources<R4::Practitioner>().at(0);
    EXPECT_EQ(practitioner->id.value, "pr7");
    EXPECT_EQ(practitioner->extension[0].value.integer()->value, 2005);
    EXPECT_EQ(practitioner->name[0].prefix[0].value, "Dr.");
    EXPECT_EQ(practitioner->qualification[0].code->coding[0].code.value, "MD");
    // A birth date may be just a year. Its precision is kept so that no month or day has to be
    // made up.
    EXPECT_EQ(practitioner->birthDate.value->precision(), Date::Precision::year);

    // Organization is not decoded into a model here; the entry holds an OpaqueResource that
    // carries the JSON. The cast gives null for any other class, so the assertion has to come
    // before json() is called.
    auto organization = std::dynamic_pointer_cast<OpaqueResource>(bundle->entry[3].resource);
    ASSERT_TRUE(organization);
    EXPECT_NE(organization->json().find("\"GHG\""), std::string::npos);
    EXPECT_EQ(bundle->resources<R4::OperationOutcome>().at(0)->issue[0].severity.value, "information");
}

TEST(JSONDecoder, AppointmentWithContainedSlots) {
    JSONDecoder decoder;
    auto appointment = decoder.decode<R4::Appointment>(fixture("appointment-proposed.json"));
    // Contained resources are picked by type, as bundle entries are, and keep their order:
    // slots[0] and slots[1] are told apart below by start and status.
    auto slots = appointment->containedResources<R4::Slot>();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]->status.value, "busy-tentative");
    EXPECT_EQ(slots[0]->start.value->moment(),
              Foundation::Date::fromTimeIntervalSince1970(1715000400)); // 2024-05-06T13:00:00Z
    EXPECT_EQ(appointment->participant[1].actor->display.value, "Anna Berg, MD");
    EXPECT_EQ(appointment->serviceType[0].coding[0].display.value, "New Patient Visit");
    // The trailing zero is the point of this check: a value passed through a double would print as
    // 12.4 and lose the stated precision.
    EXPECT_EQ(appointment->extension[1].value.quantity()->value.value->description(), "12.40");
    // Members that the Appointment model does not know are counted here, so adding one of them to
    // the model changes this number.
    EXPECT_EQ(appointment->unknown.size(), 2u);
}

TEST(JSONDecoder, DecimalsKeepTheirExactText) {
    JSONDecoder decoder;
    // The three numbers cover a trailing zero after a negative value, an exponent, and a short
    // fraction. 1.5e2 is 150, which is no real latitude, but the decoder checks the form of a
    // decimal and not its geographic range.
    auto location = decoder.decode<R4::Location>(
        R"({"resourceType":"Location","position":{"longitude":-122.41940,"latitude":1.5e2,"altitude":0.10}})");
    EXPECT_EQ(location->position->longitude.value->description(), "-122.41940");
    EXPECT_EQ(location->position->altitude.value->description(), "0.10");
    EXPECT_EQ(location->position->latitude.value->description(), "1.5e2");
    // The double is derived from the text on request, so it may drop the trailing zero that
    // description() keeps.
    EXPECT_DOUBLE_EQ(location->position->longitude.value->doubleValue(), -122.4194);
    // Encoding writes the kept text, so 0.10 does not come back as 0.1.
    EXPECT_NE(JSONEncoder::encode(*location).find("\"altitude\":0.10"), std::string::npos);
    // A decimal element with only an extension has no value.
    auto patient = decoder.decode<R4::Patient>(
        R"({"resourceType":"Patient","address":[{"extension":[{"url":"g","extension":[
            {"url":"latitude","_valueDecimal":{"extension":[{"url":"why","valueCode":"masked"}]}}]}]}]})");
    // The member _valueDecimal alone is enough to select the decimal type. The pointer is
    // therefore set while the value inside it is empty, which differs from an extension with no
    // value, where the pointer would be null.
    const auto* latitude = patient->address[0].extension[0].extension[0].value.decimal();
    ASSERT_TRUE(latitude);
    EXPECT_FALSE(latitude->value);
}

// Each row gives a text, the precision it should parse to, and the seconds since 1970 if it names
// a moment.
TEST(JSONDecoder, DatesKeepTheirPrecisionAndNameAMomentOnlyWithAZone) {
    struct Case {
        const char* text;
        DateTime::Precision precision;
        std::optional<double> since1970;
    };
    // The first four rows have no zone and so no moment, even the one with a full time. With an
    // offset, the moment is the local time minus the offset: 09:00 at -04:00 is 13:00Z, or
    // 1715000400. The last row has second 60, which counts as the start of the next minute:
    // 1709251200 is 2024-03-01T00:00:00Z, and 14 hours are then taken off for +14:00.
    const Case cases[] = {
        {"2024", DateTime::Precision::year, std::nullopt},
        {"2024-05", DateTime::Precision::month, std::nullopt},
        {"2024-05-06", DateTime::Precision::day, std::nullopt},
        {"2024-05-06T09:00:00", DateTime::Precision::time, std::nullopt},
        {"2024-05-06T09:00:00.250Z", DateTime::Precision::time, 1714986000.25},
        {"2024-05-06T09:00:00-04:00", DateTime::Precision::time, 1715000400},
        {"2024-02-29T23:59:60+14:00", DateTime::Precision::time, 1709251200 - 14 * 3600},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // The text comes back as it was given, without being normalised to UTC or filled up to a
        // full date.
        EXPECT_EQ(parsed->text(), c.text);
        EXPECT_EQ(parsed->precision(), c.precision) << c.text;
        // This is an assertion because the next block dereferences moment(), which must be present
        // exactly when the row expects it.
        ASSERT_EQ(parsed->moment().has_value(), c.since1970.has_value()) << c.text;
        if (c.since1970) {
            EXPECT_DOUBLE_EQ(parsed->moment()->timeIntervalSince1970(), *c.since1970) << c.text;
        }
    }
    // These are, in order: empty text, a short year, month 13, 29 February in a common year, a T
    // without a time, hour 24, a space instead of T, an offset beyond 14 hours, year zero, and a
    // month and day of one digit.
    for (const char* bad : {"", "24", "2024-13", "2023-02-29", "2024-05-06T", "2024-05-06T24:00:00Z",
                            "2024-05-06 09:00:00Z", "2024-05-06T09:00:00+15:00", "0000", "2024-5-6"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;

    EXPECT_EQ(Date::parse("1987-04")->month(), 4);
    // A part finer than the precision is reported as absent, not as 1 or 0.
    EXPECT_FALSE(Date::parse("1987-04")->day());
    // Date refuses a time part, although DateTime accepts the same form.
    EXPECT_FALSE(Date::parse("1987-04-12T10:00:00Z"));
    // second() includes the fraction, so 00.5 reads as 0.5.
    EXPECT_EQ(Time::parse("08:30:00.5")->second(), 0.5 + 0);
    // Seconds may be left out, but the hour needs two digits, as the next line shows.
    EXPECT_EQ(Time::parse("08:30")->minute(), 30);
    EXPECT_FALSE(Time::parse("8:00"));
}

// One row of the table below: the input, the element path the error must name, and its kind. The
// pointers refer to string literals, so rows can be copied freely.
struct ErrorCase {
    const char* json;
    const char* path;
    Error::Kind kind;
};

class DecodingError : public ::testing::TestWithParam<ErrorCase> {};

// Runs once for each row. The input is decoded as a Bundle in every case, so each expected path
// starts with Bundle.
TEST_P(DecodingError, NamesTheElementPath) {
    JSONDecoder decoder;
    try {
        decoder.decode<R4::Bundle>(GetParam().json);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below sees errors from decode alone.
        FAIL() << "decoded " << GetParam().json;
    } catch (const Error& error) {
        EXPECT_EQ(error.path(), GetParam().path) << error.what();
        EXPECT_EQ(error.kind(), GetParam().kind) << error.what();
    }
}

// Puts a resource in the third entry. The two empty entries before it decode without error, so a
// correct path must say entry[2], and an index that is not counted would show. The argument must
// be a string literal, because it is joined to its neighbours at compile time.
#define ENTRY(resource)                                                                                      \
    R"({"resourceType":"Bundle","type":"searchset","entry":[{},{},{"resource":)" resource "}]}"

// A wrong JSON type gives wrongType, while a right type with a bad value gives invalidValue: "yes"
// for active is the former, 1.5 for minutesDuration the latter. A missing element is named by the
// path it would have had. A missing or non-string resourceType is reported at the resource itself.
// Broken JSON inside an unknown member is reported at that member, so [1,tru] under x gives x and
// not x[1].
INSTANTIATE_TEST_SUITE_P(
    Table, DecodingError,
    ::testing::Values(
        ErrorCase{ENTRY(R"({"resourceType":"Patient","name":[{"given":["a",7]}]})"),
                  "Bundle.entry[2].resource.name[0].given[1]", Error::Kind::wrongType},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","name":[{"given":"Jane"}]})"),
                  "Bundle.entry[2].resource.name[0].given", Error::Kind::wrongType},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","active":"yes"})"), "Bundle.entry[2].resource.active",
                  Error::Kind::wrongType},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","birthDate":"2023-02-29"})"),
                  "Bundle.entry[2].resource.birthDate", Error::Kind::invalidValue},
        ErrorCase{ENTRY(R"({"resourceType":"Location","position":{"latitude":"37.7"}})"),
                  "Bundle.entry[2].resource.position.latitude", Error::Kind::wrongType},
        ErrorCase{
            ENTRY(
                R"({"resourceType":"Appointment","status":"booked","minutesDuration":1.5,"participant":[]})"),
            "Bundle.entry[2].resource.minutesDuration", Error::Kind::invalidValue},
        ErrorCase{ENTRY(R"({"resourceType":"Appointment","status":"booked"})"),
                  "Bundle.entry[2].resource.participant", Error::Kind::missingElement},
        ErrorCase{ENTRY(R"({"resourceType":"Appointment","status":"booked","participant":[{"actor":{}}]})"),
                  "Bundle.entry[2].resource.participant[0].status", Error::Kind::missingElement},
        ErrorCase{
            ENTRY(
                R"({"resourceType":"Slot","status":"free","start":"2024-05-06T09:00:00Z","end":"2024-05-06T09:30:00Z"})"),
            "Bundle.entry[2].resource.schedule", Error::Kind::missingElement},
        ErrorCase{ENTRY(R"({"resourceType":"ServiceRequest","status":"active","intent":"order"})"),
                  "Bundle.entry[2].resource.subject", Error::Kind::missingElement},
        ErrorCase{ENTRY(R"({"resourceType":"OperationOutcome","issue":[{"severity":"error"}]})"),
                  "Bundle.entry[2].resource.issue[0].code", Error::Kind::missingElement},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","extension":[{"valueString":"x"}]})"),
                  "Bundle.entry[2].resource.extension[0].url", Error::Kind::missingElement},
        ErrorCase{ENTRY(R"({"id":"x"})"), "Bundle.entry[2].resource", Error::Kind::wrongResourceType},
        ErrorCase{ENTRY(R"({"resourceType":7})"), "Bundle.entry[2].resource", Error::Kind::wrongType},
        ErrorCase{ENTRY(R"("Patient/1")"), "Bundle.entry[2].resource", Error::Kind::wrongType},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","x":[1,tru]})"), "Bundle.entry[2].resource.x",
                  Error::Kind::invalidJSON},
        ErrorCase{ENTRY(R"({"resourceType":"Patient","x":{"n":01}})"), "Bundle.entry[2].resource.x",
                  Error::Kind::invalidJSON},
        ErrorCase{R"({"resourceType":"Bundle"})", "Bundle.type", Error::Kind::missingElement},
        ErrorCase{R"({"resourceType":"Patient","id":"p1"})", "Bundle", Error::Kind::wrongResourceType},
        ErrorCase{R"({"resourceType":"Bundle","type":"searchset","total":-1.5})", "Bundle.total",
                  Error::Kind::invalidValue},
        ErrorCase{R"({"resourceType":"Bundle","type":"searchset"} {})", "Bundle", Error::Kind::invalidJSON},
        ErrorCase{R"([{"resourceType":"Bundle"}])", "Bundle", Error::Kind::wrongType},
        ErrorCase{R"(<html>Bad Gateway</html>)", "Bundle", Error::Kind::invalidJSON}));

TEST(JSONDecoder, NullMembersReadAsAbsent) {
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(
        R"({"resourceType":"Patient","gender":null,"name":[null,{"family":"Doe"}]})");
    EXPECT_FALSE(patient->gender.value);
    // The null in the array takes no place, so Doe moves from index 1 to index 0.
    ASSERT_EQ(patient->name.size(), 1u);
    // Nulls are not written back, neither the member nor the array item.
    EXPECT_EQ(JSONEncoder::encode(*patient), R"({"resourceType":"Patient","name":[{"family":"Doe"}]})");
}

// Escapes in values and in member names, known and unknown, read as the characters they stand for.
TEST(JSONDecoder, EscapedStringsAndKeysAreUnescaped) {
    JSONDecoder decoder;
    auto patient = decoder.decode<R4::Patient>(
        R"({"resourceType":"Patient","gend\u0065r":"female","name":[{"family":"O\"Brien \\ \u00e9 \ud83d\ude00",
            "given":["Ann\\","\n"]}],"x\"y":1})");
    EXPECT_EQ(patient->gender.value, "female");
    ASSERT_EQ(patient->name.size(), 1u);
    EXPECT_EQ(patient->name[0].family.value, "O\"Brien \\ \xc3\xa9 \xf0\x9f\x98\x80");
    ASSERT_EQ(patient->name[0].given.size(), 2u);
    EXPECT_EQ(patient->name[0].given[0].value, "Ann\\");
    EXPECT_EQ(patient->name[0].given[1].value, "\n");
    // The encoder escapes quotes, backslashes and the newline but writes other characters as plain
    // UTF-8. Fields follow the model's order, so name comes before gender although it was read
    // after it, and unknown members come last.
    EXPECT_EQ(
        JSONEncoder::encode(*patient),
        R"({"resourceType":"Patient","name":[{"family":"O\"Brien \\ é 😀","given":["Ann\\","\n"]}],"gender":"female","x\"y":1})");
}

// Member names that only look like a model's fields stay unknown and are written back as sent.
TEST(JSONDecoder, NamesThatOnlyLookLikeFieldsAreKeptAsUnknown) {
    JSONDecoder decoder;
    // A name of 60 letters, far longer than the other member names in this test, checks that
    // length alone does not upset the lookup.
    const std::string longName(60, 'g');
    // The near misses differ from gender by one letter, by case or by a missing end. An underscore
    // before name or meta is no twin, since those are not primitives. A choice name needs a known
    // type after it, so deceased, deceasedFoo and a bare value do not count.
    auto patient = decoder.decode<R4::Patient>(
        R"({"resourceType":"Patient","gender":"male","gendxr":1,"gEnder":2,"gende":3,"_name":{"id":"n"},
            "_meta":4,"":5,"_":6,")" +
        longName + R"(":7,"deceased":true,"deceasedFoo":8,"extension":[{"url":"u","value":9}]})");
    EXPECT_EQ(patient->gender.value, "male");
    EXPECT_TRUE(patient->name.empty());
    EXPECT_FALSE(patient->deceased.hasValue());
    for (const char* key :
         {"gendxr", "gEnder", "gende", "_name", "_meta", "", "_", "deceased", "deceasedFoo"})
        EXPECT_NE(patient->unknown.find(key), nullptr) << key;
    EXPECT_NE(patient->unknown.find(longName), nullptr);
    ASSERT_EQ(patient->extension.size(), 1u);
    // Unknown members belong to the element they were read in, so this one is found on the
    // extension and not on the patient.
    EXPECT_NE(patient->extension[0].unknown.find("value"), nullptr);
    // Unknown members follow the modelled ones in the order they were received, while extension
    // moves to the front and keeps its own unknown member.
    EXPECT_EQ(
        JSONEncoder::encode(*patient),
        R"({"resourceType":"Patient","extension":[{"url":"u","value":9}],"gender":"male","gendxr":1,"gEnder":2,)"
        R"("gende":3,"_name":{"id":"n"},"_meta":4,"":5,"_":6,")" +
            longName + R"(":7,"deceased":true,"deceasedFoo":8})");
}

TEST(JSONDecoder, TwinWithoutValueSatisfiesARequiredPrimitive) {
    JSONDecoder decoder;
    // status is required, but its twin _status is present with an extension that says why the
    // value is missing, so no missingElement error is raised.
    auto appointment = decoder.decode<R4::Appointment>(
        R"({"resourceType":"Appointment","_status":{"extension":[{"url":"http://hl7.org/fhir/StructureDefinition/data-absent-reason","valueCode":"unknown"}]},
            "participant":[{"status":"accepted"}]})");
    EXPECT_FALSE(appointment->status.value);
    // What the twin carries is held in element, beside the empty value.
    EXPECT_EQ(appointment->status.element->extension[0].value.code()->value, "unknown");
}

TEST(JSONDecoder, ChoiceTypesPickTheirTypeFromTheMemberName) {
    JSONDecoder decoder;
    auto request = decoder.decode<R4::ServiceRequest>(
        R"({"resourceType":"ServiceRequest","status":"on-hold","intent":"original-order","subject":{"reference":"Patient/p1"},
            "occurrencePeriod":{"start":"2024-06-01"},"requester":{"reference":"Practitioner/pr7"}})");
    // The suffix of occurrencePeriod selects the type. Asking for another type, as the next line
    // does, gives null and no conversion.
    EXPECT_EQ(request->occurrence.type(), ChoiceValue::Type::period);
    EXPECT_FALSE(request->occurrence.dateTime());
    EXPECT_FALSE(request->requester->display.value);

    auto parameters = decoder.decode<R4::Parameters>(
        R"({"resourceType":"Parameters","parameter":[
            {"name":"start","valueDateTime":"2024-05-01T00:00:00-04:00"},
            {"name":"location-reference","valueReference":{"reference":"Location/l3"}},
            {"name":"window","valueRange":{"low":{"value":1}}},
            {"name":"result","resource":{"resourceType":"Slot","schedule":{"reference":"Schedule/s"},"status":"free",
             "start":"2024-05-06T09:00:00Z","end":"2024-05-06T09:30:00Z"}}]})");
    const auto& p = parameters->parameter;
    // The offset -04:00 is what makes this a moment; the same text without a zone would have none.
    EXPECT_TRUE(p[0].value.dateTime()->value->moment());
    EXPECT_EQ(p[1].value.reference()->reference.value, "Location/l3");
    // A value type without a model stays as an unknown member and is written back.
    EXPECT_FALSE(p[2].value.hasValue());
    EXPECT_NE(p[2].unknown.find("valueRange"), nullptr);
    // A resource nested in a parameter gets its class from its own resourceType, as a bundle entry
    // does.
    EXPECT_EQ(p[3].resource->resourceType(), "Slot");
}

TEST(JSONDecoder, BinaryDiffersBetweenSTU3AndR4) {
    JSONDecoder decoder;
    auto stu3 = decoder.decode<STU3::Binary>(
        R"({"resourceType":"Binary","id":"b1","contentType":"application/pdf","content":"JVBERi0xLjQK"})");
    // The value is the text as sent; the decoder does not turn the base64 into bytes.
    EXPECT_EQ(stu3->content.value, "JVBERi0xLjQK");
    auto r4 = decoder.decode<R4::Binary>(
        R"({"resourceType":"Binary","id":"b1","contentType":"application/pdf","data":"JVBERi0xLjQK"})");
    EXPECT_EQ(r4->data.value, "JVBERi0xLjQK");

    // The STU3 shape read as R4 keeps `content` as an unknown member; R4's `data` does not make STU3 content.
    auto stu3AsR4 = decoder.decode<R4::Binary>(
        R"({"resourceType":"Binary","contentType":"text/plain","content":"aGk="})");
    EXPECT_FALSE(stu3AsR4->data.value);
    // find() returns a pointer to the member's raw JSON, so the quotes are part of the expected
    // text.
    EXPECT_EQ(*stu3AsR4->unknown.find("content"), "\"aGk=\"");
    try {
        // content is required in STU3, so data is kept from standing in for it and the error names
        // the absent element.
        decoder.decode<STU3::Binary>(R"({"resourceType":"Binary","contentType":"text/plain","data":"aGk="})");
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.path(), "Binary.content");
    }
}

TEST(JSONDecoder, BadInputGivesAnErrorNotACrash) {
    JSONDecoder decoder;
    auto expectError = [&](const std::string& json, Error::Kind kind) {
        try {
            decoder.decode<R4::Bundle>(json);
            // The text is cut to 80 characters because some inputs here are hundreds of kilobytes
            // long.
            ADD_FAILURE() << "decoded " << json.substr(0, 80);
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), kind) << error.what();
        }
    };
    // Truncated anywhere.
    std::string bundle = fixture("searchset-mixed.json");
    // Starts with empty text and cuts at every 13th byte. At least two bytes are dropped, so a
    // prefix that lacks just a final newline, and is still complete JSON, is not tried. Writing
    // length + 1 also avoids the unsigned wrap that size() - 1 would have on empty text.
    for (size_t length = 0; length + 1 < bundle.size(); length += 13) {
        try {
            // Any kind of Error will do, since it depends on where the cut falls; an exception of
            // another type would escape and fail the test.
            decoder.decode<R4::Bundle>(bundle.substr(0, length));
            ADD_FAILURE() << "decoded a prefix of " << length << " bytes";
        } catch (const Error&) {
        }
    }
    // Deep nesting in modelled and unknown elements.
    std::string deepExtension = R"({"resourceType":"Bundle","type":"searchset","extension":[)";
    // Each round opens an object and an array, and the second loop closes both, so the text is
    // valid JSON and its depth is the sole reason to refuse it.
    for (int i = 0; i < 200; ++i)
        deepExtension += R"({"url":"u","extension":[)";
    for (int i = 0; i < 200; ++i)
        deepExtension += "]}";
    deepExtension += "]}";
    expectError(deepExtension, Error::Kind::limitExceeded);
    // The same limit has to hold for members without a model, whose nested content is read by
    // other means than the model's fields.
    std::string deepUnknown = R"({"resourceType":"Bundle","type":"searchset","x":)" + std::string(5000, '[') +
                              std::string(5000, ']') + "}";
    expectError(deepUnknown, Error::Kind::limitExceeded);
    // A huge array.
    std::string huge = R"({"resourceType":"Bundle","type":"searchset","entry":[{})";
    // With the first {} this makes 100001 entries, one past the 100,000-item cap that the memory
    // budget tests stay just under.
    for (size_t i = 0; i < 100000; ++i)
        huge += ",{}";
    huge += "]}";
    expectError(huge, Error::Kind::limitExceeded);
}
