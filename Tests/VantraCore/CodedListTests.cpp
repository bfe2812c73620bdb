/*
 * Checks loadJSONList, which finds a JSON file by its name without the extension and decodes it
 * into a list of coded models. The first test reads the shipped lists; the later loading tests
 * first create a ListBundle, a map from list name to file text, and loads made while it is in
 * scope read from it. Together they separate a missing file, which gives an empty list, from bad
 * or unreadable contents, which throw. The speciality tests add the optional nested reasons and
 * the way they are written back.
 */
#include "AppTestSupport/CoreTestSupport.h"

#include "VantraCore/Models/CodedList/VTAppointmentTypeModel.h"
#include "VantraCore/Models/CodedList/VTJSONList.h"
#include "VantraCore/Models/CodedList/VTLanguageModel.h"
#include "VantraCore/Models/CodedList/VTLocationTypeModel.h"
#include "VantraCore/Models/CodedList/VTReasonForCancelModel.h"
#include "VantraCore/Models/Speciality/VTSpecialityModel.h"

#include "Foundation/DecodingError.h"
#include "Foundation/Error.h"
#include "Foundation/JSONEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace VantraCore;

namespace {

using Files = std::map<std::string, std::string>;
using ListBundle = CoreTestSupport::ScopedListBundle;

} // namespace

TEST(JSONList, ShippedListsDecode) {
    const auto types = loadJSONList<VTAppointmentTypeModel>(VTJSONListFile::appointmentTypeList);
    // Stops on a wrong count, since both elements are indexed next.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].code, "95014");
    EXPECT_EQ(types[1].code, "95015");
    EXPECT_FALSE(loadJSONList<VTReasonForCancelModel>(VTJSONListFile::reasonsForCancel).empty());
    EXPECT_FALSE(loadJSONList<VTLocationTypeModel>(VTJSONListFile::locationTypes).empty());
    const auto languages = loadJSONList<VTLanguageModel>(VTJSONListFile::languages);
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages[0].code, "en");
    // The specialities are the outer entries of the reasons-for-visit list, with the reasons
    // nested inside them.
    const auto specialities = loadJSONList<VTSpecialityModel>(VTJSONListFile::reasonsForVisit);
    std::set<std::string> codes;
    for (const auto& speciality : specialities) {
        codes.insert(speciality.code);
        // The reasons are optional in the model, but a shipped speciality must have at least one.
        // The code is printed to show which entry fails.
        EXPECT_TRUE(speciality.reasonsForVisit && !speciality.reasonsForVisit->empty()) << speciality.code;
    }
    // Looks the codes up in a set, so their position in the list may change.
    EXPECT_TRUE(codes.count("207RA0001X") && codes.count("103TM1800X") && codes.count("207Q00000X"));
}

TEST(JSONList, ReadsTheFileAsItIs) {
    ListBundle bundle(
        Files{{"Languages", R"json([{"code":"en","display":"English","system":"urn:ietf:bcp:47"},
                                         {"code":"fr","display":"French"},{"code":"en","display":"English (again)"}])json"},
              {"LocationTypes", "[]"}});
    const auto languages = loadJSONList<VTLanguageModel>("Languages");
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[1].display, "French");
    // The code "en" occurs twice and both entries stay, in file order: the loader neither merges
    // nor sorts.
    EXPECT_EQ(languages[2].display, "English (again)");
    EXPECT_TRUE(loadJSONList<VTLocationTypeModel>("LocationTypes").empty());
    EXPECT_TRUE(loadJSONList<VTReasonForCancelModel>("ReasonsForCancel").empty()); // missing: no error
}

// One bad entry fails the whole load. In the first row a valid "en" precedes the faulty "fr", and
// still no partial list comes back.
TEST(JSONList, BadContentsFailWholly) {
    const struct {
        const char* text;
        // Text the error message has to contain. For a field that is missing, null or of the wrong
        // type it is the field's name, so that the message points to the cause.
        const char* mentions;
    } rows[] = {
        {R"json([{"code":"en","display":"English"},{"code":"fr"}])json", "display"},
        {R"json([{"code":7,"display":"Seven"}])json", "code"},
        {R"json([{"code":"en","display":null}])json", "display"},
        {R"json({"code":"en","display":"English"})json", ""},
        {R"json([{"code":"en",)json", ""},
        {R"json(["en"])json", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ListBundle bundle(Files{{"Languages", row.text}});
        try {
            loadJSONList<VTLanguageModel>("Languages");
            // Reached only when the load returns normally. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const Foundation::DecodingError& error) {
            EXPECT_NE(std::string(error.what()).find(row.mentions), std::string::npos) << error.what();
        }
    }
}

TEST(JSONList, UnreadableFileIsAnError) {
    ListBundle bundle(Files{});
    // A directory takes the place of the file, so the name exists but cannot be read as one.
    // Unlike a missing file, this must not pass for an empty list.
    std::filesystem::create_directories(bundle.bundle.path() / "Languages.json");
    EXPECT_THROW(loadJSONList<VTLanguageModel>("Languages"), Foundation::Error);
}

TEST(SpecialityModel, DecodesReasonsAndTitles) {
    ListBundle bundle(Files{{"ReasonsForVisit", R"json([
        {"code":"207RC0000X","display":"cardiology","reasonsForVisit":[{"code":"29857009","display":"Chest pain","rank":1}],"extra":true},
        {"code":"207Q00000X","display":"FAMILY MEDICINE"},
        {"code":"207Y00000X","display":"ENT","reasonsForVisit":null},
        {"code":"208000000X","display":"Pediatrics","reasonsForVisit":[]}])json"}});
    // The four entries differ in their reasons: filled, absent, null and empty. The extra member
    // in the first one does not stop decoding.
    const auto specialities = loadJSONList<VTSpecialityModel>("ReasonsForVisit");
    ASSERT_EQ(specialities.size(), 4u);
    // The title capitalises each word and lowers the rest, whatever the case in the file: "FAMILY
    // MEDICINE" becomes "Family Medicine", and "ENT" becomes "Ent".
    EXPECT_EQ(specialities[0].title(), "Cardiology");
    ASSERT_TRUE(specialities[0].reasonsForVisit);
    EXPECT_EQ((*specialities[0].reasonsForVisit)[0].display, "Chest pain");
    EXPECT_EQ(specialities[1].title(), "Family Medicine");
    EXPECT_FALSE(specialities[1].reasonsForVisit);
    EXPECT_EQ(specialities[2].title(), "Ent");
    EXPECT_FALSE(specialities[2].reasonsForVisit);
    // An empty array stays present but empty, while an absent or null member leaves the optional
    // unset.
    ASSERT_TRUE(specialities[3].reasonsForVisit);
    EXPECT_TRUE(specialities[3].reasonsForVisit->empty());

    // Created while the first bundle is still in scope; the next load reads this one. Its only
    // reason lacks a code, and that nested fault fails the whole list.
    ListBundle broken(Files{
        {"ReasonsForVisit",
         R"json([{"code":"207RC0000X","display":"Cardiology","reasonsForVisit":[{"display":"Chest pain"}]}])json"}});
    EXPECT_THROW(loadJSONList<VTSpecialityModel>("ReasonsForVisit"), Foundation::DecodingError);
}

TEST(SpecialityModel, WritesReasonsOnlyWhenPresent) {
    const Foundation::JSONEncoder encoder;
    // Compares the complete object, so a reasonsForVisit key written as null would fail too.
    EXPECT_EQ(encoder.encodeToValue(VTSpecialityModel("207Q00000X", "Family Medicine")).toJSON(),
              (nlohmann::json{{"code", "207Q00000X"}, {"display", "Family Medicine"}}));
    const VTSpecialityModel withReasons("207Q00000X", "Family Medicine",
                                        std::vector<VTReasonForVisitModel>{{"49727002", "Cough"}});
    EXPECT_EQ(encoder.encodeToValue(withReasons).toJSON()["reasonsForVisit"][0]["code"], "49727002");
}
