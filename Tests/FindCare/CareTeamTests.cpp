// The care team: the sections the two fetches make (lists, no lists, failures), the one alert,
// the row identifiers, the routes to the practitioner screen and the find-care home, a missing
// patient, and release after the screen is popped.

#include "FindCareTestSupport.h"

#include "Foundation/IndexPath.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamCoordinator.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewController.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestServiceProtocol.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

// Drives the care team screen on a real navigation stack, with two fake services in place of the
// network. Each fake passes its fetch to a `Scripted`, which logs the patient ID and then gives a
// list, gives nothing or throws. The fixture sets a patient and registers recording routes, and
// `open()` builds the screen, pushes it and waits for the help button. A test therefore sets
// answers and patient before `open()`, and afterwards reads the view model's sections, the cells
// on screen, the alert and the recorded route starts.
enum class Answer { list, none, failure };

// One fetch's scripted outcome and its call log, shared by both fakes. `answer` and `list` are set
// without the lock, so they must be in place before `open()` starts the fetches.
template <class Model> struct Scripted {
    Answer answer = Answer::list;
    std::vector<std::shared_ptr<Model>> list;
    std::vector<std::string> patientIDs;
    std::mutex mutex;
    std::optional<std::vector<std::shared_ptr<Model>>> call(const std::string& patientID,
                                                            const char* failure) {
        // The lock lets `call` run on whatever thread the fetch uses.
        std::lock_guard lock(mutex);
        // Logged before the outcome is chosen, so calls that throw or give nothing count too.
        patientIDs.push_back(patientID);
        if (answer == Answer::failure)
            throw std::runtime_error(failure);
        // No list at all, which is different from an empty list.
        if (answer == Answer::none)
            return std::nullopt;
        return list;
    }
};

struct FakeCareTeamService final : VTCareTeamServiceProtocol {
    std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>
    fetchCareTeamList(const std::string& id) override {
        return script.call(id, "care team failed");
    }
    Scripted<VTPractitionerModel> script;
};

struct FakeRequestService final : VTServiceRequestServiceProtocol {
    std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>>
    fetchServiceRequestList(const std::string& id) override {
        return script.call(id, "service requests failed");
    }
    Scripted<VTServiceRequestModel> script;
};

// Only the practitioner's name is set; the tests need nothing else from a request.
std::shared_ptr<VTServiceRequestModel> request(const std::string& practitioner) {
    auto model = VTServiceRequestModel::make();
    model->practitionerName = practitioner;
    return model;
}

// A route started without data (the find-care home).
class PlainRoute final : public VTNavigationCoordinator {
public:
    // Keeps a reference, so the vector must outlive the route. The fixture's `homeStarts` does.
    explicit PlainRoute(std::vector<std::string>& starts) : starts_(starts) {}
    using VTNavigationCoordinator::start;
    // Overriding one overload hides the others of the base class, which is why the using
    // declaration stands above.
    void start() override { starts_.push_back("findCareHome"); }

private:
    std::vector<std::string>& starts_;
};

// Member order matters: the two start logs come first, so they are destroyed last, after the
// routes and screens that may still refer to them.
struct CareTeamTest : ::testing::Test {
    std::vector<RecordingRoute::Start> practitionerStarts;
    std::vector<std::string> homeStarts;
    // `table()` runs here, before the members below are constructed. It only captures `this`; the
    // logs are touched when a route is created.
    ShellTestSupport::ScopedCreators scoped{table()};
    std::shared_ptr<FakeCareTeamService> careTeam = std::make_shared<FakeCareTeamService>();
    std::shared_ptr<FakeRequestService> requests = std::make_shared<FakeRequestService>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTCareTeamViewController> screen;
    // Weak, so that the fixture itself doesn't keep the view model or coordinator alive and their
    // release can be observed.
    std::weak_ptr<VTCareTeamViewModel> weakViewModel;
    std::weak_ptr<VTCareTeamCoordinator> weakCoordinator;

    // The default setup: a signed-in patient, two practitioners and one service request. That
    // makes two sections, with the care team rows at 1-0 and 1-1.
    CareTeamTest() {
        VTKeychainWrapper::current()->setPatientID(std::string("pat-1001"));
        careTeam->script.list = {practitioner("pr-1", "anna berg"), practitioner("pr-2", "li chen")};
        requests->script.list = {request("Dr. Rivera")};
    }
    VTCoordinatorCreators table() {
        VTCoordinatorCreators creators;
        creators.practitionerDetail = [this](const std::shared_ptr<UINavigationController>& navigation) {
            return std::make_shared<RecordingRoute>("practitionerDetail", navigation, practitionerStarts);
        };
        creators.findCareHome = [this](const std::shared_ptr<UINavigationController>&) {
            return std::make_shared<PlainRoute>(homeStarts);
        };
        return creators;
    }
    // Can be called again within one test. Each call makes a new view model, coordinator and
    // screen, and replaces the fixture's pointers to the previous ones.
    void open() {
        auto viewModel = make<VTCareTeamViewModel>(careTeam, requests);
        auto coordinator = std::make_shared<VTCareTeamCoordinator>(navigation);
        screen = make<VTCareTeamViewController>(viewModel, coordinator);
        // The screen needs the view model to be built, so the link back can be set only
        // afterwards, and it is in place before the push.
        viewModel->setView(screen);
        weakViewModel = viewModel;
        weakCoordinator = coordinator;
        navigation->pushViewController(screen, false);
        driver.runLoop();
        auto button = driver.find("helpMeButton");
        ASSERT_TRUE(button);
        // The button exists from the start but may be hidden. Its appearance is the signal that
        // the screen is ready to be checked, with or without a patient.
        ASSERT_TRUE(driver.waitFor([&] { return !button->isHidden(); }));
        driver.runLoop();
    }
    // Null both when nothing is presented and when what is presented isn't an alert.
    std::shared_ptr<UIAlertController> alert() {
        return std::dynamic_pointer_cast<UIAlertController>(screen->presentedViewController());
    }
};

TEST_F(CareTeamTest, SectionsFollowWhatEachFetchGaveAndOneAlertShowsTheFirstFailure) {
    // Three answers for each of two fetches give nine combinations, each on a newly opened screen.
    const Answer answers[] = {Answer::list, Answer::none, Answer::failure};
    for (auto teamAnswer : answers)
        for (auto requestAnswer : answers) {
            SCOPED_TRACE(testing::Message()
                         << "care team " << int(teamAnswer) << ", requests " << int(requestAnswer));
            careTeam->script.answer = teamAnswer;
            requests->script.answer = requestAnswer;
            open();
            // To-be-scheduled comes before the care team, and a fetch without a list adds no
            // section. With a team list and failing requests, `expected` is just `careTeam`, and
            // an alert shows.
            std::vector<VTCareTeamSection> expected;
            if (requestAnswer == Answer::list)
                expected.push_back(VTCareTeamSection::toBeScheduled);
            if (teamAnswer == Answer::list)
                expected.push_back(VTCareTeamSection::careTeam);
            auto viewModel = weakViewModel.lock();
            EXPECT_EQ(viewModel->sections(), expected);
            const bool fails = teamAnswer == Answer::failure || requestAnswer == Answer::failure;
            EXPECT_EQ(bool(alert()), fails);
            EXPECT_TRUE(driver.findText("Who would you like to see?"));
            // The alert has to be gone before the pop, or it would still be up when the next
            // combination opens. The animations are finished before the tap and after it.
            if (alert()) {
                driver.finishAnimations();
                ASSERT_TRUE(driver.tapAlertAction("Ok"));
                driver.finishAnimations();
                ASSERT_TRUE(driver.waitFor([&] { return !alert(); }));
            }
            navigation->popViewController(false);
            driver.runLoop();
        }
    // One care team fetch per combination, 3 × 3 = 9, failures included. A retry or a skipped
    // fetch would change the length.
    EXPECT_EQ(careTeam->script.patientIDs, std::vector<std::string>(9, "pat-1001"));
}

TEST_F(CareTeamTest, RowsCarryTheirSectionAndOpenThePractitionerWithoutAnId) {
    open();
    ASSERT_EQ(weakViewModel.lock()->numberOfSections(), 2);
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-1-0"));
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-1-1"));
    // Section 0 holds the to-be-scheduled card, which isn't a provider cell, so this identifier
    // must not exist yet.
    EXPECT_FALSE(driver.find("VTProviderTableViewCell-0-0"));

    weakViewModel.lock()->didSelect(Foundation::IndexPath(0, 0)); // a to-be-scheduled card opens nothing
    EXPECT_TRUE(practitionerStarts.empty());
    ASSERT_TRUE(driver.tap("VTProviderTableViewCell-1-1"));
    ASSERT_EQ(practitionerStarts.size(), 1u);
    // `any_cast` throws if the route was started with another type, which fails the test.
    auto input = std::any_cast<VTPractitionerDetailInput>(practitionerStarts[0].data);
    // Row 1 of the care team is "pr-2". The whole model is handed over, so the separate ID stays
    // empty.
    EXPECT_EQ(input.practitionerModel->id.get(), std::optional<std::string>("pr-2"));
    EXPECT_FALSE(input.practitionerId);

    // Without to-be-scheduled services the care team is the first section.
    navigation->popViewController(false);
    driver.runLoop();
    requests->script.answer = Answer::none;
    open();
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-0-0"));
}

TEST_F(CareTeamTest, HelpMeFindCareOpensTheHomeAndTheScreenGoesWhenPopped) {
    open();
    ASSERT_TRUE(driver.tap("helpMeButton"));
    EXPECT_EQ(homeStarts, std::vector<std::string>{"findCareHome"});
    // Tapping the screen's own bar button takes it off the stack, so this covers the way a user
    // leaves.
    ASSERT_TRUE(driver.tap(screen->barButtonItem()->view()));
    driver.finishAnimations();
    driver.runLoop();
    // The fixture's pointer is a strong one and would keep the screen, and what it owns, alive
    // after the pop.
    screen.reset();
    EXPECT_TRUE(driver.waitFor([&] { return weakViewModel.expired() && weakCoordinator.expired(); }));
}

TEST_F(CareTeamTest, WithoutAPatientNoRequestGoesOutAndOneAlertShows) {
    // Overrides the patient set by the constructor, and must come before `open()`.
    VTKeychainWrapper::current()->setPatientID(std::nullopt);
    open();
    EXPECT_TRUE(careTeam->script.patientIDs.empty());
    EXPECT_TRUE(requests->script.patientIDs.empty());
    EXPECT_TRUE(alert());
    EXPECT_EQ(weakViewModel.lock()->numberOfSections(), 0);
    EXPECT_TRUE(driver.findText("Who would you like to see?"));
}

} // namespace
