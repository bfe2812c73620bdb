// The home dashboard's loads: which reads each source makes, what a failed part keeps, that only
// the newest of overlapping loads applies, and when the patient's city becomes the preferred
// place.

#include "AppTestSupport/HomeTestSupport.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Home/VTHomeViewBehaviour.h"
#include "VantraCore/Modules/Home/VTHomeViewModel.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManagerProvider.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamService.h"
#include "VantraCore/NetworkServices/Services/Patient/VTPatientService.h"

#include <atomic>

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace HomeTestSupport;
using LoginTestSupport::eventually;
using Status = Network::NWPath::Status;

namespace {

// Records what the view model asks of its screen, from whichever thread asks.
class RecordingHomeView final : public VTHomeViewBehaviour {
public:
    // Counts calls since the view was made. Tests compare these totals, so a check on one load has
    // to start from the count before it.
    struct Record {
        int started = 0, ended = 0, errors = 0, offline = 0;
        std::vector<std::string> opened;
    };
    void serviceStarted() override {
        update([](Record& r) { ++r.started; });
    }
    void serviceEnded() override {
        update([](Record& r) { ++r.ended; });
    }
    void showServiceError() override {
        update([](Record& r) { ++r.errors; });
    }
    void noNetworkAvailable() override {
        update([](Record& r) { ++r.offline; });
    }
    void navigateToPractitionerDetails(const std::shared_ptr<VTPractitionerModel>& doctor) override {
        // A model without an id is recorded with an empty one, so the call still leaves an entry.
        update([&](Record& r) { r.opened.push_back("doctor " + doctor->id.get().value_or("")); });
    }
    void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) override {
        update([&](Record& r) { r.opened.push_back("clinic " + location->id.get().value_or("")); });
    }
    // Returns a copy made under the lock, so the counters a test reads belong to one moment even
    // while a load is reporting.
    Record record() const {
        std::lock_guard lock(mutex_);
        return record_;
    }

private:
    // Every change goes through here and runs under the lock, as loads may report from other
    // threads than the test's.
    void update(const std::function<void(Record&)>& change) {
        std::lock_guard lock(mutex_);
        change(record_);
    }
    // Mutable so that the const record() can lock it.
    mutable std::mutex mutex_;
    Record record_;
};

// "clinics 2, doctors 1": each section's row and its number of cards.
std::string describe(const std::vector<HomeSection>& sections) {
    // No sections, or sections without rows, leave the text empty, which is what the cases expect
    // when nothing could be loaded.
    std::string text;
    for (const auto& section : sections)
        for (const auto& row : section.rows) {
            if (!text.empty())
                text += ", ";
            // Any other kind of row is written as "other", so an unexpected one breaks the
            // comparison instead of going unnoticed.
            if (const auto* clinics = row.as<HomeRow::ClinicList>())
                text += "clinics " + std::to_string(clinics->clinics.size());
            else if (const auto* doctors = row.as<HomeRow::DoctorList>())
                text += "doctors " + std::to_string(doctors->doctors.size());
            else
                text += "other";
        }
    return text;
}

// Runs the real view model over faked services and a recording view. The hub's source and stored
// patient id are parameters, so that a derived fixture can start with different ones.
struct HomeViewModelTest : ::testing::Test {
    explicit HomeViewModelTest(FHIRServiceType source = FHIRServiceType::HAPI,
                               const std::string& patientID = "pat-1")
        : home(source, patientID) {}

    std::shared_ptr<VTHomeViewModel> makeViewModel() {
        // Uses whatever services and view hold at the moment of the call, so a test that wants
        // fresh ones has to replace them first.
        auto model = UIKit::make<VTHomeViewModel>(services, nullptr, VTKeychainWrapper::current(), nullptr,
                                                  nullptr, nullptr, services, services);
        model->setView(view);
        return model;
    }
    // Starts a load and waits until its results are applied.
    void load(VTHomeViewModel& model) {
        // The target is relative to the count before the load: with 1 ended so far it waits for
        // exactly 2. It needs a network, as an offline call does not report an end.
        const int ended = view->record().ended;
        model.fetchAppointments();
        ASSERT_TRUE(eventually([&] { return view->record().ended == ended + 1; }));
    }
    std::string hubPatientName() const {
        // Reads the shared hub and not the view model, to show what the rest of the app would see.
        // The word "none" tells an absent patient from one with an empty name.
        const auto stored = VantraCoreServices::shared().patient.load();
        return stored ? stored->fullName : "none";
    }

    HomeHub home;
    std::shared_ptr<FakeHomeServices> services = std::make_shared<FakeHomeServices>();
    std::shared_ptr<RecordingHomeView> view = std::make_shared<RecordingHomeView>();
};

TEST_F(HomeViewModelTest, OfflineOnlyTellsTheScreenAndReadsNothing) {
    auto model = makeViewModel();
    model->fetchAppointments();
    // Runs what the call may have queued on the main loop, so a start reported late would still be
    // counted below.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(view->record().offline, 1);
    EXPECT_EQ(view->record().started, 0);
    EXPECT_TRUE(services->patient.arguments().empty());
    EXPECT_TRUE(model->sections().empty());
}

// Each case: three loads whose patient, care-team and location reads succeed or fail as the
// case says in the first and the third, and all succeed in the second.
struct LoadCase {
    // The expected texts describe the state after the first and the third load. The alerts are the
    // total over all three, so a case with failing reads has 2.
    FHIRServiceType source;
    bool patientRead, careTeamRead, locationsRead;
    std::string firstSections, firstHubPatient;
    std::string thirdSections, thirdHubPatient;
    int alerts;
};

TEST_F(HomeViewModelTest, AFailedPartKeepsWhatTheLastLoadGaveAndShowsOneAlert) {
    // In the second case Ann's read fails, so the hub stays empty; Bea arrives with the second
    // load and survives the third, whose patient read fails again, while its clinics and doctors
    // still replace the old ones.
    const std::vector<LoadCase> cases = {
        {FHIRServiceType::HAPI, true, true, true, "clinics 2, doctors 1", "Ann", "clinics 1, doctors 2",
         "Cleo", 0},
        {FHIRServiceType::HAPI, false, true, true, "clinics 2, doctors 1", "none", "clinics 1, doctors 2",
         "Bea", 2},
        {FHIRServiceType::HAPI, true, false, true, "clinics 2", "Ann", "clinics 1, doctors 1", "Cleo", 2},
        {FHIRServiceType::HAPI, true, true, false, "doctors 1", "Ann", "clinics 3, doctors 2", "Cleo", 2},
        {FHIRServiceType::HAPI, false, false, false, "", "none", "clinics 3, doctors 1", "Bea", 2},
        {FHIRServiceType::EPIC, true, true, true, "doctors 1", "Ann", "doctors 2", "Cleo", 0},
        {FHIRServiceType::EPIC, false, false, true, "", "none", "doctors 1", "Bea", 2},
    };
    home.setNetwork(Status::satisfied);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source == FHIRServiceType::HAPI ? "HAPI" : "EPIC") + " patient " +
                     std::to_string(c.patientRead) + " care team " + std::to_string(c.careTeamRead) +
                     " locations " + std::to_string(c.locationsRead));
        home.hub.hub->setFhirServiceManager(std::make_shared<FHIRServiceManager>(c.source));
        // The hub is shared by the cases, so the previous case's patient has to go or it would
        // pass for a result of this one.
        home.hub.hub->patient.store(std::nullopt);
        // Fresh fakes start the call counts, the answers and the recorded events from zero; they
        // must be replaced before the view model is made.
        services = std::make_shared<FakeHomeServices>();
        view = std::make_shared<RecordingHomeView>();
        const auto either = [](bool read, auto value) { return read ? answer(std::move(value)) : failure; };
        services->patient.answer({either(c.patientRead, patient("Ann")), answer(patient("Bea")),
                                  either(c.patientRead, patient("Cleo"))});
        // The lists differ in length from load to load, so a count tells which load it came from:
        // 1 doctor after the second load, 2 after the third.
        services->careTeam.answer({either(c.careTeamRead, Doctors{doctor("d1")}),
                                   answer(Doctors{doctor("d2")}),
                                   either(c.careTeamRead, Doctors{doctor("d3"), doctor("d4")})});
        services->locations.answer({either(c.locationsRead, Clinics{clinic("c1"), clinic("c2")}),
                                    answer(Clinics{clinic("c5"), clinic("c6"), clinic("c7")}),
                                    either(c.locationsRead, Clinics{clinic("c3")})});
        auto model = makeViewModel();

        load(*model);
        EXPECT_EQ(describe(model->sections()), c.firstSections);
        EXPECT_EQ(hubPatientName(), c.firstHubPatient);
        // A failed first read has no earlier name to keep, so the name is empty.
        EXPECT_EQ(model->patientHumanName(), c.patientRead ? "Ann" : "");
        // This load succeeds in all its parts and provides what a failing third load falls back
        // on.
        load(*model);
        load(*model);
        EXPECT_EQ(describe(model->sections()), c.thirdSections);
        EXPECT_EQ(hubPatientName(), c.thirdHubPatient);
        EXPECT_EQ(model->patientHumanName(), c.thirdHubPatient);

        // Three arguments for three loads show that a failed read does not stop later loads from
        // asking again, with the same stored patient id.
        EXPECT_EQ(services->patient.arguments(), std::vector<std::string>(3, "pat-1"));
        EXPECT_EQ(services->careTeam.arguments(), std::vector<std::string>(3, "pat-1"));
        // With the EPIC source the clinics are not asked for at all, which is why its cases have
        // no clinics even where the location read is marked as succeeding.
        EXPECT_EQ(services->locations.arguments().size(), c.source == FHIRServiceType::HAPI ? 3u : 0u);
        // When several parts of one load fail there is still one alert: the case with three
        // failing reads also expects 2 for its two failing loads.
        EXPECT_EQ(view->record().errors, c.alerts);
        EXPECT_EQ(view->record().started, 3);
    }
}

TEST_F(HomeViewModelTest, ALoadOvertakenByANewerOneIsDropped) {
    home.setNetwork(Status::satisfied);
    services->patient.answer({answer(patient("Stale")), answer(patient("Fresh"))});
    services->careTeam.answer({answer(Doctors{doctor("old")}), answer(Doctors{doctor("new")})});
    services->locations.answer({answer(Clinics{}), answer(Clinics{})});
    // Keeps the first patient read waiting, so the first load cannot finish before the second one
    // does.
    services->patient.hold(0);
    auto model = makeViewModel();
    // The number of owners with no load running, used below to tell when the first load has let go
    // of the view model.
    const auto owners = model.use_count();

    model->fetchAppointments();
    // Makes sure the first load has taken read number 0, the one that is held and answers "Stale".
    // Otherwise the second load could get there first and be held in its place.
    ASSERT_TRUE(eventually([&] { return services->patient.arguments().size() == 1; }));
    load(*model);
    EXPECT_EQ(model->patientHumanName(), "Fresh");

    services->patient.release(0);
    // The first load's task and its main-queue step both hold the view model until they are done.
    ASSERT_TRUE(eventually([&] { return model.use_count() == owners; }));
    // Unchanged after the late answer came in, both here and in the hub.
    EXPECT_EQ(model->patientHumanName(), "Fresh");
    EXPECT_EQ(hubPatientName(), "Fresh");
    EXPECT_EQ(describe(model->sections()), "doctors 1");
    // One end for two loads: the overtaken one does not report its end either, so it cannot stop
    // the spinner of a newer load.
    EXPECT_EQ(view->record().ended, 1);
}

TEST_F(HomeViewModelTest, ThePreferredPlaceComesFromAPatientWithBothCoordinates) {
    // The coordinates are texts because the patient carries them that way; placed says whether a
    // preferred place is expected.
    struct Case {
        std::optional<std::string> latitude, longitude;
        bool placed;
    };
    home.setNetwork(Status::satisfied);
    services->careTeam.answer({answer(Doctors{})});
    services->locations.answer({answer(Clinics{})});
    // Only the first row has two coordinates that read as numbers. A missing one, or a word such
    // as "north", leaves the place unset.
    for (const auto& c : std::vector<Case>{{"42.3601", "-71.0589", true},
                                           {"42.3601", std::nullopt, false},
                                           {std::nullopt, std::nullopt, false},
                                           {"north", "-71.0589", false}}) {
        SCOPED_TRACE(c.latitude.value_or("none") + " " + c.longitude.value_or("none"));
        // Cleared for each row, since the place found for the first would otherwise still be there
        // for the rows that expect none.
        home.hub.hub->userPreferredLocation.store(std::nullopt);
        services->patient.answer({answer(patient("Ann", c.latitude, c.longitude))});
        // A new view model per row is needed, because one that has already read a patient does not
        // set the place again.
        auto model = makeViewModel();
        load(*model);
        const auto place = home.hub.hub->userPreferredLocation.load();
        ASSERT_EQ(place.has_value(), c.placed);
        if (!place)
            continue;
        EXPECT_EQ(place->name, "Boston");
        EXPECT_EQ(place->placeId, "");
        EXPECT_EQ(place->formattedAddress, "Boston, MA");
        EXPECT_DOUBLE_EQ(place->geometry.location.lat, 42.3601);
        EXPECT_DOUBLE_EQ(place->geometry.location.lng, -71.0589);
    }
}

TEST_F(HomeViewModelTest, OnlyTheFirstLoadThatReadsAPatientSetsThePlaceSoAChosenOneSurvivesReloads) {
    home.setNetwork(Status::satisfied);
    // The first read fails and the second succeeds; the third load also reads Ann, so it would
    // have a place to set.
    services->patient.answer({failure, answer(patient("Ann"))});
    services->careTeam.answer({answer(Doctors{})});
    services->locations.answer({answer(Clinics{})});
    auto model = makeViewModel();

    load(*model);
    // A failed read does not use up the one chance to set the place, as the second load shows.
    EXPECT_FALSE(home.hub.hub->userPreferredLocation.load());
    load(*model);
    ASSERT_TRUE(home.hub.hub->userPreferredLocation.load());
    EXPECT_EQ(home.hub.hub->userPreferredLocation.load()->name, "Boston");

    const VTGMPlaceDetailModel chosen("Cambridge", "place-7", "Cambridge, MA",
                                      VTGMGeometryModel({42.37, -71.11}));
    // Stands for a place picked by the user after the dashboard had set Boston.
    home.hub.hub->userPreferredLocation.store(chosen);
    load(*model);
    // The third load reads the patient again, yet Cambridge stays: the view model has already set
    // its place once.
    EXPECT_EQ(home.hub.hub->userPreferredLocation.load(), chosen);
}

TEST_F(HomeViewModelTest, ACardOpensItsModelAndAnIndexOutsideTheListNothing) {
    home.setNetwork(Status::satisfied);
    services->patient.answer({answer(patient("Ann"))});
    services->careTeam.answer({answer(Doctors{doctor("d1"), doctor("d2"), doctor("d3")})});
    services->locations.answer({answer(Clinics{clinic("c1")})});
    auto model = makeViewModel();
    load(*model);

    // The first number is the card's position, so 2 opens the third doctor, d3. The second number
    // does not matter: the clinic below is found with 1 there as well.
    model->didSelectDoctor({2, 0});
    model->didSelectClinic({0, 1});
    // With three doctors the last position is 2, so 3 is just past the end. The clinic calls below
    // try a negative position and one past a list of one.
    model->didSelectDoctor({3, 0});
    model->didSelectClinic({-1, 0});
    model->didSelectClinic({1, 0});
    // Two entries for five calls: the three positions outside their lists reached the view with
    // nothing.
    EXPECT_EQ(view->record().opened, (std::vector<std::string>{"doctor d3", "clinic c1"}));
}

// Counts what the services would send.
class CountingNetwork final : public VTNetworkManagerProvider {
public:
    // Counts before it throws, so a request that gets this far is noticed even though it then
    // fails like a network error.
    Foundation::Data makeAPICall(const Foundation::URLRequest&) override {
        ++sent;
        throw std::runtime_error("not served");
    }
    void makeDecodingAPICall(const Foundation::URLRequest&, const BodyReader&) override {
        ++sent;
        throw std::runtime_error("not served");
    }
    // Atomic because requests can come from a load's own thread while the test reads the count.
    std::atomic<int> sent{0};
};

// Passes an empty patient id to the hub, together with the EPIC source, which does not read
// locations.
struct NoPatientIdTest : HomeViewModelTest {
    NoPatientIdTest() : HomeViewModelTest(FHIRServiceType::EPIC, "") {}
};

TEST_F(NoPatientIdTest, WithoutAStoredPatientIdTheRealServicesSendNothingAndTheLoadFails) {
    home.setNetwork(Status::satisfied);
    auto network = std::make_shared<CountingNetwork>();
    const auto fhir = home.hub.hub->fhirServiceManager();
    // The real patient and care-team services run over the counting network. The location service
    // can be null because the EPIC source does not use it.
    auto model = UIKit::make<VTHomeViewModel>(std::make_shared<VTPatientService>(network, fhir), nullptr,
                                              VTKeychainWrapper::current(), nullptr, nullptr, nullptr,
                                              nullptr, std::make_shared<VTCareTeamService>(network, fhir));
    model->setView(view);
    // Returns although nothing can be read, so a load that fails in every part still reports its
    // end.
    load(*model);
    EXPECT_EQ(network->sent, 0);
    // Both the patient and the care-team reads fail for want of an id, but they belong to one load
    // and give one alert.
    EXPECT_EQ(view->record().errors, 1);
    EXPECT_TRUE(model->sections().empty());
    EXPECT_EQ(model->patientHumanName(), "");
}

TEST(HomeCardDataTest, CardsShowTheModelsTextsAndTheDefaultPictureWhenTheyHaveNone) {
    // The default pictures are expected under the current environment's backend, so the expected
    // addresses are built from it and not written out.
    const auto backend = vtwsBaseURL(currentEnvironment());
    struct Case {
        // An absent picture and an empty one are separate rows, because both have to lead to the
        // default.
        std::optional<std::string> picture, name;
        std::string shownPicture, doctorTitle, clinicTitle;
    };
    for (const auto& c :
         std::vector<Case>{{"https://pictures.example/p.png", "ANNA de la CRUZ",
                            "https://pictures.example/p.png", "ANNA de la CRUZ", "Anna De La Cruz"},
                           {"", std::nullopt, "default", "", ""},
                           {std::nullopt, "omar", "default", "omar", "Omar"}}) {
        auto practitioner = VTPractitionerModel::make();
        practitioner->profileImageURL = c.picture;
        practitioner->name = c.name;
        auto location = VTLocationModel::make();
        location->imageURL = c.picture;
        location->name = c.name;
        // The word "default" in a row stands for two addresses, as the doctor's and the clinic's
        // fallback pictures are different files.
        const bool fallback = c.shownPicture == "default";
        EXPECT_EQ(practitioner->imageURLString(),
                  fallback ? backend + "assets/default-doctor.png" : c.shownPicture);
        EXPECT_EQ(location->cardImageURLString(),
                  fallback ? backend + "assets/default-clinic.png" : c.shownPicture);
        // A doctor's name is shown as it is, while a clinic's is capitalised word by word: "ANNA
        // de la CRUZ" stays so for the doctor and becomes "Anna De La Cruz" for the clinic. A
        // missing name gives an empty title.
        EXPECT_EQ(practitioner->title(), c.doctorTitle);
        EXPECT_EQ(practitioner->subTitle(), "");
        EXPECT_EQ(location->cardTitle(), c.clinicTitle);
        EXPECT_EQ(location->cardSubTitle(), "");
    }
}

} // namespace
