// The practitioner service end to end against a local HAPI-style server: the single reads and
// searches, and the two-step operations that complete practitioners with their roles one
// request after another.

#include "ServiceTestSupport.h"

#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

using Case = Endpoints::Case;

// Adds two builders to the common fixture: a service that gets chosen answers in another type, and
// a searchset of practitioners made from one fixture.
class PractitionerServiceTest : public ServiceTest {
protected:
    VTPractitionerService service{network, hapi};

    // Only the listed cases are retyped, so a test can spoil one step of a two-step operation and
    // leave the other step's answer as it was.
    VTPractitionerService retyping(std::set<Case> cases) {
        return VTPractitionerService(network,
                                     std::make_shared<RetypingServiceManager>(hapi, std::move(cases)));
    }
    // An empty string in the list removes the id member altogether instead of setting it to "".
    // Such a practitioner shows up as "(no id):" in the expected results.
    static json practitioners(const std::vector<std::string>& ids) {
        std::vector<json> resources;
        for (const auto& id : ids) {
            json practitioner = fixture("practitioner.json");
            if (id.empty())
                practitioner.erase("id");
            else
                practitioner["id"] = id;
            resources.push_back(practitioner);
        }
        return searchset(resources);
    }
};

// Gives no availability. The first two members become given:contains=Anna and gender=female in the
// search.
const VTPractitionerListPayload byName{"Anna", std::vector<std::string>{"female"}, std::nullopt, std::nullopt,
                                       std::nullopt};
// The fourth member is the availability. When it is set, the list operation drops practitioners
// for whom no role was found.
const VTPractitionerListPayload acceptingNew{"Anna", std::nullopt, std::nullopt, "true", std::nullopt};

} // namespace

TEST_F(PractitionerServiceTest, ReadsAndTheSpecialitySearchAreOneRequestEach) {
    answer("GET", "/fhir/Practitioner/pr-01", fixture("practitioner.json"));
    const auto practitioner = onWorker([&] { return service.fetchPractitionerData("pr-01"); });
    ASSERT_TRUE(practitioner);
    EXPECT_EQ(practitioner->id.get(), "pr-01");
    // A plain read does not ask for roles, so the practitioner comes back with none.
    EXPECT_TRUE(practitioner->practitionerRole.get().empty());

    answer("GET", "/fhir/PractitionerRole", fixture("practitionerRoleSearchset.json"));
    // The fourth and fifth members travel as newpatients and specialty, with the specialty first
    // in the query.
    const VTPractitionerListPayload search{std::nullopt, std::nullopt, std::nullopt, "true", "207Q00000X"};
    const auto specialised = onWorker([&] { return service.fetchSpecializedPractitioners(search); });
    ASSERT_TRUE(specialised);
    // The expected order, pr9 before pr7, is not sorted by id. A practitioner without roles and
    // one without an id both stay in the list.
    EXPECT_EQ(membersWithRoles(*specialised),
              (std::vector<std::string>{"pr9:", "pr7: First role", "(no id):"}));
    EXPECT_EQ(server.requests().back().query,
              "specialty=207Q00000X&newpatients=true&_include=PractitionerRole:practitioner");

    // The stub answers by path, so the same searchset serves this call too, although its query
    // differs.
    const auto roles = onWorker([&] { return service.fetchPractitionerRole("pr7", "true"); });
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->size(), 4u); // every role of the answer: the server did the filtering
    EXPECT_EQ(server.requests().back().query, "practitioner=pr7&newpatients=true");
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(PractitionerServiceTest, PractitionerWithRoleReadsThenSearchesRoles) {
    answer("GET", "/fhir/Practitioner/pr-01", fixture("practitioner.json"));
    // The roles the stub hands out, keyed by the practitioner id a search asks for.
    const std::map<std::string, std::vector<json>> roles = {
        {"pr-01", {role("pr-01", "a1"), role("pr-01", "a2")}}};
    struct Row {
        const char* name;
        std::set<Case> retyped; // empty: nothing retyped
        std::optional<std::string> expected;
    };
    // The steps fail differently. Without a practitioner there is no result at all, while without
    // usable roles the practitioner still comes back, written "pr-01:" with nothing after it.
    const Row rows[] = {
        {"both answered", {}, "pr-01: a1 a2"},
        {"the read converts to nothing", {Case::practitioner}, std::nullopt},
        {"the roles convert to nothing", {Case::practitionerRole}, "pr-01:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so askedFor() lists that row's searches alone.
        RoleSearches searches(server, roles);
        auto subject = row.retyped.empty() ? VTPractitionerService(network, hapi) : retyping(row.retyped);
        const auto practitioner =
            onWorker([&] { return subject.fetchPractitionerWithRole("pr-01", std::nullopt); });
        // Keeps "no practitioner" (nullopt) apart from "a practitioner without roles" ("pr-01:"),
        // which a plain string comparison could blur.
        EXPECT_EQ(practitioner ? std::optional(membersWithRoles({practitioner}).at(0)) : std::nullopt,
                  row.expected);
        EXPECT_EQ(searches.askedFor(), std::vector<std::string>{"pr-01"}); // asked in every case
    }

    // The third argument names the practitioner whose role search fails. Unlike roles of another
    // type, a server fault is not swallowed: the 500 reaches the caller and the practitioner
    // already read is not returned.
    RoleSearches failing(server, roles, "pr-01");
    const auto error =
        thrownBy<HTTPClient::Error>([&] { return service.fetchPractitionerWithRole("pr-01", "true"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->responseCode(), 500);
    EXPECT_EQ(server.requests().back().queryValue("newpatients"), "true");
}

TEST_F(PractitionerServiceTest, ListWithRoleAsksPerPractitionerInOrderAndFiltersByAvailability) {
    // p2 is left out on purpose: its role search succeeds but finds nothing.
    const std::map<std::string, std::vector<json>> roles = {{"p1", {role("p1", "r1")}},
                                                            {"p3", {role("p3", "r3a"), role("p3", "r3b")}}};
    struct Row {
        const char* name;
        VTPractitionerListPayload payload;
        std::set<Case> retyped;
        std::vector<std::string> result;
    };
    // All rows start from p1, p2, one without an id, and p3. Without availability all four stay;
    // with it p2 and the one without an id go, as neither gained a role. When the roles are of
    // another type nobody gains one, so availability leaves an empty list, not nullopt.
    const Row rows[] = {
        {"without availability every practitioner stays",
         byName,
         {},
         {"p1: r1", "p2:", "(no id):", "p3: r3a r3b"}},
        {"with availability those without roles go", acceptingNew, {}, {"p1: r1", "p3: r3a r3b"}},
        {"roles of another type add nothing",
         byName,
         {Case::practitionerRole},
         {"p1:", "p2:", "(no id):", "p3:"}},
        {"roles of another type with availability leave none", acceptingNew, {Case::practitionerRole}, {}},
    };
    answer("GET", "/fhir/Practitioner", practitioners({"p1", "p2", "", "p3"}));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RoleSearches searches(server, roles);
        auto subject = row.retyped.empty() ? VTPractitionerService(network, hapi) : retyping(row.retyped);
        const auto list = onWorker([&] { return subject.fetchPractitionerListWithRole(row.payload); });
        ASSERT_TRUE(list);
        EXPECT_EQ(membersWithRoles(*list), row.result);
        // Three searches for four practitioners: the one without an id is passed over, since there
        // is nothing to search by. The exact order is part of the check.
        EXPECT_EQ(searches.askedFor(), (std::vector<std::string>{"p1", "p2", "p3"}));
        // Each role search has to finish before the next begins.
        EXPECT_FALSE(searches.overlapped());
    }
    // These two belong to the first row: its practitioner search, then its first role search. As
    // byName has no availability, the role query has no newpatients parameter.
    EXPECT_EQ(server.requests().at(0).query, "given:contains=Anna&gender=female");
    EXPECT_EQ(server.requests().at(1).query, "practitioner=p1");
}

TEST_F(PractitionerServiceTest, ListWithRoleStopsAtTheFirstFailedRoleSearch) {
    answer("GET", "/fhir/Practitioner", practitioners({"p1", "p2", "p3", "p4", "p5"}));
    // p2 has no roles but does not stop the run; p3 answers with the fault. Hence p1, p2 and p3
    // are asked for, p4 and p5 are not, and the caller gets the error instead of a partial list.
    RoleSearches searches(server, {{"p1", {role("p1", "r1")}}}, "p3");
    const auto error =
        thrownBy<HTTPClient::Error>([&] { return service.fetchPractitionerListWithRole(byName); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->responseCode(), 500);
    EXPECT_EQ(searches.askedFor(), (std::vector<std::string>{"p1", "p2", "p3"}));

    // A search of another type gives nothing, and no role is asked for.
    auto retyped = retyping({Case::practitionerList});
    // Replaces the failing role searches with a fresh recorder, so that the empty askedFor() below
    // speaks for this call alone.
    RoleSearches none(server, {});
    EXPECT_EQ(onWorker([&] { return retyped.fetchPractitionerListWithRole(acceptingNew); }), std::nullopt);
    EXPECT_TRUE(none.askedFor().empty());
}

TEST_F(PractitionerServiceTest, FaultsAndOtherManagers) {
    expectServerFaultsThrown("GET", "/fhir/Practitioner/pr-01", Reading::converted,
                             [&] { service.fetchPractitionerData("pr-01"); });
    // The fault hits the first of the two steps here; a fault in the second is covered by the test
    // above.
    expectServerFaultsThrown("GET", "/fhir/Practitioner", Reading::converted,
                             [&] { service.fetchPractitionerListWithRole(byName); });
    // The search payload is optional, so the call is made without one and still has to reach the
    // server and report its faults.
    expectServerFaultsThrown("GET", "/fhir/PractitionerRole", Reading::converted,
                             [&] { service.fetchSpecializedPractitioners(std::nullopt); });
    expectServerFaultsThrown("GET", "/fhir/PractitionerRole", Reading::converted,
                             [&] { service.fetchPractitionerRole("pr-01", std::nullopt); });

    // With the backend's manager neither the read nor the search may send anything: both have to
    // fail before a server is reached.
    VTPractitionerService backendService{network, backend};
    expectFailsBeforeAnyServer([&] { backendService.fetchPractitionerData("pr-01"); });
    expectFailsBeforeAnyServer([&] { backendService.fetchSpecializedPractitioners(std::nullopt); });
}
