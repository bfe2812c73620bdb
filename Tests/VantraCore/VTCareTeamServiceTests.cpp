// The care-team service end to end against a local HAPI-style server: the care-team search,
// then each member's role search, one after another in the search's order.

#include "ServiceTestSupport.h"

#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamService.h"

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

class CareTeamServiceTest : public ServiceTest {
protected:
    // Goes through the HAPI manager, the one whose role searches work; the EHR has a test of its
    // own below.
    VTCareTeamService service{network, hapi};

    // The care-team fixture without the given practitioners.
    static json careTeamWithout(const std::vector<std::string>& practitionerIDs) {
        json bundle = fixture("careTeamSearchset.json");
        auto& entries = bundle["entry"];
        // There is no step in the loop header, because erase already returns the entry after the
        // removed one. Advancing once more would skip an entry.
        for (auto entry = entries.begin(); entry != entries.end();) {
            const auto& resource = (*entry)["resource"];
            // Only practitioner entries can be dropped. The care team itself and other resources
            // stay, so the bundle remains an answer that still refers to its members.
            const bool drop = resource["resourceType"] == "Practitioner" &&
                              std::find(practitionerIDs.begin(), practitionerIDs.end(), resource["id"]) !=
                                  practitionerIDs.end();
            entry = drop ? entries.erase(entry) : entry + 1;
        }
        return bundle;
    }
};

// The roles each practitioner's search answers with. The first has two, which shows that a
// member's roles are gathered and not replaced.
const std::map<std::string, std::vector<json>> threeMembersRoles = {
    {"pr-01", {role("pr-01", "a1"), role("pr-01", "a2")}},
    {"pr-02", {role("pr-02", "b1")}},
    {"pr-03", {role("pr-03", "c1")}},
};

} // namespace

TEST_F(CareTeamServiceTest, MembersGetTheirRolesOneAfterAnotherInSearchOrder) {
    answer("GET", "/fhir/CareTeam", fixture("careTeamSearchset.json"));
    // Has to be in place before the call, because the role searches start as soon as the care-team
    // search is answered.
    RoleSearches roles(server, threeMembersRoles);

    const auto team = onWorker([&] { return service.fetchCareTeamList("pat-1001"); });
    ASSERT_TRUE(team);
    // One text for each member, its id followed by its role ids, so one comparison covers members,
    // order and the roles each was given.
    EXPECT_EQ(membersWithRoles(*team), (std::vector<std::string>{"pr-01: a1 a2", "pr-02: b1", "pr-03: c1"}));
    EXPECT_EQ(roles.askedFor(), (std::vector<std::string>{"pr-01", "pr-02", "pr-03"}));
    // The order alone would not prove it: searches started together could also arrive in sequence.
    // This checks that no two were open at once.
    EXPECT_FALSE(roles.overlapped());

    const auto requests = server.requests();
    EXPECT_EQ(requests.at(0).query, "participant=pat-1001&_include=*");
    // Starts at 1 to pass over the care-team search; the role searches must not carry the
    // newpatients filter.
    for (std::size_t i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].queryValue("newpatients"), std::nullopt);
}

TEST_F(CareTeamServiceTest, EdgeCasesOfTheMembersAndTheirRoleSearches) {
    json withoutId = fixture("careTeamSearchset.json");
    withoutId["entry"][2]["resource"].erase("id"); // pr-02
    json twice = fixture("careTeamSearchset.json");
    twice["entry"].push_back(twice["entry"][1]); // pr-01 again, last
    struct Case {
        const char* name;
        json careTeam;
        std::map<std::string, std::vector<json>> roles;
        std::vector<std::string> members;
        // The ids searched for, kept apart from the members because the two can differ: a member
        // without an id is listed but not searched.
        std::vector<std::string> askedFor;
    };
    // The member list follows the search entry by entry. Neither a missing id nor an empty role
    // search removes a member, and a repeated entry is not merged: pr-01 listed twice costs a
    // second search and appears twice, with its roles both times.
    const Case cases[] = {
        {"no practitioners", careTeamWithout({"pr-01", "pr-02", "pr-03"}), threeMembersRoles, {}, {}},
        {"a member without id is kept and not asked for",
         withoutId,
         threeMembersRoles,
         {"pr-01: a1 a2", "(no id):", "pr-03: c1"},
         {"pr-01", "pr-03"}},
        {"a role search without roles adds nothing",
         fixture("careTeamSearchset.json"),
         {{"pr-01", {role("pr-01", "a1")}}, {"pr-03", {role("pr-03", "c1")}}},
         {"pr-01: a1", "pr-02:", "pr-03: c1"},
         {"pr-01", "pr-02", "pr-03"}},
        {"a member listed twice is asked for twice",
         twice,
         threeMembersRoles,
         {"pr-01: a1 a2", "pr-02: b1", "pr-03: c1", "pr-01: a1 a2"},
         {"pr-01", "pr-02", "pr-03", "pr-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer("GET", "/fhir/CareTeam", c.careTeam);
        // Made anew for each row, so that askedFor starts empty and the row's own roles are
        // served.
        RoleSearches roles(server, c.roles);
        const auto team = onWorker([&] { return service.fetchCareTeamList("pat-1001"); });
        ASSERT_TRUE(team);
        EXPECT_EQ(membersWithRoles(*team), c.members);
        EXPECT_EQ(roles.askedFor(), c.askedFor);
    }
}

TEST_F(CareTeamServiceTest, AFailedRoleSearchFailsTheWholeCallAndStopsThere) {
    answer("GET", "/fhir/CareTeam", fixture("careTeamSearchset.json"));
    // The third argument names the practitioner whose role search fails.
    RoleSearches roles(server, threeMembersRoles, "pr-02");
    // The error of the one role search comes out of the whole call; the roles already found for
    // pr-01 are not handed out as a partial team.
    const auto error = thrownBy<HTTPClient::Error>([&] { return service.fetchCareTeamList("pat-1001"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->responseCode(), 500);
    // pr-03 is missing, so the loop ended at the failure.
    EXPECT_EQ(roles.askedFor(), (std::vector<std::string>{"pr-01", "pr-02"}));
}

TEST_F(CareTeamServiceTest, ThroughTheEHRTheFirstMemberWithAnIdFails) {
    // The same service code on the EHR's manager, which answers the care-team search but has no
    // working role search.
    VTCareTeamService ehr{network, epic};
    answer("GET", "/ehr/api/FHIR/R4/CareTeam", fixture("careTeamSearchset.json"));
    EXPECT_TRUE(thrownBy<HTTPClient::Error>([&] { return ehr.fetchCareTeamList("pat-1001"); }));
    // Only the care-team search was counted, so the role search failed before it reached the
    // server.
    EXPECT_EQ(server.requestCount(), 1u);
    // The EHR is asked by patient, whereas the HAPI server is asked by participant with all
    // includes.
    EXPECT_EQ(server.requests().at(0).query, "patient=pat-1001");

    // Without members nothing is asked, and the EHR's search alone succeeds.
    answer("GET", "/ehr/api/FHIR/R4/CareTeam", careTeamWithout({"pr-01", "pr-02", "pr-03"}));
    const auto empty = onWorker([&] { return ehr.fetchCareTeamList("pat-1001"); });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(CareTeamServiceTest, SearchFaultsAreThrownAndAnotherTypeIsAnEmptyTeam) {
    // Covers the first search only; a fault in a role search is the subject of an earlier test.
    expectServerFaultsThrown("GET", "/fhir/CareTeam", Reading::converted,
                             [&] { service.fetchCareTeamList("pat-1001"); });

    // Requests go out through the real manager, but the converted answer has a type the service
    // does not expect.
    VTCareTeamService retyped{network, std::make_shared<RetypingServiceManager>(hapi)};
    answer("GET", "/fhir/CareTeam", fixture("careTeamSearchset.json"));
    RoleSearches roles(server, threeMembersRoles);
    const auto team = onWorker([&] { return retyped.fetchCareTeamList("pat-1001"); });
    ASSERT_TRUE(team);
    // Unlike the appointment lists, which give nullopt here, the care team comes back present and
    // empty.
    EXPECT_TRUE(team->empty());
    // Without members there is nobody to search roles for, although the answer on the wire listed
    // three.
    EXPECT_TRUE(roles.askedFor().empty());
}
