/*
 * Checks how managed object models are read from JSON: the bundled model's content, the refusal of
 * malformed text, the reporting of absent or broken files, and the version hash. Text cases go
 * straight to fromJSON, while file cases use a temporary folder and go through contentsOf, which
 * returns null and logs, or read, which throws. A container is also built on a model name that
 * resolves to nothing, to see where that failure surfaces.
 */
#include "TestModel.h"

#include "CoreData/Error.h"
#include "CoreData/NSPersistentContainer.h"

#include "Foundation/Testing/LogCapture.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace CoreData;
using CoreDataTesting::vantraModel;

TEST(NSManagedObjectModelTests, BundledModelHasTheThirteenEntities) {
    const auto model = vantraModel();
    ASSERT_EQ(model->entities().size(), 13u);
    // The count above catches an added entity, and these thirteen distinct names catch a missing
    // or renamed one. EXPECT lets the loop go on after a miss, so one run names each absent
    // entity.
    for (const char* name : {"VTAppointmentModel", "VTAppointmentSlotModel", "VTPractitionerModel",
                             "VTPractitionerRoleModel", "VTAffiliationModel", "VTLocationReferenceModel",
                             "VTLocationModel", "VTAddressModel", "VTHoursOfOperationModel",
                             "VTPositionModel", "VTServiceRequestModel", "VTCodableConcept", "VTCoding"})
        EXPECT_NE(model->entity(name), nullptr) << name;

    const auto appointment = model->entity("VTAppointmentModel");
    EXPECT_EQ(appointment->attribute("startDate")->attributeType, NSAttributeType::dateAttributeType);
    EXPECT_EQ(appointment->attribute("resource")->attributeType, NSAttributeType::dictionaryAttributeType);
    EXPECT_TRUE(appointment->relationship("appointmentSlots")->isToMany);
    EXPECT_EQ(model->entity("VTPositionModel")->attribute("latitude")->attributeType,
              NSAttributeType::decimalAttributeType);
    EXPECT_EQ(model->entity("VTPractitionerModel")->attribute("practiceStartYear")->attributeType,
              NSAttributeType::integer64AttributeType);
    const auto* allDay = model->entity("VTHoursOfOperationModel")->attribute("allDay");
    // A required Boolean needs a default, as the "needs a default" case below shows, so both are
    // checked together.
    EXPECT_FALSE(allDay->isOptional);
    EXPECT_EQ(std::get<bool>(allDay->defaultValue), false);
    // Two relationships that are each other's inverse may not both be strong; the last case below
    // is refused for that.
    EXPECT_TRUE(model->entity("VTCoding")->relationship("codableConcept")->isWeak);
}

TEST(NSManagedObjectModelTests, UnreadableModelsAreClearErrors) {
    const std::string entity = R"({"name": "A", "attributes": [{"name": "x", "type": "String"}]})";
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each row pairs a text with a fragment of the error it must cause. The "entitys" row also
    // lacks a proper entity list, yet the misspelt key is what must be reported. In the "do not
    // name each other" row, A.b names B.a as its inverse but B.a names "a" instead of "b"; the
    // last row corrects that, and is then refused because neither side is weak.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"formatVersion": 2, "entities": []})", "formatVersion"},
        {R"({"formatVersion": 1, "entities": []})", "non-empty list"},
        {R"({"formatVersion": 1, "entitys": []})", "unknown key \"entitys\""},
        {R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "x", "type": "Text"}]}]})",
         "unknown type \"Text\""},
        {R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "x", "type": "String"},
             {"name": "x", "type": "Date"}]}]})",
         "declares \"x\" twice"},
        {R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "b", "type": "Boolean",
             "optional": false}]}]})",
         "needs a default"},
        {R"({"formatVersion": 1, "entities": [{"name": "A", "relationships": [{"name": "b", "destination": "B"}]}]})",
         "unknown entity \"B\""},
        {R"({"formatVersion": 1, "entities": [
             {"name": "A", "relationships": [{"name": "b", "destination": "B", "inverse": "a"}]},
             {"name": "B", "relationships": [{"name": "a", "destination": "A", "inverse": "a"}]}]})",
         "do not name each other"},
        {R"({"formatVersion": 1, "entities": [
             {"name": "A", "relationships": [{"name": "b", "destination": "B", "inverse": "a"}]},
             {"name": "B", "relationships": [{"name": "a", "destination": "A", "inverse": "b"}]}]})",
         "both strong"},
    };
    for (const auto& test : cases) {
        try {
            NSManagedObjectModel::fromJSON(test.text, "Test.momd");
            // Reached only when fromJSON did not throw. The failure is recorded without leaving
            // the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << test.text;
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), Error::Code::fileReadCorruptFile);
            // The code is the same for each row, so this fragment is what shows that the text was
            // refused for the intended reason.
            EXPECT_NE(std::string(error.what()).find(test.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Test.momd"), std::string::npos);
        }
    }
    // The counterpart to the refusals: the same envelope around a well-formed entity is accepted,
    // so the reader does not simply reject everything.
    EXPECT_NO_THROW(
        NSManagedObjectModel::fromJSON(R"({"formatVersion": 1, "entities": [)" + entity + "]}", "ok"));
}

TEST(NSManagedObjectModelTests, MissingOrCorruptModelFileGivesNilWithTheReasonLogged) {
    TestSupport::TemporaryDirectory folder;
    // A model here is a folder with a model.json inside. The text written stops after a comma, so
    // the file exists but is not complete JSON.
    const auto corrupt = folder.path() / "Broken.momd";
    std::filesystem::create_directory(corrupt);
    std::ofstream(corrupt / "model.json") << "{\"formatVersion\": 1,";

    // Capture has to begin before the two calls. Their messages are then expected in call order:
    // index 0 for the broken model, index 1 for the absent one.
    Foundation::LogCapture log;
    EXPECT_EQ(NSManagedObjectModel::contentsOf(Foundation::URL::fileURLWithPath(corrupt.string())), nullptr);
    EXPECT_EQ(NSManagedObjectModel::contentsOf(
                  Foundation::URL::fileURLWithPath((folder.path() / "None.momd").string())),
              nullptr);
    const auto messages = log.messages();
    // ASSERT rather than EXPECT, since the lines below index into the list.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Broken.momd/model.json cannot be read"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("no model file"), std::string::npos) << messages[1];

    // The throwing route gives an absent model its own code, distinct from the corrupt-file code
    // expected for malformed text.
    try {
        NSManagedObjectModel::read(folder.path() / "None.momd");
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), Error::Code::fileReadNoSuchFile);
    }
}

// Constructing the container succeeds with an empty model; the error arrives only through the
// loadPersistentStores callback, and no store is added.
TEST(NSManagedObjectModelTests, ContainerWithoutAModelReportsItWhenLoading) {
    Foundation::LogCapture log;
    NSPersistentContainer container("NoSuchModel");
    EXPECT_TRUE(container.managedObjectModel()->entities().empty());
    std::optional<Error> failure;
    container.loadPersistentStores([&](const auto&, const std::optional<Error>& error) { failure = error; });
    // Passes only if the callback has already run when loadPersistentStores returns, and stops the
    // test before an empty `failure` is dereferenced.
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->localizedDescription().find("no model named NoSuchModel"), std::string::npos);
    EXPECT_TRUE(container.persistentStoreCoordinator()->persistentStores().empty());
}

// Models a and b differ only in the type of "x", String against Date, and must hash apart. The
// third repeats a's content under another name and with a different line layout, so neither of
// those may affect the hash.
TEST(NSManagedObjectModelTests, VersionHashFollowsTheEntities) {
    const auto a = NSManagedObjectModel::fromJSON(
        R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "x", "type": "String"}]}]})",
        "a");
    const auto b = NSManagedObjectModel::fromJSON(
        R"({"formatVersion": 1, "entities": [{"name": "A", "attributes": [{"name": "x", "type": "Date"}]}]})",
        "b");
    EXPECT_NE(a->versionHash(), b->versionHash());
    EXPECT_EQ(a->versionHash(), NSManagedObjectModel::fromJSON(
                                    R"({"formatVersion": 1, "entities": [{"name": "A",
                                        "attributes": [{"name": "x", "type": "String"}]}]})",
                                    "c")
                                    ->versionHash());
}
