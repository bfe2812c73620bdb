// Decoded documents keep their texts, arrays and parts in one store per document. Values copied or
// moved out of a document, changed by the app, or built by code must behave as plain values: ASan
// reports any read of a store that is already gone.

#include "Fixtures.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"
#include "FHIR/R4/Patient.h"
#include "FHIR/R4/PractitionerRole.h"
#include "FHIR/Reclaimer.h"
#include "FHIR/Store.h"
#include "FHIR/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace FHIR;

namespace {

std::shared_ptr<R4::Bundle> decodeSearchset() {
    return JSONDecoder().decode<R4::Bundle>(fixture("searchset-mixed.json"));
}

std::shared_ptr<R4::PractitionerRole> firstRole(const R4::Bundle& bundle) {
    auto roles = bundle.resources<R4::PractitionerRole>();
    return roles.empty() ? nullptr : roles.front();
}

const std::string longURL = "http://example.org/fhir/StructureDefinition/practitionerrole-accepting-status";

} // namespace

TEST(DocumentStore, TextsKeepTheirBytesWhateverTheirLength) {
    // Inline up to 14 bytes, in a block from 15 on; embedded NULs count as bytes.
    for (const std::string& text : {std::string(), std::string("a"), std::string(14, 'x'),
                                    std::string(15, 'y'), std::string("a\0b", 3), std::string(100000, 'z')}) {
        Text built(text);
        EXPECT_EQ(built.size(), text.size());
        EXPECT_EQ(built, text);
        EXPECT_EQ(built.c_str()[text.size()], '\0');
        Text copy = built;
        Text moved = std::move(built);
        EXPECT_TRUE(built.empty());
        EXPECT_EQ(copy, moved);
        EXPECT_EQ(std::string(moved), text);
        copy = copy; // self-assignment keeps the value
        EXPECT_EQ(copy, text);
    }
    Text code = "work";
    EXPECT_EQ("use=" + code, "use=work");
    EXPECT_EQ(code + "/" + Text(longURL), "work/" + longURL);
    EXPECT_LT(Text("abc"), Text("abd"));
    EXPECT_EQ(Text(longURL).substr(0, 4), "http");
}

TEST(DocumentStore, CopiesAndMovesOutliveTheirDocument) {
    auto bundle = decodeSearchset();
    auto role = firstRole(*bundle);
    ASSERT_TRUE(role);
    ASSERT_EQ(role->extension.size(), 2u);

    // A copy of a value, a moved-out array and a moved-out text, each taken from the document.
    Extension copied = role->extension[0];
    auto movedCodings = std::move(role->extension[1].value.storage());
    Text movedURL = std::move(role->extension[0].url);
    auto keptTelecom = role->telecom; // a copy of a whole array
    const R4::PractitionerRole wholeCopy = *role;

    role.reset();
    bundle.reset();

    EXPECT_EQ(wholeCopy.specialty[0].coding[0].display.value, "Cardiovascular Disease");
    EXPECT_EQ(wholeCopy.extension[1].url,
              "http://example.org/fhir/StructureDefinition/practitionerrole-hospitals-affiliations");

    EXPECT_EQ(copied.url, longURL);
    ASSERT_TRUE(copied.value.codeableConcept());
    EXPECT_EQ(copied.value.codeableConcept()->text.value, "accepting");
    EXPECT_EQ(movedURL, longURL);
    const auto* boxed = std::get_if<Indirect<CodeableConcept>>(&movedCodings);
    ASSERT_TRUE(boxed && *boxed);
    ASSERT_EQ((*boxed)->coding.size(), 2u);
    EXPECT_EQ((*boxed)->coding[1].display.value, "Saint Mary");
    ASSERT_EQ(keptTelecom.size(), 1u);
    EXPECT_EQ(keptTelecom[0].value.value, "555-0142");
}

TEST(DocumentStore, EntryResourcesOutliveTheirBundle) {
    auto bundle = decodeSearchset();
    auto role = firstRole(*bundle);
    bundle.reset();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->practitioner->display.value, "Anna Berg");
    EXPECT_NE(JSONEncoder::encode(*role).find("\"daysOfWeek\":[\"mon\",\"wed\",\"fri\"]"), std::string::npos);
}

TEST(DocumentStore, TheAppMayChangeADecodedResource) {
    auto bundle = decodeSearchset();
    auto role = firstRole(*bundle);
    ASSERT_TRUE(role);
    // Replace a text, grow arrays past what was decoded, drop and set optional parts.
    role->extension[0].url = longURL + "-changed";
    role->practitioner->display = std::string(40, 'n');
    for (int i = 0; i < 20; ++i) {
        ContactPoint added;
        added.value = "555-01" + std::to_string(i);
        role->telecom.push_back(std::move(added));
    }
    role->availableTime[0].daysOfWeek.insert(role->availableTime[0].daysOfWeek.begin(), String("sun"));
    role->organization = std::nullopt;
    role->specialty[0].coding[0] = Coding();
    role->specialty[0].coding[0].code = "a-code-longer-than-inline";
    role->unknown.set("vendorRank", "{\"score\":1}");
    bundle.reset();

    const std::string json = JSONEncoder::encode(*role);
    EXPECT_NE(json.find("-changed"), std::string::npos);
    EXPECT_NE(json.find(std::string(40, 'n')), std::string::npos);
    EXPECT_NE(json.find("555-0119"), std::string::npos);
    EXPECT_NE(json.find("\"daysOfWeek\":[\"sun\",\"mon\""), std::string::npos);
    EXPECT_EQ(json.find("general hospital group"), std::string::npos);
    EXPECT_NE(json.find("\"code\":\"a-code-longer-than-inline\""), std::string::npos);
    EXPECT_NE(json.find("\"vendorRank\":{\"score\":1}"), std::string::npos);
    EXPECT_EQ(role->telecom.size(), 21u);
}

TEST(DocumentStore, ValuesBuiltByCodeNeedNoDocument) {
    R4::Patient patient;
    HumanName name;
    name.family = "Carter-Livingstone-Montgomery";
    name.given = {String("Emily"), String("Alexandra-Josephine")};
    patient.name.push_back(name);
    patient.name.push_back(std::move(name));
    patient.id = "patient-with-a-long-identifier";
    R4::Patient copy = patient;
    patient.name.clear();
    EXPECT_EQ(copy.name.size(), 2u);
    EXPECT_EQ(copy.name[1].given[1].value, "Alexandra-Josephine");
    auto decoded = JSONDecoder().decode<R4::Patient>(JSONEncoder::encode(copy));
    EXPECT_EQ(decoded->name[0].family.value, "Carter-Livingstone-Montgomery");
    EXPECT_EQ(decoded->id.value, "patient-with-a-long-identifier");
}

TEST(DocumentStore, ResourcesMayBeDroppedOnOtherThreads) {
    // A bundle decoded on one thread, its resources let go on others at the same time, repeatedly:
    // the store goes exactly once, after the last of them (ASan and LSan check both ways).
    const std::string json = fixture("searchset-mixed.json");
    for (int round = 0; round < 50; ++round) {
        std::shared_ptr<R4::Bundle> bundle;
        std::thread([&] { bundle = JSONDecoder().decode<R4::Bundle>(json); }).join();
        std::vector<std::shared_ptr<Resource>> resources;
        for (const auto& entry : bundle->entry)
            resources.push_back(entry.resource);
        Text url = std::move(*bundle->link[0].url.value);
        bundle.reset();
        std::vector<std::thread> threads;
        for (auto& resource : resources)
            threads.emplace_back([kept = std::move(resource)]() mutable { kept.reset(); });
        EXPECT_NE(url.find("_include"), Text::npos);
        for (auto& thread : threads)
            thread.join();
    }
}

TEST(DocumentStore, AFailedDecodeLeavesNothingBehind) {
    // The partly built resource is let go while its store is still being filled (LSan checks).
    std::string json = fixture("searchset-mixed.json");
    json.resize(json.size() - 40);
    EXPECT_THROW(JSONDecoder().decode<R4::Bundle>(json), Error);
    EXPECT_FALSE(Store::isFilling());
}

TEST(DocumentStore, AStoreFilledInsideAnotherKeepsItsCount) {
    // A block of the outer store given back while an inner one fills must not end the outer store.
    Store::Filling outer(1000);
    void* kept = Store::allocate(24);
    void* given = Store::allocate(24);
    {
        Store::Filling inner(1000);
        Store::deallocate(given);
        Indirect<Text> innerPart = Text(std::string(40, 'i'));
    }
    Store::deallocate(kept);
}

TEST(DocumentStore, LargeResultsAreFreedLaterAndKeepWhatIsHeldElsewhere) {
    // A result just large enough to be handed to the reclaiming thread, and one just too small.
    const auto searchset = nlohmann::json::parse(fixture("searchset-mixed.json"));
    for (const std::size_t entries : {Reclaimer::largeArray, Reclaimer::largeArray - 1}) {
        nlohmann::json body = {
            {"resourceType", "Bundle"}, {"type", "searchset"}, {"entry", nlohmann::json::array()}};
        while (body["entry"].size() < entries)
            body["entry"].push_back(searchset["entry"][body["entry"].size() % searchset["entry"].size()]);
        auto bundle = JSONDecoder().decode<R4::Bundle>(body.dump());
        ASSERT_EQ(bundle->entry.size(), entries);
        const auto held = firstRole(*bundle);
        ASSERT_TRUE(held);
        const std::weak_ptr<Resource> dropped = bundle->entry.back().resource;
        const std::string heldText = JSONEncoder::encode(*held);

        bundle.reset();
        Reclaimer::drain();
        EXPECT_TRUE(dropped.expired()) << entries;
        // The held resource outlives the rest of its document, on this thread or the other.
        EXPECT_EQ(JSONEncoder::encode(*held), heldText) << entries;
    }
}
