// End to end against the sandbox: a seed patient already signed in (user pool and stored patient
// id) is launched onto the tab bar, whose home tab loads the dashboard through the app's real
// services: the greeting with the seed's name, the clinics and the care team's doctors. The
// profile lists the seed's details, and logging out puts sign-in in place of the tab bar. A
// dashboard load still running at log-out never reaches the next patient signed in.

#include "AppTestSupport/HomeTestSupport.h"

#include "HTTPClient/Session.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Home/Profile/ProfileViewController.h"
#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCell.h"
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCell.h"
#include "VantraCore/Modules/Home/VTHomeConstants.h"
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeViewController.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include "Foundation/UserDefaults.h"
#include "TestSupport/Settle.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace VantraCore;

namespace {

// The first view of that type in the tree, depth first.
template <class View> std::shared_ptr<View> first(const std::shared_ptr<UIKit::UIView>& root) {
    // The root itself is tested before its children, so a root of the wanted type wins over its
    // descendants. The root must not be null, because its subviews are read when the cast fails.
    if (auto view = std::dynamic_pointer_cast<View>(root))
        return view;
    for (const auto& subview : root->subviews())
        if (auto found = first<View>(subview))
            return found;
    // A tree without such a view gives null, which the caller has to check before using the
    // result.
    return nullptr;
}

// Starts a sandbox per test and points the process-wide settings and user pool client at it.
// Because those are shared by the whole process, TearDown has to reset them or the next test would
// inherit a stopped server.
class HomeDashboardSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::SandboxOptions options;
        // The server writes into this test's own temporary folder, so changes made by one test do
        // not carry over to another.
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        // By the usual socket convention port 0 takes a free port, so the addresses are known only
        // once the server runs. They are read back below from the files and peers the sandbox
        // names.
        options.port = 0;
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        // Has to follow start(), since the settings come from the environment file of the running
        // sandbox.
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
        configureImageLoader();
        // The user pool's client, trusting the sandbox's CA, with the seed user signed in.
        const auto settings = nlohmann::json::parse(std::ifstream(sandbox->sandboxFile()));
        // at() throws on a missing key and get() on a wrong type, so an incomplete sandbox file
        // fails the set-up here and not later as a sign-in that goes wrong.
        const auto& pool = settings.at("userPool");
        HTTPClient::SessionConfiguration configuration;
        configuration.additionalCertificateAuthorityFile = sandbox->certificateAuthorityFile();
        UserPoolSignIn::AWSMobileClient::setShared(UserPoolSignIn::AWSMobileClient::make(
            UserPoolSignIn::UserPoolConfiguration{
                *Foundation::URL::fromString(pool.at("endpoint").get<std::string>()),
                pool.at("poolId").get<std::string>(), pool.at("appClientId").get<std::string>()},
            HTTPClient::Session::make(configuration)));
    }
    void TearDown() override {
        // Steps still queued on the main run loop run first, while the shared client, the settings
        // and the server they may use are still there. The server goes last.
        Foundation::RunLoop::main().drain();
        UserPoolSignIn::AWSMobileClient::setShared(nullptr);
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }

    // Blocks the calling thread until the callback has fired, which also keeps the promise
    // captured by reference alive for it. The callback must therefore not depend on the main run
    // loop, which does not turn during the wait.
    void signIn(const std::string& user, const std::string& password) {
        std::promise<bool> signedIn;
        UserPoolSignIn::AWSMobileClient::shared()->signIn(user, password, [&](auto state, auto) {
            signedIn.set_value(state == UserPoolSignIn::UserState::signedIn);
        });
        ASSERT_TRUE(signedIn.get_future().get());
    }
    // Polls until the tab bar is the root and the greeting matches, and gives false when the time
    // runs out. The root is checked too, so a label on another root screen cannot satisfy it.
    bool showsDashboardOf(const std::string& greeting) {
        return driver.waitFor(
            [&] {
                return std::dynamic_pointer_cast<VTTabBarController>(driver.window()->rootViewController()) &&
                       text("patientNameLabel") == greeting;
            },
            30);
    }
    // A missing label and a label without text both read as an empty string. A comparison with
    // expected text then fails normally, but a check that the text differs also passes when the
    // label is absent.
    std::string text(const std::string& identifier) {
        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find(identifier));
        return label ? label->text().value_or("") : "";
    }

    // Declared before the server, so it is destroyed after it and the folder outlives the process
    // using it.
    TestSupport::TemporaryDirectory data{"vantra-home-sandbox"};
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    // The hub starts with an empty patient id; the tests that launch the app store the seed's id
    // themselves.
    HomeTestSupport::HomeHub home{FHIRServiceType::HAPI, ""};
    ShellTestSupport::RecordingCreators recording;
    // The initialiser calls recording.table(), so recording has to be declared above this member.
    ShellTestSupport::ScopedCreators creators{[this] {
        auto table = recording.table();
        // Replaces just the home entry of the recording table with the real coordinator, so the
        // dashboard under test is genuine while the other entries stay as the table had them.
        table.home = [](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
            return std::make_shared<VTHomeCoordinator>(navigation);
        };
        return table;
    }()};
    // Being the last member, the driver and its window are destroyed first, while the creators,
    // the hub and the server still exist.
    TestSupport::CheckedScreenDriver driver;
};

TEST_F(HomeDashboardSandboxTest, TheDefaultCardPicturesAreServedByTheBackend) {
    HTTPClient::SessionConfiguration configuration;
    configuration.additionalCertificateAuthorityFile = sandbox->certificateAuthorityFile();
    auto session = HTTPClient::Session::make(configuration);
    for (const auto picture :
         {VTHomeConstants::defaultDoctorImageURL, VTHomeConstants::defaultClinicImageURL}) {
        const auto url = defaultImageURL(picture);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // URL starts with the backend's address. Any other URL gives npos.
        ASSERT_EQ(url.rfind(sandbox->peer("backend").baseURL, 0), 0u) << url;
        // The request runs on its own thread and get() waits for it, so the captured references
        // stay valid. An exception from a failed request or validation is rethrown here and fails
        // the test.
        const auto body =
            std::async(std::launch::async, [&] {
                return session->request(Foundation::URLRequest(*Foundation::URL::fromString(url)))
                    ->validate()
                    .responseData()
                    .toString();
            }).get();
        // A PNG file starts with one non-text byte followed by the letters P, N and G, so the
        // comparison skips index 0 and takes the next three. An error page sent with a success
        // status would fail here.
        EXPECT_EQ(body.substr(1, 3), "PNG") << url;
    }
}

TEST_F(HomeDashboardSandboxTest, ASignedInSeedPatientSeesTheDashboardAndTheProfileAndLogsOut) {
    signIn("emily.carter", "Sandbox-Emily-1");
    // Both the user pool sign-in and the stored patient id have to be in place before start(),
    // which then launches onto the tab bar.
    VTKeychainWrapper::current()->setPatientID("pat-1001");
    setHasRunBefore(Foundation::UserDefaults::standard(), true);
    home.setNetwork(Network::NWPath::Status::satisfied);

    home.hub.hub->start(driver.window(), std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
    ASSERT_TRUE(driver.waitFor(
        [&] {
            return std::dynamic_pointer_cast<VTTabBarController>(driver.window()->rootViewController()) !=
                   nullptr;
        },
        20));
    ASSERT_TRUE(driver.waitFor([&] { return text("patientNameLabel") == "Hi, Emily"; }, 30))
        << driver.dumpTree();
    // The lambda confines the strong pointers to the tab bar and the navigation stack. Held in the
    // test body they would keep the dashboard alive, and the expiry check at the end could not
    // succeed.
    std::weak_ptr<UIKit::UIViewController> dashboard = [&] {
        auto tabs = std::dynamic_pointer_cast<VTTabBarController>(driver.window()->rootViewController());
        auto stack =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(tabs->viewControllers().front());
        return std::dynamic_pointer_cast<VTHomeViewController>(stack->viewControllers().front());
    }();
    // A failed cast would leave an empty weak pointer, which counts as expired from the start and
    // would make the last check pass without proving anything.
    ASSERT_TRUE(dashboard.lock());
    driver.finishAnimations();
    EXPECT_TRUE(driver.findText("Back Bay Primary Care")) << "the first of the backend's clinics";
    EXPECT_TRUE(driver.findText("Dr. Anna Berg")) << "the first of the care team";
    // These strong references to the cells last until the test ends, so the final expiry check
    // also demands that a cell does not own the dashboard.
    auto clinics = first<VTClinicListTableCell>(driver.window());
    auto doctors = first<VTDoctorListTableCell>(driver.window());
    ASSERT_TRUE(clinics && doctors);
    // Counts the carousel's data and not the cells on screen, so cards scrolled out of view are
    // included.
    EXPECT_EQ(clinics->collectionView()->cellDataSource().size(), 15u) << "every location of the backend";
    EXPECT_EQ(doctors->collectionView()->cellDataSource().size(), 3u) << "the seed's care team";
    // Nothing in the test chooses a place, so this one was set by the dashboard's load from the
    // patient's address.
    const auto place = home.hub.hub->userPreferredLocation.load();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->formattedAddress, "Boston, MA");
    EXPECT_DOUBLE_EQ(place->geometry.location.lat, 42.3527);

    ASSERT_TRUE(driver.tap("profileButton"));
    driver.finishAnimations();
    // The number in the identifier is the row: 0 holds the first name, 1 the phone number and 2
    // the e-mail address.
    EXPECT_EQ(text("secondaryDescriptionLabel-0"), "Emily");
    EXPECT_EQ(text("secondaryDescriptionLabel-1"), "(617) 555-8001");
    EXPECT_EQ(text("secondaryDescriptionLabel-2"), "emily.carter@example.com");

    ASSERT_TRUE(driver.tap("logoutButton"));
    ASSERT_TRUE(driver.waitFor([&] { return ShellTestSupport::rootName(*driver.window()) == "login"; }, 20));
    // Read with no further wait, so the stored id and the user pool session must already be
    // cleared when the sign-in screen becomes the root.
    EXPECT_FALSE(VTKeychainWrapper::current()->patientID());
    EXPECT_FALSE(UserPoolSignIn::AWSMobileClient::shared()->isSignedIn());
    // With the tab bar go the dashboard, its view model and its coordinator, which only it holds.
    EXPECT_TRUE(driver.waitFor([&] { return dashboard.expired(); }));
}

TEST_F(HomeDashboardSandboxTest, ADashboardLoadInFlightAtLogOutNeverReachesTheNextPatient) {
    signIn("emily.carter", "Sandbox-Emily-1");
    VTKeychainWrapper::current()->setPatientID("pat-1001");
    setHasRunBefore(Foundation::UserDefaults::standard(), true);
    home.setNetwork(Network::NWPath::Status::satisfied);
    home.hub.hub->start(driver.window(), std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
    ASSERT_TRUE(showsDashboardOf("Hi, Emily")) << driver.dumpTree();

    // The dashboard reloads when the network comes back, also under the profile; the server
    // keeps that load's read of Emily until she has logged out.
    auto arrived = std::make_shared<std::promise<void>>();
    auto arrival = arrived->get_future();
    // Opens the gate the server's handler waits at. As a local of the test body it is destroyed
    // before TearDown, so a test that ends early still frees the handler before the server is
    // stopped.
    struct Release {
        std::promise<void> promise;
        bool done = false;
        void now() {
            // exchange returns the old flag: the first call sees false and sets the promise, the
            // destructor's later call sees true and skips it. Setting a promise twice would throw.
            if (!std::exchange(done, true))
                promise.set_value();
        }
        ~Release() { now(); } // also when the test fails before it lets go
    } release;
    Sandbox::FaultPlan::Fault held;
    held.method = "GET";
    held.path = "/fhir/Patient/pat-1001";
    held.afterHandling = true;
    // share() turns the future into one that can be copied together with the handler, which a
    // plain future cannot. The arrival promise is held through a shared pointer for the same
    // reason.
    held.onArrival = [arrived, released = release.promise.get_future().share()] {
        arrived->set_value();
        released.wait();
    };
    // Armed after the first dashboard load has finished, so the fault catches the reload's read
    // and not the one that showed Emily.
    sandbox->failOnce(held);
    // The profile is opened before the reload starts, so the log-out button is already within
    // reach while the read is held.
    ASSERT_TRUE(driver.tap("profileButton"));
    driver.finishAnimations();
    // The network is already satisfied, so it has to drop first for the next line to count as a
    // return.
    home.setNetwork(Network::NWPath::Status::unsatisfied);
    home.setNetwork(Network::NWPath::Status::satisfied);
    // Looks at the future without blocking, so waitFor can keep the screen running while the
    // reload gets under way. Log-out must not begin before the server has the request.
    ASSERT_TRUE(driver.waitFor(
        [&] { return arrival.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20));
    ASSERT_TRUE(driver.tap("logoutButton"));
    ASSERT_TRUE(driver.waitFor([&] { return ShellTestSupport::rootName(*driver.window()) == "login"; }, 20));
    // Checked while the read is still held: log-out itself has emptied the hub, so a patient found
    // there afterwards can only come from the late answer.
    EXPECT_FALSE(home.hub.hub->patient.load());

    release.now();
    ASSERT_TRUE(TestSupport::settle()); // Emily's read has come back and was handled
    EXPECT_FALSE(home.hub.hub->patient.load()) << "the signed-out patient came back into the hub";
    EXPECT_FALSE(VTKeychainWrapper::current()->patientID());

    // Marcus signs in; his own patient read fails (and its one retry), so nothing replaces
    // what the hub holds.
    signIn("marcus.johnson", "Sandbox-Marcus-2");
    VTKeychainWrapper::current()->setPatientID("pat-1002");
    for (int attempt = 0; attempt < 2; ++attempt)
        sandbox->failOnce({"GET", "/fhir/Patient/pat-1002", 500});
    // Puts up the tab bar for the new patient directly, in the same hub that served Emily, so
    // anything left over from her would show.
    home.hub.hub->appCoordinator()->addTabBarCoordinators();
    ASSERT_TRUE(driver.waitFor(
        [&] {
            // Each poll moves the driver's time on by half a second, otherwise the delayed retry
            // would not run and the alert would not come.
            driver.advance(0.5); // the retry's delay
            return driver.visibleAlert() != nullptr;
        },
        30))
        << driver.dumpTree();
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    driver.finishAnimations();
    // With Marcus's read failed there is no name to expect, so the test only rules out Emily's; an
    // empty greeting passes as well.
    EXPECT_NE(text("patientNameLabel"), "Hi, Emily");
    EXPECT_FALSE(home.hub.hub->patient.load());
    ASSERT_TRUE(driver.tap("profileButton"));
    driver.finishAnimations();
    EXPECT_NE(text("secondaryDescriptionLabel-0"), "Emily") << "the profile lists the previous patient";
    EXPECT_NE(text("secondaryDescriptionLabel-2"), "emily.carter@example.com");
}

} // namespace
