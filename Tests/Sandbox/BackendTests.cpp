/*
 * Drives the sandbox's backend peer over HTTP and checks statuses and bodies for tokens, location
 * search, appointments and images. Backend FHIR calls need a bearer token, which the tests take
 * from backendAuthorization; the image and r4 calls here carry none. The appointment test follows
 * one record through search, booking, a refused second booking and cancellation, each step using
 * data from the ones before. Its cancellation goes through the r4 peer, which shows that both
 * peers work on the same appointments.
 */
#include "SandboxClient.h"

using json = nlohmann::ordered_json;

namespace {

// The slot-search body exactly as the app builds it: six parameters, "coding" as one object.
std::string findBody(const std::string& practitioner, const std::string& location) {
    // ordered_json keeps the parameters in the order written, so "start" stays at index 0, where a
    // later test overwrites its date. A braced list whose elements are all name and value pairs
    // becomes an object, which is how "coding" ends up as one object and not an array.
    json body = {
        {"resourceType", "Parameters"},
        {"parameter",
         {{{"name", "start"}, {"valueDateTime", "2026-12-15T18:30:00"}},
          {{"name", "end"}, {"valueDateTime", "2027-02-28T05:00:00"}},
          {{"name", "location-reference"}, {"valueReference", {{"reference", "Location/" + location}}}},
          {{"name", "practitioner-reference"},
           {"valueReference", {{"reference", "Practitioner/" + practitioner}}}},
          {{"name", "patient-reference"}, {"valueReference", {{"reference", "Patient/pat-1002"}}}},
          {{"name", "serviceType"},
           {"valueCodeableConcept", {{"coding", {{"code", "95014"}, {"display", "Office Visit"}}}}}}}}};
    return body.dump();
}

// The booking body as the app builds it: the proposed appointment with the reason as serviceType.
std::string bookingBody(json proposed) {
    // The argument is a copy, so the caller can book the same proposal again. json::array is what
    // makes serviceType a list; the coding inside stays a plain object, and the reply to the
    // booking shows it as a list of its own.
    proposed["serviceType"] =
        json::array({{{"coding", {{"code", "185349003"}, {"display", "Annual physical"}}}}});
    proposed["comment"] = "First visit";
    return proposed.dump();
}

const std::vector<std::string> jsonBody = {"Content-Type: application/json", "Accept: application/fhir+json"};

} // namespace

TEST_F(SandboxTest, BackendTokenNeedsTheClientCredentialsAndTenant) {
    std::string good =
        sandbox->setting("/backend/clientUserName") + ":" + sandbox->setting("/backend/clientPassword");
    std::string tenant = sandbox->setting("/backend/tenantId");
    auto basic = [](const std::string& credentials) {
        return "Authorization: Basic " + Foundation::Data(credentials).base64EncodedString();
    };
    // The grant goes in the query and the body stays empty; the client identifies itself by HTTP
    // Basic, the Base64 of name and password joined by a colon.
    auto ok = post("backend", "token?grant_type=client_credentials&tenant_id=" + tenant, "", {basic(good)});
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.json()["token_type"], "Bearer");
    EXPECT_EQ(ok.json()["expires_in"], 600);

    auto wrong =
        post("backend", "token?grant_type=client_credentials&tenant_id=" + tenant, "", {basic(good + "x")});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.json()["error"], "invalid_client");
    EXPECT_EQ(post("backend", "token?grant_type=client_credentials&tenant_id=" + tenant, "").status, 401);
    // Valid credentials in this call and the next leave the grant type, then the tenant, as the
    // reason for the refusal.
    EXPECT_EQ(
        post("backend", "token?grant_type=password&tenant_id=" + tenant, "", {basic(good)}).json()["error"],
        "unsupported_grant_type");
    EXPECT_EQ(
        post("backend", "token?grant_type=client_credentials&tenant_id=other", "", {basic(good)}).status,
        400);
}

TEST_F(SandboxTest, BackendRefusesRequestsWithoutAValidBearer) {
    for (const char* path :
         {"fhir/locations", "fhir/locations/loc-01", "fhir/appointments?actor:Patient=pat-1001"}) {
        auto missing = get("backend", path);
        EXPECT_EQ(missing.status, 401) << path;
        EXPECT_EQ(missing.json()["resourceType"], "OperationOutcome");
        EXPECT_EQ(get("backend", path, {"Authorization: Bearer forged"}).status, 401) << path;
    }
    EXPECT_EQ(post("backend", "fhir/appointments/$find", findBody("pr-05", "loc-01"), jsonBody).status, 401);
    // Tokens run out with their lifetime.
    auto authorization = backendAuthorization();
    EXPECT_EQ(get("backend", "fhir/locations/loc-01", {authorization}).status, 200);
    // One second past the 600 seconds that the token reply states as its lifetime; moving the
    // test's clock saves the wait.
    clock->advance(601);
    EXPECT_EQ(get("backend", "fhir/locations/loc-01", {authorization}).status, 401);
}

TEST_F(SandboxTest, LocationSearchFiltersByNameTypeAndRealDistance) {
    auto authorization = backendAuthorization();
    // Runs one search and returns the ids in reply order, so comparisons with it check the sorting
    // too. The total must equal the number of entries, which holds only while a search comes back
    // on one page. The bundle is kept in a local because the loop refers into it.
    auto ids = [&](const std::string& query) {
        auto reply =
            get("backend", "fhir/locations" + query, {authorization, "Accept: application/fhir+json"});
        EXPECT_EQ(reply.status, 200) << query << reply.body;
        std::vector<std::string> found;
        auto bundle = reply.json();
        for (const auto& entry : bundle["entry"])
            found.push_back(entry["resource"]["id"]);
        EXPECT_EQ(bundle["total"], found.size());
        return found;
    };
    EXPECT_EQ(ids("").size(), 15u);
    EXPECT_EQ(ids("?name:contains=pediatrics"), std::vector<std::string>{"loc-04"});
    EXPECT_EQ(ids("?type=PEDC"), (std::vector<std::string>{"loc-04", "loc-13"}));
    // An empty parameter and an empty type count as no filter, not as a filter that matches
    // nothing.
    EXPECT_EQ(ids("?&type="), ids(""));
    // Quincy is about 7 miles from Boston Common: inside 10 mi, outside 5 mi; nearest first.
    auto ten = ids("?near=42.3550%7C-71.0656%7C10.0%7Cmi");
    EXPECT_NE(std::find(ten.begin(), ten.end(), "loc-11"), ten.end());
    auto five = ids("?near=42.3550%7C-71.0656%7C5.0%7Cmi");
    EXPECT_EQ(std::find(five.begin(), five.end(), "loc-11"), five.end());
    EXPECT_EQ(five.front(), "loc-02");
    // All filters must hold together, while the comma inside type means either code.
    EXPECT_EQ(ids("?name:contains=HEALTH&type=PC,GIM&near=42.3016%7C-71.0676%7C1.0%7Cmi"),
              std::vector<std::string>{"loc-13"});
    EXPECT_EQ(get("backend", "fhir/locations?near=north%7Csouth", {authorization}).status, 400);
    EXPECT_EQ(get("backend", "fhir/locations/loc-99", {authorization}).status, 404);
}

TEST_F(SandboxTest, FindBookAndCancelShareOneAppointmentStore) {
    auto authorization = backendAuthorization();
    auto headers = jsonBody;
    headers.push_back(authorization);
    auto found = post("backend", "fhir/appointments/$find", findBody("pr-05", "loc-01"), headers);
    ASSERT_EQ(found.status, 200) << found.body;
    auto bundle = found.json();
    // With this many slots, an answer cut into pages would show up below as fewer entries than the
    // total.
    ASSERT_GT(bundle["total"].get<int>(), 50);
    // A slot search is one answer: every free slot of the range, no further page.
    EXPECT_EQ(bundle["entry"].size(), bundle["total"].get<std::size_t>());
    for (const auto& link : bundle["link"])
        EXPECT_NE(link["relation"], "next");
    json proposed = bundle["entry"][0]["resource"];
    EXPECT_EQ(proposed["status"], "proposed");
    ASSERT_EQ(proposed["contained"].size(), 1u);
    EXPECT_EQ(proposed["contained"][0]["resourceType"], "Slot");
    EXPECT_EQ(proposed["contained"][0]["status"], "free");
    EXPECT_EQ(proposed["appointmentType"]["coding"][0]["code"], "95014");
    // ISO dates sort as text, and a full timestamp of that day compares greater than the bare date
    // it starts with.
    EXPECT_GE(proposed["start"].get<std::string>(), std::string("2026-12-15"));

    auto booked = post("backend", "fhir/appointments", bookingBody(proposed), headers);
    ASSERT_EQ(booked.status, 201) << booked.body;
    json appointment = booked.json();
    EXPECT_EQ(appointment["status"], "booked");
    EXPECT_EQ(appointment["serviceType"][0]["coding"][0]["code"], "185349003");
    EXPECT_EQ(appointment["comment"], "First visit");
    EXPECT_EQ(appointment["start"], proposed["start"]);
    EXPECT_FALSE(appointment.contains("contained"));
    std::string id = appointment["id"];
    EXPECT_EQ(booked.header("location"), url("backend", "fhir/appointments/" + id));

    // The slot is taken now: a second booking is refused and the search no longer offers it.
    auto again = post("backend", "fhir/appointments", bookingBody(proposed), headers);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json()["issue"][0]["code"], "conflict");
    auto after = post("backend", "fhir/appointments/$find", findBody("pr-05", "loc-01"), headers).json();
    EXPECT_EQ(after["total"].get<int>(), bundle["total"].get<int>() - 1);

    // The status filter is what later drops the cancelled appointment from this same list, and
    // _include adds the practitioners as extra entries beside the appointments.
    std::string list =
        "fhir/appointments?actor:Patient=pat-1002&_count=100&date=ge2026-12-15T18:30:00&_sort=-date"
        "&status:not=cancelled&_include=Appointment:practitioner";
    auto upcoming = get("backend", list, {authorization}).json();
    // Looks for the booked id in any entry. The result must have an entry list, since indexing a
    // const json cannot add a missing key.
    auto contains = [&](const json& result) {
        for (const auto& entry : result["entry"])
            if (entry["resource"]["id"] == id)
                return true;
        return false;
    };
    EXPECT_TRUE(contains(upcoming));
    bool practitionerIncluded = false;
    for (const auto& entry : upcoming["entry"])
        practitionerIncluded = practitionerIncluded || (entry["resource"]["resourceType"] == "Practitioner" &&
                                                        entry["search"]["mode"] == "include");
    EXPECT_TRUE(practitionerIncluded);

    // The app cancels through the R4 server with the resource it read, reshaped by the
    // cancellation screen: one reason in a list, "coding" as an object, a null code.
    json cancel = get("backend", "fhir/appointments/" + id, {authorization}).json();
    cancel["status"] = "cancelled";
    // Sent as a list with an object for coding; the reply read below holds a single reason whose
    // coding is a list, so the server reshapes it.
    cancel["cancelationReason"] =
        json::array({{{"coding", {{"code", nullptr}, {"display", "|Feeling better"}}}}});
    auto cancelled = put("r4", "Appointment/" + id, cancel.dump(), jsonBody);
    ASSERT_EQ(cancelled.status, 200) << cancelled.body;
    EXPECT_EQ(cancelled.json()["status"], "cancelled");
    EXPECT_EQ(cancelled.json()["comment"], "First visit");
    EXPECT_EQ(cancelled.json()["cancelationReason"]["coding"][0]["display"], "|Feeling better");
    EXPECT_FALSE(contains(get("backend", list, {authorization}).json()));
    // Its slot is free again.
    EXPECT_EQ(
        post("backend", "fhir/appointments/$find", findBody("pr-05", "loc-01"), headers).json()["total"],
        bundle["total"]);
}

TEST_F(SandboxTest, BadBackendRequestsGetOperationOutcomes) {
    auto authorization = backendAuthorization();
    auto headers = jsonBody;
    headers.push_back(authorization);
    // Index 0 is the start date, which findBody writes first.
    json undated = json::parse(findBody("pr-05", "loc-01"));
    undated["parameter"][0]["valueDateTime"] = "-";
    // In turn: not JSON, no parameters, an unreadable start date and an unknown practitioner. The
    // last is a bad request too, not an empty result.
    for (const std::string& body : {std::string("not json"), std::string(R"({"resourceType":"Parameters"})"),
                                    undated.dump(), findBody("pr-77", "loc-01")}) {
        auto reply = post("backend", "fhir/appointments/$find", body, headers);
        EXPECT_EQ(reply.status, 400) << body;
        EXPECT_EQ(reply.json()["resourceType"], "OperationOutcome") << body;
    }
    // A list instead of a resource, an appointment with only its status, and a resource of another
    // type.
    for (const std::string& body :
         {std::string("[]"), std::string(R"({"resourceType":"Appointment","status":"proposed"})"),
          std::string(R"({"resourceType":"Patient"})")})
        EXPECT_EQ(post("backend", "fhir/appointments", body, headers).status, 400) << body;
    // A search must name a patient, and in "gesoon" the prefix ge is followed by no date.
    EXPECT_EQ(get("backend", "fhir/appointments?date=ge2026-01-01", {authorization}).status, 400);
    EXPECT_EQ(get("backend", "fhir/appointments?actor:Patient=pat-1001&date=gesoon", {authorization}).status,
              400);
    EXPECT_EQ(get("backend", "fhir/appointments/apt-none", {authorization}).status, 404);
}

TEST_F(SandboxTest, PractitionerPhotosLocationImagesAndTheHeaderBackdropAreServedWithoutAToken) {
    auto practitioner = get("r4", "Practitioner/pr-01").json();
    const std::string photo = practitioner["photo"][0]["url"];
    EXPECT_EQ(photo, url("backend", "assets/practitioners/pr-01.png"));
    auto location = get("backend", "fhir/locations/loc-03", {backendAuthorization()}).json();
    const std::string image = location["extension"][0]["valueUrl"];
    EXPECT_EQ(image, url("backend", "assets/locations/loc-03.png"));

    // The addresses are used just as the resources give them, and the calls add no headers, so no
    // token is sent.
    for (const auto& address : {photo, image}) {
        auto picture = call("GET", address, sandbox->certificateAuthorityFile());
        EXPECT_EQ(picture.status, 200) << address;
        EXPECT_EQ(picture.header("content-type"), "image/png");
        EXPECT_EQ(picture.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    // The backdrop of the practitioner header, at the address the app's practitioner model names.
    auto backdrop = get("backend", "assets/practitioner-background.jpg");
    EXPECT_EQ(backdrop.status, 200);
    EXPECT_EQ(backdrop.header("content-type"), "image/jpeg");
    // Stops the test on a tiny body, because size() - 2 below would wrap around if there were
    // fewer than two bytes.
    ASSERT_GT(backdrop.body.size(), 4u);
    EXPECT_EQ(backdrop.body.substr(0, 3), std::string("\xff\xd8\xff", 3)); // start of image, then a segment
    EXPECT_EQ(backdrop.body.substr(backdrop.body.size() - 2), std::string("\xff\xd9", 2)); // end of image
    EXPECT_EQ(get("backend", "assets/practitioners/pr-99.png").status, 404);
    EXPECT_EQ(get("backend", "assets/practitioners/..").status, 404);
    EXPECT_EQ(get("backend", "assets/seed.json").status, 404);

    // Another start on other ports gives addresses on the new backend.
    restart();
    // url() is asked again after the restart, so a photo address saved with the old port would
    // fail here.
    EXPECT_EQ(get("r4", "Practitioner/pr-01").json()["photo"][0]["url"],
              url("backend", "assets/practitioners/pr-01.png"));
}
