/*
 * Checks the sandbox's FHIR R4 peer over HTTPS: reads, searches, paging and appointment updates.
 * The fixture starts a server on a fresh data folder for each test, so the literal ids, names and
 * totals below depend on the seed data. Searches are judged through the returned bundle, where the
 * search mode keeps matches apart from resources that _include pulled in. The rejected updates
 * start from a stored appointment and spoil one thing at a time, so a failure points at its cause.
 */
#include "SandboxClient.h"

using json = nlohmann::ordered_json;

namespace {

// Ids come back in bundle order, so callers can compare them with an exact list. The default mode
// leaves out included resources, even those of the requested type.
std::vector<std::string> ids(const json& bundle, const std::string& type, const std::string& mode = "match") {
    std::vector<std::string> found;
    // A bundle without an entry array counts as an empty result.
    for (const auto& entry : bundle.value("entry", json::array()))
        if (entry["resource"]["resourceType"] == type && entry.value("/search/mode"_json_pointer, "") == mode)
            found.push_back(entry["resource"]["id"]);
    return found;
}

} // namespace

TEST_F(SandboxTest, R4ReadsAndSearchesAsTheAppAsks) {
    auto search = [&](const std::string& path) {
        auto reply = get("r4", path, {"Accept: application/fhir+json"});
        EXPECT_EQ(reply.status, 200) << path << reply.body;
        // Searching backwards from position 0 is a prefix test, so a charset parameter after the
        // media type still passes.
        EXPECT_EQ(reply.header("content-type").rfind("application/fhir+json", 0), 0u);
        return reply.json();
    };
    EXPECT_EQ(search("Patient/")["total"], 4);
    EXPECT_EQ(search("Patient/pat-1003")["name"][0]["family"], "Ramirez");
    EXPECT_EQ(get("r4", "Patient/nobody").status, 404);
    EXPECT_EQ(search("Practitioner/pr-12")["gender"], "male");

    // Names match by substring without case; empty lists add empty parameters, which are ignored.
    EXPECT_EQ(ids(search("Practitioner?given:contains=ANN&gender=&communication="), "Practitioner"),
              (std::vector<std::string>{"pr-01", "pr-19"}));
    // The empty name filter drops out here, leaving gender and language to decide; reading each
    // hit back then checks both.
    auto spanish = ids(search("Practitioner?given:contains=&gender=male&communication=es"), "Practitioner");
    for (const auto& id : spanish) {
        auto practitioner = search("Practitioner/" + id);
        EXPECT_EQ(practitioner["gender"], "male") << id;
        // The quotes are part of the search text, so the code must appear as a whole string and
        // not inside a longer word.
        EXPECT_NE(practitioner["communication"].dump().find("\"es\""), std::string::npos) << id;
    }
    // Without this an empty result would pass, as the loop above would check nothing.
    EXPECT_FALSE(spanish.empty());

    // The last parameter filters roles by a field of the practitioner they refer to.
    auto roles = search(
        "PractitionerRole?specialty=207RC0000X&newpatients=newpt&_include=PractitionerRole:practitioner"
        "&practitioner:Practitioner.name:contains=a");
    EXPECT_FALSE(ids(roles, "PractitionerRole").empty());
    // Equal counts mean as many included practitioners as matched roles: none missing, none extra.
    EXPECT_EQ(ids(roles, "PractitionerRole").size(), ids(roles, "Practitioner", "include").size());
    EXPECT_EQ(ids(search("PractitionerRole?practitioner=pr-01"), "PractitionerRole"),
              std::vector<std::string>{"role-01"});
    // Parameters combine with "and": the practitioner alone is not enough when the new-patient
    // condition fails.
    EXPECT_TRUE(
        ids(search("PractitionerRole?practitioner=pr-04&newpatients=newpt"), "PractitionerRole").empty());

    auto teams = search("CareTeam?participant=pat-1001&_include=*");
    EXPECT_EQ(ids(teams, "CareTeam"), std::vector<std::string>{"ct-1001"});
    EXPECT_EQ(ids(teams, "Practitioner", "include").size(), 3u);
    EXPECT_EQ(ids(teams, "Patient", "include"), std::vector<std::string>{"pat-1001"});
    EXPECT_EQ(ids(search("ServiceRequest?patient=pat-1001"), "ServiceRequest"),
              (std::vector<std::string>{"sr-01", "sr-02"}));
    EXPECT_EQ(get("r4", "CareTeam").status, 400);
}

TEST_F(SandboxTest, SearchsetsPageWithTotalAndLinks) {
    // With 40 practitioners and pages of 15, the offsets are 0, 15 and 30, so the last page holds
    // 10. The total counts the matches, not the entries on the page.
    auto first = get("r4", "Practitioner?_count=15").json();
    EXPECT_EQ(first["type"], "searchset");
    EXPECT_EQ(first["total"], 40);
    EXPECT_EQ(first["entry"].size(), 15u);
    std::string next;
    for (const auto& link : first["link"])
        if (link["relation"] == "next")
            next = link["url"];
    ASSERT_FALSE(next.empty());
    // The link is a complete URL, so it goes to call() directly instead of through get(). Nine is
    // the length of "_count=15"; putting the offset behind it jumps to the last page.
    auto last = call("GET", next.replace(next.find("_count=15"), 9, "_count=15&_offset=30"),
                     sandbox->certificateAuthorityFile());
    EXPECT_EQ(last.json()["entry"].size(), 10u);
    EXPECT_EQ(get("r4", "Practitioner?_count=many").status, 400);
}

TEST_F(SandboxTest, AppointmentUpdateRejectsBadBodies) {
    const std::vector<std::string> headers = {"Content-Type: application/json"};
    json stored = get("r4", "Appointment/apt-0006").json();
    // The cases below build on a booked appointment, so the test stops here if the seed differs.
    ASSERT_EQ(stored["status"], "booked");
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    json otherId = stored;
    otherId["id"] = "apt-0001";
    json badStatus = stored;
    badStatus["status"] = "gone";
    const Case cases[] = {{"not JSON", "{", 400},
                          {"another resource", R"({"resourceType":"Patient","id":"apt-0006"})", 400},
                          {"another id", otherId.dump(), 400},
                          {"unknown status", badStatus.dump(), 400}};
    for (const auto& item : cases) {
        auto reply = put("r4", "Appointment/apt-0006", item.body, headers);
        EXPECT_EQ(reply.status, item.status) << item.what;
        EXPECT_EQ(reply.json()["resourceType"], "OperationOutcome") << item.what;
    }
    // Without an id the body cannot contradict the path, so the unknown appointment itself has to
    // cause the 404.
    json anonymous = stored;
    anonymous.erase("id");
    EXPECT_EQ(put("r4", "Appointment/apt-none", anonymous.dump(), headers).status, 404);
    // Members the body leaves out are kept; the status is read without regard to case.
    json trimmed = stored;
    trimmed.erase("serviceType");
    trimmed.erase("start");
    trimmed["status"] = "Cancelled";
    auto updated = put("r4", "Appointment/apt-0006", trimmed.dump(), headers);
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(updated.json()["status"], "cancelled");
    EXPECT_EQ(updated.json()["serviceType"], stored["serviceType"]);
    EXPECT_EQ(updated.json()["start"], stored["start"]);
}
