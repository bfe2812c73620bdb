// The appointment service end to end: the backend's list, details, slot search and booking and
// the HAPI server's cancellation through the real managers, adapters and converter against a
// local server; the coded lists from list files of a scratch resource bundle.

#include "ServiceTestSupport.h"

#include "AppTestSupport/CoreTestSupport.h"
#include "FHIR/R4/Appointment.h"
#include "Foundation/DecodingError.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTOperator.h"

#include <condition_variable>
#include <mutex>

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

// Two services share one network but differ in the manager they go through: the backend for lists,
// details, slots and booking, the HAPI server for cancellation. Using one for the other's work
// fails, as a later test checks.
class AppointmentServiceTest : public ServiceTest {
protected:
    VTAppointmentService service{network, backend};
    VTAppointmentService cancelling{network, hapi};

    // A search over one day, from midnight UTC to the next midnight. The patient given here is
    // looked for again in the request body by the slot test.
    static VTFindSlotPayloadModel slotSearch() {
        return {"2026-03-02T00:00:00Z",
                "2026-03-03T00:00:00Z",
                "loc-02",
                "pr-01",
                "pat-1001",
                VTAppointmentTypeModel("95014", "Office Visit")};
    }
    // Fills in a booking around a slot. The reason's code and the notes are distinct values, so
    // that the booking test can find each in the body sent.
    static VTBookAppointmentTransaction booking(const std::shared_ptr<VTAppointmentSlotModel>& slot) {
        VTBookAppointmentTransaction record;
        record.patientID = "pat-1001";
        record.slotData = slot;
        record.reason = VTReasonForVisitModel("49727002", "Cough");
        record.appointmentNotes = "Since Monday";
        return record;
    }
};

std::vector<std::string> ids(const VTAppointmentServiceProtocol::AppointmentList& list) {
    std::vector<std::string> result;
    // value() throws when the optional is empty, so a missing list fails the calling test instead
    // of passing for an empty one.
    for (const auto& appointment : list.value())
        result.push_back(appointment->appointmentId.get().value_or("-"));
    return result;
}

} // namespace

TEST_F(AppointmentServiceTest, ListSendsOneZonedInstantAndJoinsThePractitioners) {
    answer("GET", "/fhir/appointments", fixture("appointmentSearchset.json"));
    // 2023-03-01T14:05:00Z in seconds since 2001.
    const auto now = Foundation::Date::fromTimeIntervalSinceReferenceDate(699372300);
    // The blank in the patient id is deliberate input for the escaping checked below; the operator
    // becomes a prefix of the date, not a parameter of its own.
    const VTAppointmentListPayload payload{"pat 1001", 100, rawValue(VTOperator::ge),
                                           VTAppointmentListPayload::dateTimeText(now)};
    // 699372300 s are 8094 whole days and 50700 s. Day 8094 after 1 January 2001 is 1 March 2023,
    // and 50700 s are 14 h 5 min.
    EXPECT_EQ(payload.dateTime, "2023-03-01T14:05:00Z");

    const auto list = onWorker([&] { return service.fetchAppointmentList(payload); });
    EXPECT_EQ(ids(list), (std::vector<std::string>{"apt-1", "apt-2", "apt-3", "apt-4"}));
    // The practitioner is a separate resource in the answer and has to be attached to its
    // appointment; the pointer is checked before it is followed.
    ASSERT_TRUE(list->at(0)->practitioner.get());
    EXPECT_EQ(list->at(0)->practitioner.get()->id.get(), "pr7");

    const auto sent = server.requests().at(0);
    // The raw text is compared, so the order of the parameters counts too. Within values the blank
    // becomes %20 and the colons of the time %3A, while the colons in names such as actor:Patient
    // stay.
    EXPECT_EQ(sent.query, "actor:Patient=pat%201001&_count=100&date=ge2023-03-01T14%3A05%3A00Z"
                          "&_sort=-date&status:not=cancelled&_include=Appointment:practitioner");
    // Read through queryValue the same parameter is unescaped again, with the ge prefix directly
    // before the instant.
    EXPECT_EQ(sent.queryValue("date"), "ge2023-03-01T14:05:00Z");
}

TEST_F(AppointmentServiceTest, UpcomingAndPastListsRunAtTheSameTimeOnOneService) {
    // Neither answer goes out before both requests arrived: run one after the other, the first
    // would wait in vain.
    std::mutex mutex;
    // Together with the mutex and the counter this forms a meeting point for the two request
    // handlers. They capture these locals by reference, so both calls must have finished before
    // the test returns; the two get() calls below wait for that.
    std::condition_variable arrived;
    int waiting = 0;
    const json upcoming = searchset({withId(fixture("appointment.json"), "up-1")});
    const json past = searchset(
        {withId(fixture("appointment.json"), "past-1"), withId(fixture("appointment.json"), "past-2")});
    server.route("GET", "/fhir/appointments", [&](const TestSupport::RecordedRequest& request) {
        // The lock guards the counter, and wait_for releases it while waiting. Without that
        // release the second handler could not enter to raise the count.
        std::unique_lock lock(mutex);
        ++waiting;
        arrived.notify_all();
        // The predicate is tested before waiting and after each wake-up, so the second handler
        // passes at once and its notify_all frees the first. The ten seconds bound the wait: if
        // the calls ran in turn, the first would be answered with 503 and the test would fail
        // instead of hanging.
        const bool both = arrived.wait_for(lock, std::chrono::seconds(10), [&] { return waiting == 2; });
        if (!both)
            return typedAnswer(request, json::object(), 503);
        // The arrival order is open, so the answer is chosen by the request itself: _count is 100
        // for the upcoming list and 3 for the past one.
        return typedAnswer(request, request.queryValue("_count") == "100" ? upcoming : past);
    });
    // Any fixed instant would do, because the handler does not look at the date.
    const std::string instant =
        VTAppointmentListPayload::dateTimeText(Foundation::Date::fromTimeIntervalSinceReferenceDate(0));
    auto fetch = [&](std::int64_t count, VTOperator prefix) {
        // launch::async forces a thread for each call; a deferred call would start only at get()
        // and the two would never meet. The count and prefix are captured by value because they
        // are parameters of fetch, which has returned by the time the thread may read them.
        return std::async(std::launch::async, [&, count, prefix] {
            return service.fetchAppointmentList({"pat-1001", count, rawValue(prefix), instant});
        });
    };
    auto upcomingCall = fetch(100, VTOperator::ge);
    auto pastCall = fetch(3, VTOperator::lt);
    EXPECT_EQ(ids(upcomingCall.get()), std::vector<std::string>{"up-1"});
    EXPECT_EQ(ids(pastCall.get()), (std::vector<std::string>{"past-1", "past-2"}));
}

TEST_F(AppointmentServiceTest, DetailsAndSlotsAreConvertedAppointments) {
    answer("GET", "/fhir/appointments/apt-0107", fixture("appointment.json"));
    // The slot search is a POST that answers with a searchset, the same shape as a list; the
    // second entry is the fixture under another id.
    answer("POST", "/fhir/appointments/$find",
           searchset({fixture("appointment.json"), withId(fixture("appointment.json"), "apt-0108")}));

    const auto details = onWorker([&] { return service.fetchAppointmentDetails("apt-0107"); });
    ASSERT_TRUE(details);
    EXPECT_EQ(details->appointmentId.get(), "apt-0107");
    EXPECT_EQ(details->practitionerId.get(), "pr-01");

    const auto slots = onWorker([&] { return service.fetchAppointmentSlots(slotSearch()); });
    EXPECT_EQ(ids(slots), (std::vector<std::string>{"apt-0107", "apt-0108"}));
    // The free slots hang on the appointment they were found in, and the fixture has three of
    // them.
    const auto free = slots->at(0)->appointmentSlots.get();
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free[0]->slotId.get(), "slot-1");

    // Request 0 was the details call, so the search is request 1.
    const auto find = server.requests().at(1);
    EXPECT_EQ(find.method, "POST");
    const json parameters = json::parse(find.body);
    EXPECT_EQ(parameters["resourceType"], "Parameters");
    // The patient is the fifth parameter, at index 4, and is sent as a reference: the plain id
    // pat-1001 gains the Patient/ prefix.
    EXPECT_EQ(parameters["parameter"][4]["valueReference"]["reference"], "Patient/pat-1001");
}

TEST_F(AppointmentServiceTest, BookingSendsTheChosenSlotAndDecodesTheBookedAppointment) {
    answer("POST", "/fhir/appointments/$find", searchset({fixture("appointment.json")}));
    // Searches first, so that the slot is one the converter produced. The first at(0) picks the
    // appointment, the second its first slot, and both throw on an empty list. The result is
    // copied out of temporaries that end with this statement.
    const auto slot = onWorker([&] { return service.fetchAppointmentSlots(slotSearch()); })
                          ->at(0)
                          ->appointmentSlots.get()
                          .at(0);
    // The answer carries another id and status than the slot's appointment, so the checks below
    // can tell the server's answer from an echo of what was sent.
    json booked = fixture("appointment.json");
    booked["id"] = "apt-0200";
    booked["status"] = "booked";
    answer("POST", "/fhir/appointments", booked, 201);

    const auto appointment = onWorker([&] { return service.createAppointment(booking(slot)); });
    ASSERT_TRUE(appointment);
    // Booking yields the FHIR resource with its value members, not the app's appointment model
    // that lists and details return.
    EXPECT_EQ(appointment->id.value, "apt-0200");
    EXPECT_EQ(appointment->status.value, "booked");

    const json sent = json::parse(server.requests().at(1).body);
    // The id sent is that of the appointment the slot came from, apt-0107; apt-0200 exists only in
    // the answer.
    EXPECT_EQ(sent["id"], "apt-0107");
    EXPECT_EQ(sent["comment"], "Since Monday");
    // The chosen reason for visit travels as the service type, and the notes as the comment.
    EXPECT_EQ(sent["serviceType"][0]["coding"]["code"], "49727002");
}

TEST_F(AppointmentServiceTest, CancellationReplacesTheAppointmentOnTheFHIRServer) {
    // The caller prepares the whole resource, status and reason included; cancelling is a PUT of
    // that document, not a patch of single members.
    json payload = fixture("appointment.json");
    payload["status"] = "cancelled";
    // json::array spells out that coding is a list with one object, instead of leaving it to the
    // library to infer this from nested braces.
    payload["cancelationReason"] = {
        {"coding", json::array({{{"code", "pat"}, {"display", "Patient request|Feeling better"}}})}};
    // The server stores what it was sent and answers with it.
    server.route("PUT", "/fhir/Appointment/apt-0107", [](const TestSupport::RecordedRequest& request) {
        return typedAnswer(request, json::parse(request.body));
    });

    const auto stored = onWorker([&] { return cancelling.cancelAppointment("apt-0107", payload); });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status.value, "cancelled");
    // Compared as parsed JSON, so every member must arrive unchanged while blanks and member order
    // do not matter.
    EXPECT_EQ(json::parse(server.requests().at(0).body), payload);
}

TEST_F(AppointmentServiceTest, ServerFaultsAreThrownUnchanged) {
    // Built by hand from the fixture, so that the booking row needs no slot search of its own
    // before the faulty answer.
    const auto slot = VTAppointmentSlotModel::make();
    slot->appointmentResource = fixture("appointment.json");
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        // Tells the shared check how the answer is read: converted into the app's models for list,
        // details and slots, direct for booking and cancellation, which decode the resource
        // itself.
        Reading reading;
        // Returns nothing, because only what the call throws is of interest. The lambdas refer to
        // the fixture and the slot, so the table must not outlive this test.
        std::function<void()> call;
    };
    const Case cases[] = {
        {"list", "GET", "/fhir/appointments", Reading::converted,
         [&] {
             service.fetchAppointmentList({"pat-1001", 3, "lt", ""});
         }},
        {"details", "GET", "/fhir/appointments/apt-1", Reading::converted,
         [&] { service.fetchAppointmentDetails("apt-1"); }},
        {"slots", "POST", "/fhir/appointments/$find", Reading::converted,
         [&] { service.fetchAppointmentSlots(slotSearch()); }},
        {"booking", "POST", "/fhir/appointments", Reading::direct,
         [&] { service.createAppointment(booking(slot)); }},
        {"cancellation", "PUT", "/fhir/Appointment/apt-1", Reading::direct,
         [&] { cancelling.cancelAppointment("apt-1", fixture("appointment.json")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Routes, calls and checks come from the shared helper; a row supplies only the method and
        // path to answer and the call to make.
        expectServerFaultsThrown(c.method, c.path, c.reading, c.call);
    }
}

TEST_F(AppointmentServiceTest, ConversionsOfAnotherTypeGiveNothing) {
    // Wraps the real backend manager, so the requests still go out and the answers arrive; only
    // the converted type is not the one the service expects.
    VTAppointmentService retyped{network, std::make_shared<RetypingServiceManager>(backend)};
    answer("GET", "/fhir/appointments", fixture("appointmentSearchset.json"));
    answer("GET", "/fhir/appointments/apt-0107", fixture("appointment.json"));
    answer("POST", "/fhir/appointments/$find", searchset({fixture("appointment.json")}));

    EXPECT_EQ(onWorker([&] {
                  return retyped.fetchAppointmentList({"pat-1001", 3, "lt", ""});
              }),
              std::nullopt);
    // Nothing has two forms here: an empty pointer for the single appointment, an empty optional
    // for the two lists.
    EXPECT_EQ(onWorker([&] { return retyped.fetchAppointmentDetails("apt-0107"); }), nullptr);
    EXPECT_EQ(onWorker([&] { return retyped.fetchAppointmentSlots(slotSearch()); }), std::nullopt);
    // All three requests reached the server, so the empty results stem from the conversion and not
    // from calls that were never made.
    EXPECT_EQ(server.requestCount(), 3u);
    // An empty search is a list, not nothing.
    answer("GET", "/fhir/appointments", searchset({}));
    // The plain service again. Callers rely on this difference: an optional holding an empty list
    // means that nothing was found, nullopt that the answer could not be used.
    const auto empty = onWorker([&] { return service.fetchAppointmentList({"pat-1001", 3, "lt", ""}); });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(AppointmentServiceTest, OperationsThroughTheOtherManagerFailBeforeAnyServer) {
    // A third service on the EHR's manager, which cannot cancel either.
    VTAppointmentService epicCancelling{network, epic};
    // Cancellation works only through the HAPI manager, so the backend and the EHR both fail here.
    expectFailsBeforeAnyServer([&] { service.cancelAppointment("apt-1", fixture("appointment.json")); });
    expectFailsBeforeAnyServer(
        [&] { epicCancelling.cancelAppointment("apt-1", fixture("appointment.json")); });
    // The reverse direction: the service that can cancel can neither list, nor show details, nor
    // search slots.
    expectFailsBeforeAnyServer([&] { cancelling.fetchAppointmentList({"pat-1001", 3, "lt", ""}); });
    expectFailsBeforeAnyServer([&] { cancelling.fetchAppointmentDetails("apt-1"); });
    expectFailsBeforeAnyServer([&] { cancelling.fetchAppointmentSlots(slotSearch()); });
}

namespace {

using Files = std::map<std::string, std::string>;
using ListBundle = CoreTestSupport::ScopedListBundle;

// Shaped for the filter cases below: code B appears twice with different reasons, reason a1
// belongs to both A and B, and E has no reasonsForVisit member. C stands between the two Bs, which
// makes the file's order visible in a result.
const char* const specialities = R"json([
  {"code": "A", "display": "Alpha", "reasonsForVisit": [{"code": "a1", "display": "A one"}, {"code": "a2", "display": "A two"}]},
  {"code": "B", "display": "Beta", "reasonsForVisit": [{"code": "b1", "display": "B one"}, {"code": "a1", "display": "A one"}]},
  {"code": "E", "display": "Empty"},
  {"code": "C", "display": "Gamma", "reasonsForVisit": [{"code": "c1", "display": "C one"}]},
  {"code": "B", "display": "Beta again", "reasonsForVisit": [{"code": "b2", "display": "B two"}]}
])json";

// Keeps order and duplicates, since both are part of what the cases compare.
std::vector<std::string> codes(const std::vector<VTReasonForVisitModel>& reasons) {
    std::vector<std::string> result;
    for (const auto& reason : reasons)
        result.push_back(reason.code);
    return result;
}

} // namespace

TEST(AppointmentServiceLists, ReasonsForVisitOfTheChosenSpecialities) {
    ListBundle bundle(Files{{"ReasonsForVisit", specialities}});
    // The coded lists need neither network nor manager, so null pointers are enough for them.
    VTAppointmentService service(nullptr, nullptr);
    using Codes = std::optional<std::vector<std::string>>;
    // The reasons of the entries joined in file order: two from A, two from B, none from E, one
    // from C and one from the second B. That makes six, with a1 in it twice, because duplicates
    // are not removed.
    const std::vector<std::string> every = {"a1", "a2", "b1", "a1", "c1", "b2"};
    struct Case {
        const char* name;
        Codes given;
        std::vector<std::string> reasons;
    };
    // Whether a speciality matched decides, not whether a reason was found. Without codes, or with
    // codes that match no entry, the full list comes back; E matches but has no reasons, so its
    // result is empty. Codes are compared exactly: neither "a" nor "A " picks A.
    const Case cases[] = {
        {"no codes", std::nullopt, every},
        {"empty codes", std::vector<std::string>{}, every},
        {"no match", std::vector<std::string>{"Z"}, every},
        {"case and blanks count", std::vector<std::string>{"a", "A "}, every},
        {"file order, not code order", std::vector<std::string>{"C", "A"}, {"a1", "a2", "c1"}},
        {"duplicate codes both chosen", std::vector<std::string>{"B"}, {"b1", "a1", "b2"}},
        {"chosen without reasons", std::vector<std::string>{"E"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(service.fetchReasonForVisitList(c.given)), c.reasons);
    }
}

TEST(AppointmentServiceLists, ListFilesAsStoredMissingOnesEmptyBrokenOnesThrown) {
    VTAppointmentService service(nullptr, nullptr);
    {
        // Lives in an inner block so that this bundle is gone before the broken one takes its
        // place.
        ListBundle bundle(Files{{"AppointmentTypeList", R"([{"code":"95014","display":"Office Visit"},
                                                        {"code":"95014","display":"Office Visit"}])"},
                                {"ReasonsForCancel", R"([{"code":"pat","display":"Patient request"}])"}});
        const auto types = service.fetchAppointmentTypeList();
        // Both entries are kept although they are equal; the list is not made unique.
        ASSERT_EQ(types.size(), 2u);
        EXPECT_EQ(types[1].display, "Office Visit");
        ASSERT_EQ(service.fetchReasonForCancelList().size(), 1u);
        // This bundle has no ReasonsForVisit file, which gives an empty list whatever codes are
        // asked for.
        EXPECT_TRUE(service.fetchReasonForVisitList(std::vector<std::string>{"A"}).empty());
    }
    // Broken in two ways: a well-formed entry that lacks its display, and text that ends in the
    // middle of an object. Both come out as the same DecodingError.
    ListBundle broken(Files{{"AppointmentTypeList", R"([{"code":"95014"}])"}, {"ReasonsForVisit", "[{"}});
    EXPECT_THROW(service.fetchAppointmentTypeList(), Foundation::DecodingError);
    EXPECT_THROW(service.fetchReasonForVisitList(std::nullopt), Foundation::DecodingError);
    // A missing file is still no error, even beside broken ones. The same service object reads
    // this bundle after the first, so the lists cannot have been kept from the earlier calls.
    EXPECT_TRUE(service.fetchReasonForCancelList().empty());
}
