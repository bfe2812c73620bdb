/*
 * Drives the app coordinator with a fake sign-in client and a table of recording creators, and
 * reads the outcome from the window's root, the keychain and the client's counters. It covers the
 * root chosen at launch, a sign-out asked for twice, the return to a tab's first screen, a creator
 * that is absent and a keychain that cannot be opened. Each test builds a Shell first, since that
 * installs the hub and the creators the coordinator works with. Queued work and animations need
 * the driver to run the loop, so the tests pump it before they check.
 */
#include "AppTestSupport/ShellTestSupport.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/LogCapture.h"
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace VantraCore;
using namespace ShellTestSupport;
using UserPoolSignIn::UserState;

namespace {

// The tab bar is recognised by type before rootName is asked. An empty window fails the cast as
// well, so rootName also answers for a null root.
std::string shownRoot(const UIKit::UIWindow& window) {
    if (std::dynamic_pointer_cast<VTTabBarController>(window.rootViewController()))
        return "tabBar";
    return rootName(window);
}

// Asks for existence alone, so no result pointer is passed. Any status other than success counts
// as absent.
bool hasKeyItem(const char* tag) {
    return Security::SecItemCopyMatching({{Security::kSecClass, Security::kSecClassKey},
                                          {Security::kSecAttrApplicationTag, std::string(tag)}},
                                         nullptr) == Security::errSecSuccess;
}

VTPatientModel patient() {
    return VTPatientModel("pat-1001", "Emily Carter", "", "Emily", "Carter", "", "", "female", "", "", "", "",
                          "Boston", "MA", std::nullopt, std::nullopt);
}

// A test's window, with the table recording what the coordinators ask for.
struct Shell {
    // The state is what the fake client is built with; without one it has no user state to report.
    // The coordinator gets the driver's window and the same client whose counters the tests read.
    explicit Shell(FHIRServiceType source, std::optional<UserState> state = std::nullopt)
        : hub(source), creators(recorder.table()), client(std::make_shared<FakeSignInClient>(state)),
          coordinator(std::make_shared<VTAppCoordinator>(driver.window(), client)) {
        driver.leaks().watch(coordinator);
    }

    // Declaration order matters: the table comes from the recorder, and the coordinator needs the
    // driver's window and the client. In reverse, the coordinator is let go first, before the
    // driver that was told to watch it for leaks.
    ScopedHub hub;
    RecordingCreators recorder;
    ScopedCreators creators;
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<FakeSignInClient> client;
    std::shared_ptr<VTAppCoordinator> coordinator;
};

} // namespace

// Every row fills the stores, launches and checks the result. In the HAPI rows the user state and
// patient id decide, in the EPIC rows the token's expiry. Signed in with "pat-1001" gives the tab
// bar and wipes nothing; the same row with an empty id gives login, a wipe and one sign-out.
TEST(VTAppCoordinatorTest, LaunchChoosesTheRootFromTheStoredState) {
    // These values index expiryTexts below, so both orders must stay the same: none is 0 and picks
    // the empty entry, ahead is 1 and picks the text 60 seconds from now.
    enum Expiry { none, ahead, now, behind, unreadable };
    struct Row {
        const char* name;
        bool hasRunBefore;
        FHIRServiceType source;
        std::optional<UserState> state;
        std::optional<std::string> patientID;
        Expiry expiry;
        // The two are separate outcomes: with no user state, or a stale EPIC token, the keychain
        // is wiped but the client is not asked to sign out.
        bool wiped, signedOut;
        std::string root;
    };
    const auto HAPI = FHIRServiceType::HAPI, EPIC = FHIRServiceType::EPIC;
    const Row rows[] = {
        {"first run forgets the last install's patient", false, HAPI, UserState::signedIn, "pat-1001", none,
         true, true, "login"},
        {"signed in with a patient", true, HAPI, UserState::signedIn, "pat-1001", none, false, false,
         "tabBar"},
        {"signed in, empty patient id", true, HAPI, UserState::signedIn, "", none, true, true, "login"},
        {"signed in, no patient id", true, HAPI, UserState::signedIn, std::nullopt, none, true, true,
         "login"},
        {"no user state", true, HAPI, std::nullopt, "pat-1001", none, true, false, "login"},
        {"signed out", true, HAPI, UserState::signedOut, "pat-1001", none, true, true, "login"},
        {"refresh token refused", true, HAPI, UserState::signedOutUserPoolsTokenInvalid, "pat-1001", none,
         true, true, "login"},
        {"epic token a minute ahead", true, EPIC, std::nullopt, std::nullopt, ahead, false, false, "tabBar"},
        {"epic token expiring now", true, EPIC, std::nullopt, std::nullopt, now, true, false, "login"},
        {"epic token a minute ago", true, EPIC, std::nullopt, std::nullopt, behind, true, false, "login"},
        {"epic expiry unreadable", true, EPIC, std::nullopt, std::nullopt, unreadable, true, false, "login"},
        {"epic without expiry", true, EPIC, std::nullopt, std::nullopt, none, true, false, "login"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built inside the loop so that each row has its own window and client, and the counters
        // below count that row's calls alone.
        Shell shell(row.source, row.state);
        auto& keychain = *VTKeychainWrapper::current();
        setHasRunBefore(shell.hub.defaults.defaults(), row.hasRunBefore);
        // Stored in every row as a marker: whether it is still there after launch tells if the
        // keychain was wiped.
        ASSERT_TRUE(keychain.setDynamicClientID("client-1"));
        // An empty id is still written, which keeps that row apart from the one where the key is
        // never set.
        if (row.patientID) {
            ASSERT_TRUE(keychain.set(std::string_view(*row.patientID), "vtk_patientID"));
        }
        if (row.source == EPIC) {
            ASSERT_TRUE(keychain.setAccessToken("token"));
        }
        // The texts are made anew for each row, just before launch. With an offset of 0 the expiry
        // has been reached by the time it is read, and that row expects login: a token must expire
        // later than now to count.
        const std::optional<std::string> expiryTexts[] = {std::nullopt, dateAndTimeInString(60),
                                                          dateAndTimeInString(0), dateAndTimeInString(-60),
                                                          "Dec 15, 2026 at 7:30:00 PM EST"};
        if (const auto& text = expiryTexts[row.expiry]) {
            ASSERT_TRUE(keychain.setAccessTokenExpiryTime(text));
        }

        shell.coordinator->start();
        // The client answers away from the main thread, so the root may not be set when start
        // returns.
        ASSERT_TRUE(
            shell.driver.waitFor([&] { return shell.driver.window()->rootViewController() != nullptr; }));

        EXPECT_EQ(shownRoot(*shell.driver.window()), row.root);
        EXPECT_EQ(!keychain.dynamicClientID(), row.wiped);
        EXPECT_EQ(shell.client->signOutCalls, row.signedOut ? 1 : 0);
        // The EPIC rows decide without asking the client for its state, so it must stay
        // uninitialised there, and there is no answering thread to check.
        EXPECT_EQ(shell.client->initializeCalls, row.source == HAPI ? 1 : 0);
        if (row.source == HAPI) {
            EXPECT_FALSE(shell.client->answeredOnMainThread);
        }
        // Launch must leave the flag set even on a first run; otherwise the next launch would
        // forget the patient again.
        EXPECT_TRUE(hasRunBefore(shell.hub.defaults.defaults()));
    }
}

// Fills each place that holds something of the user, namely the key pair, the stored patient id
// and the hub's patient and location, so that a sign-out that skips one of them fails here.
TEST(VTAppCoordinatorTest, SignOutForgetsTheUserOnceForRequestsArrivingTogether) {
    // The Epic source still signs out of the user-pool client.
    Shell shell(FHIRServiceType::EPIC);
    auto& keychain = *VTKeychainWrapper::current();
    shell.coordinator->addTabBarCoordinators();
    ASSERT_EQ(shownRoot(*shell.driver.window()), "tabBar");
    ASSERT_TRUE(JWTManager::shared().generateNewKeyPair());
    ASSERT_TRUE(keychain.setPatientID("pat-1001"));
    shell.hub.hub->patient.store(patient());
    shell.hub.hub->userPreferredLocation.store(VTGMPlaceDetailModel(
        "Boston", "place-1", "Boston, MA", VTGMGeometryModel(VTGMLocation(42.36, -71.06))));

    // The interceptor and the log-out button, both queued on the main queue.
    for (int i = 0; i < 2; ++i)
        Foundation::DispatchQueue::main().async([coordinator = shell.coordinator] { coordinator->sigOut(); });
    // Neither block has run before this point. Here both run in turn: the first ends the session
    // and shows login, and the second must find that done, hence the counts of 1.
    shell.driver.runLoop();

    EXPECT_EQ(shell.client->signOutCalls, 1);
    EXPECT_EQ(std::count(shell.recorder.made.begin(), shell.recorder.made.end(), "login"), 1);
    EXPECT_EQ(shownRoot(*shell.driver.window()), "login");
    EXPECT_FALSE(keychain.patientID());
    EXPECT_FALSE(hasKeyItem(JWTManager::defaultPrivateTag));
    EXPECT_FALSE(hasKeyItem(JWTManager::defaultPublicTag));
    EXPECT_FALSE(shell.hub.hub->patient.load());
    EXPECT_FALSE(shell.hub.hub->userPreferredLocation.load());

    // Once signed out, a late request changes nothing; the next session signs out on its own.
    shell.coordinator->sigOut();
    EXPECT_EQ(shell.client->signOutCalls, 1);
    // Showing the tab bar begins a new session and makes sign-out effective again, so both counts
    // go from 1 to 2.
    shell.coordinator->addTabBarCoordinators();
    shell.coordinator->sigOut();
    EXPECT_EQ(shell.client->signOutCalls, 2);
    EXPECT_EQ(std::count(shell.recorder.made.begin(), shell.recorder.made.end(), "login"), 2);
}

TEST(VTAppCoordinatorTest, PopToRootEmptiesTheSelectedStackAndDismissesItsFlow) {
    Shell shell(FHIRServiceType::HAPI);
    shell.coordinator->popToRootViewController(); // no root yet: nothing happens
    shell.coordinator->addTabBarCoordinators();
    auto tabs =
        std::dynamic_pointer_cast<UIKit::UITabBarController>(shell.driver.window()->rootViewController());
    ASSERT_TRUE(tabs);
    // This is not the tab selected at the start, so popping the first tab's stack instead of the
    // selected one would fail the checks.
    ASSERT_TRUE(shell.driver.selectTab("appointments"));
    auto stack = std::dynamic_pointer_cast<UIKit::UINavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stack);
    stack->pushViewController(UIKit::make<MarkerViewController>("details"), false);
    shell.driver.finishAnimations();
    auto flow = UIKit::make<UIKit::UINavigationController>(UIKit::make<MarkerViewController>("booking"));
    // Presented from the top screen, yet the checks below read it through the stack, which reports
    // it as well.
    stack->topViewController()->present(flow, false);
    shell.driver.finishAnimations();
    ASSERT_EQ(stack->viewControllers().size(), 2u);

    shell.coordinator->popToRootViewController();
    EXPECT_EQ(stack->viewControllers().size(), 1u); // at once
    EXPECT_TRUE(stack->presentedViewController());  // the flow leaves with an animation
    shell.driver.finishAnimations();
    EXPECT_FALSE(stack->presentedViewController());
    // The screen left must be the tab's own first one, not the pushed "details".
    EXPECT_EQ(std::dynamic_pointer_cast<MarkerViewController>(stack->topViewController())->name,
              "appointments");
}

TEST(VTAppCoordinatorTest, AMissingSignInCreatorLeavesTheWindowEmptyAndSaysSo) {
    Shell shell(FHIRServiceType::HAPI);
    Foundation::LogCapture log;
    // Cleared after the Shell has installed its table, because installing it would put a creator
    // back.
    VTCoordinatorCreators::shared().login = nullptr;
    // Stands for what the previous user was looking at. It must be taken down even though there is
    // no login screen to replace it.
    shell.driver.window()->setRootViewController(UIKit::make<MarkerViewController>("last user's screen"));
    shell.coordinator->addLoginVC();
    EXPECT_FALSE(shell.driver.window()->rootViewController());
    EXPECT_TRUE(log.contains("No creator for login"));
}

TEST(VTAppCoordinatorTest, ADamagedKeychainShowsSignInWithTheErrorAlertAndIsNamedInTheLog) {
    TestSupport::ScopedDataFolder folder;
    for (auto source : {FHIRServiceType::HAPI, FHIRServiceType::EPIC}) {
        SCOPED_TRACE(static_cast<int>(source));
        Shell shell(source, UserState::signedIn);
        setHasRunBefore(shell.hub.defaults.defaults(), true);
        ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
        // Closed before the file is cut, so that the next access has to open the emptied file.
        Security::KeychainStore::shared().close();
        const auto store = folder.path() / "keychain.sqlite3";
        const auto key = folder.path() / "keychain.key";
        // The temporary stream truncates the file to zero bytes and closes at the end of the
        // statement.
        std::ofstream(store, std::ios::trunc);
        // Read before launch, to be compared afterwards: a key that was made anew would differ.
        const std::string keyBytes = [&] {
            std::ifstream in(key, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();

        Foundation::LogCapture capture;
        shell.coordinator->start();
        ASSERT_TRUE(shell.driver.waitFor([&] { return shell.driver.visibleAlert() != nullptr; }));
        EXPECT_EQ(shownRoot(*shell.driver.window()), "login");
        EXPECT_EQ(shell.driver.visibleAlert()->title(), "Error");
        // Holds for HAPI too: the unreadable keychain stops the restore before the client is
        // asked.
        EXPECT_EQ(shell.client->initializeCalls, 0);
        EXPECT_TRUE(capture.contains(
            "The keychain cannot be opened, so no user is restored: " + store.string() + " is empty"));
        // Nothing was wiped on the way: the files wait as they were.
        EXPECT_EQ(std::filesystem::file_size(store), 0u);
        std::ifstream in(key, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), keyBytes);

        // Both sources share one folder, so the files go and the store is closed to let the second
        // pass begin with a new keychain.
        std::filesystem::remove(store);
        std::filesystem::remove(key);
        Security::KeychainStore::shared().close();
    }
}
