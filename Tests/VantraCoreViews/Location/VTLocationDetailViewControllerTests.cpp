// The location detail: when it fetches, what it shows with and without a record, the directions
// link, the phone button, the stretchy picture, and that closing it releases the whole screen.

#include "AppTestSupport/LocationScreensTestSupport.h"
#include "AppTestSupport/LoginTestSupport.h"
#include "AppTestSupport/ShellTestSupport.h"

#include "TestSupport/TemporaryDirectory.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailCoordinator.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewController.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace LocationScreensTest;
using LoginTestSupport::eventually;

namespace {

// Opens the real detail screen on a navigation controller over a scripted service, then reads
// labels, frames and opened URLs through the driver. The table-driven tests call open() and
// close() around each case, while the service, hub and URL opener live on in the fixture, so each
// case sets or clears what it uses of them before opening. Passing a record in the model avoids
// the fetch, which lets the tests of links, phone and picture run without waiting for an answer.
struct LocationDetailTest : ::testing::Test {
    void open(VTLocationDetailModel input) {
        viewModel = UIKit::make<VTLocationDetailViewModel>(std::move(input), service);
        coordinator = std::make_shared<VTLocationDetailCoordinator>(navigation);
        screen = UIKit::make<VTLocationDetailViewController>(viewModel, coordinator);
        // The controller needs the model to be built, so the link back to it can be set only once
        // both exist. It is in place before the push brings the screen up.
        viewModel->setView(screen);
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
        driver.runLoop();
    }
    void close() {
        // The pop comes first, while the objects are still held here; the resets then drop the
        // fixture's own references, so the next case starts with a new model, coordinator and
        // screen.
        navigation->popToRootViewController(false);
        driver.finishAnimations();
        screen.reset();
        viewModel.reset();
        coordinator.reset();
    }
    std::string text(const std::string& identifier) {
        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find(identifier));
        return label ? label->text().value_or("") : "<none>";
    }
    std::string phoneTitle() {
        auto button = std::dynamic_pointer_cast<UIKit::UIButton>(driver.find("phoneNumberButton"));
        return button ? button->currentTitle().value_or("") : "<none>";
    }
    // Looks only at the direct subviews of the screen's view. The returned reference is valid
    // while that view keeps its table, so it must not be stored across close().
    UIKit::UITableView& table() {
        for (const auto& subview : screen->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
                return *found;
        // There is no null value for a reference, so a missing table throws, which GoogleTest
        // reports as a failure of the running test.
        throw std::logic_error("no table");
    }
    // The opener's list grows across cases, so a test that compares it clears it before each one.
    std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& url : driver.urlOpener()->opened)
            urls.push_back(url.absoluteString());
        return urls;
    }

    // Members are built in this order and destroyed in reverse, so the hub is there before the
    // screens and outlives them.
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<ScriptedLocationService> service = std::make_shared<ScriptedLocationService>();
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    // The screens that open the detail keep the bar hidden; the round back button leads back.
    bool barHidden = [this] {
        // The member exists for its initialiser, which runs once per fixture. It has to stay below
        // navigation, which it uses.
        navigation->setNavigationBarHidden(true, false);
        return true;
    }();
    std::shared_ptr<VTLocationDetailViewModel> viewModel;
    std::shared_ptr<VTLocationDetailCoordinator> coordinator;
    std::shared_ptr<VTLocationDetailViewController> screen;
};

TEST_F(LocationDetailTest, FetchesOnlyForAnIdWithoutARecordAndShowsTheEmptyStateWithout) {
    const std::string address = "233 Newbury Street\nBoston, MA 02116";
    const struct {
        const char* name;
        std::optional<std::string> id;
        bool record;
        // False makes the service answer with null, the failing read. The rows that expect no call
        // leave it true, so their result cannot come from a failed request.
        bool serverAnswers;
        std::size_t calls;
        std::string shownName, shownAddress, npi;
    } rows[] = {
        {"record, no id", std::nullopt, true, true, 0, "Back Bay Primary Care", address, "NPI: 1487650137"},
        {"record and id", "loc-02", true, true, 0, "Back Bay Primary Care", address, "NPI: 1487650137"},
        {"neither", std::nullopt, false, true, 0, "", "", ""},
        {"id only", "loc-01", false, true, 1, "Back Bay Primary Care", address, "NPI: 1487650137"},
        {"id only, failing read", "loc-01", false, false, 1, "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both fetching rows expect exactly one call, so the request of the previous case must be
        // gone before the screen opens.
        service->requested.clear();
        service->answer = row.serverAnswers ? location() : nullptr;
        open({row.id, row.record ? location() : nullptr});
        // Where no call is expected the count already matches, and the wait is really for the
        // table to be visible. The count is checked again after another run-loop turn to catch a
        // late request.
        ASSERT_TRUE(eventually([&] { return service->calls() == row.calls && driver.isVisible(table()); }));
        driver.runLoop();
        EXPECT_EQ(service->calls(), row.calls);
        // Without a call the list is empty and front() would be undefined.
        if (row.calls) {
            EXPECT_EQ(service->requested.front(), *row.id);
        }
        EXPECT_EQ(text("locationNameLabel"), row.shownName);
        EXPECT_EQ(text("addressLabel"), row.shownAddress);
        // The title does not depend on a record: it reads "Identifier" in the empty state too.
        EXPECT_EQ(text("cellTitleLabel"), "Identifier");
        EXPECT_EQ(text("npiLabel"), row.npi);
        // A failing read is silent: it shows the same empty screen as having neither id nor
        // record.
        EXPECT_FALSE(driver.visibleAlert());
        close();
    }
}

TEST_F(LocationDetailTest, DirectionsRunFromTheChosenPlaceToTheLocationOrNowhere) {
    // Fields left as {} keep the record's own position, which the first row's link ends with. Each
    // row that opens nothing takes away or spoils just one part: the chosen place, one
    // coordinate's value, one coordinate or both.
    const struct {
        const char* name;
        std::optional<VTGMPlaceDetailModel> chosen;
        LocationFields fields;
        std::vector<std::string> opened;
    } rows[] = {
        {"both known",
         place("San Francisco", "sf", 37.7749, -122.4194),
         {},
         {"https://maps.apple.com/?saddr=37.7749,-122.4194&daddr=40.7128,-74.006"}},
        {"whole degrees and a tiny value",
         place("Null Island", "", 0.0, 1e-05),
         fields([](auto& f) {
             // The record holds its coordinates as text, and the link is written from the parsed
             // numbers: "40" comes out as 40.0 and "-74" as -74.0, while the chosen place's 1e-05
             // keeps its exponent.
             f.latitude = "40";
             f.longitude = "-74";
         }),
         {"https://maps.apple.com/?saddr=0.0,1e-05&daddr=40.0,-74.0"}},
        {"no place chosen", std::nullopt, {}, {}},
        {"a latitude beyond any double",
         place("Boston", "b", 42.36, -71.06),
         fields([](auto& f) { f.latitude = "1e400"; }),
         {}},
        {"a longitude off the globe",
         place("Boston", "b", 42.36, -71.06),
         fields([](auto& f) { f.longitude = "-540"; }),
         {}},
        {"no position",
         place("Boston", "b", 42.36, -71.06),
         fields([](auto& f) { f.latitude = f.longitude = std::nullopt; }),
         {}},
        {"half a position",
         place("Boston", "b", 42.36, -71.06),
         fields([](auto& f) { f.longitude = std::nullopt; }),
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The hub outlives each case, so the value is stored even when there is none; otherwise
        // "no place chosen" would still find the place of the row before it.
        hub.hub->userPreferredLocation.store(row.chosen);
        driver.urlOpener()->opened.clear();
        open({std::nullopt, location(row.fields)});
        // The tap has to land in every row, so an empty list means that the screen declined to
        // open a link, not that the button was missing.
        ASSERT_TRUE(driver.tap("directionButton"));
        driver.runLoop();
        EXPECT_EQ(opened(), row.opened);
        close();
    }
}

TEST_F(LocationDetailTest, ThePhoneShowsFormattedAndDialsOnlyItsDigits) {
    // iOS answers whether a scheme can be opened only for schemes the app has declared, so this
    // one is declared before the first tap.
    UIKit::UIApplication::shared().addQueriesScheme("telprompt");
    // Ten digits are shown grouped whether they arrive bare or punctuated, and both dial
    // 5551234567. The number with a country code is shown as it came, and its link drops the
    // spaces but keeps the plus. Empty and absent numbers both open nothing.
    const struct {
        std::optional<std::string> telecom;
        std::string shown;
        std::vector<std::string> opened;
    } rows[] = {
        {"5551234567", "(555) 123-4567", {"telprompt://5551234567"}},
        {"(555) 123-4567", "(555) 123-4567", {"telprompt://5551234567"}},
        {"+1 555 123 4567", "+1 555 123 4567", {"telprompt://+15551234567"}},
        {"", "", {}},
        {std::nullopt, "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.telecom.value_or("<none>"));
        driver.urlOpener()->opened.clear();
        open({std::nullopt, location(fields([&](auto& f) { f.telecom = row.telecom; }))});
        EXPECT_EQ(phoneTitle(), row.shown);
        // An empty title still leaves the button its place and its action.
        driver.tap("phoneNumberButton");
        driver.runLoop();
        EXPECT_EQ(opened(), row.opened);
        close();
    }
}

TEST_F(LocationDetailTest, ThePictureStretchesWhenPulledAndShrinksAwayWhenScrolled) {
    open({std::nullopt, location()});
    const double rest = screen->imageDefaultHeight();
    // 0.26 of 844 is 219.44 points, the height the rows below start from.
    EXPECT_NEAR(rest, 0.26 * 844, 0.01);
    auto picture = driver.find("topImage");
    ASSERT_TRUE(picture);
    // The height is the resting one minus the offset, never below zero: 269.44 at -50, 109.72 at
    // half the height, and 0 rather than -30 when scrolled 30 points past it. The last row returns
    // to 0 to show that the picture grows back.
    const struct {
        double offset, height;
    } rows[] = {{0, rest}, {-50, rest + 50}, {rest / 2, rest / 2}, {rest + 30, 0}, {0, rest}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        table().setContentOffset({0, row.offset});
        // The frame is read after a run-loop turn, so that the layout following the new offset is
        // done.
        driver.runLoop();
        EXPECT_NEAR(picture->frame().height(), row.height, 0.01);
    }
    // The name header sits right under the picture at rest.
    auto name = driver.find("locationNameLabel");
    // A null target converts to window coordinates. The expected 243.44 holds only at rest, which
    // is where the last row above left the table.
    EXPECT_NEAR(name->convert(name->bounds(), nullptr).minY(), rest + 24, 1);
}

TEST_F(LocationDetailTest, LooksLikeTheGolden) {
    open({std::nullopt, location()});
    // The path starts at the source tree, so the image is found whatever directory the test is run
    // from.
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTLocationDetail.png");
    EXPECT_TRUE(match.matches) << match.message;
}

TEST_F(LocationDetailTest, BackPopsAndReleasesScreenModelAndCoordinator) {
    service->answer = location();
    open({std::string("loc-01"), nullptr});
    // Waits until the fetched NPI shows, so the screen is closed after a completed load and not
    // with its request still running.
    ASSERT_TRUE(eventually([&] { return service->calls() == 1 && text("npiLabel") == "NPI: 1487650137"; }));
    std::weak_ptr<VTLocationDetailViewController> weakScreen = screen;
    std::weak_ptr<VTLocationDetailViewModel> weakViewModel = viewModel;
    std::weak_ptr<VTLocationDetailCoordinator> weakCoordinator = coordinator;
    // The fixture's references go before the tap, leaving the navigation stack to keep the screen
    // alive. After the pop, only a reference the screen's own objects hold on each other, or a
    // leftover callback, could stop the weak pointers from expiring.
    screen.reset();
    viewModel.reset();
    coordinator.reset();
    // Uses the screen's own button, unlike close(), so the path from button to pop is covered as
    // well.
    ASSERT_TRUE(driver.tap("backButton"));
    driver.finishAnimations();
    driver.runLoop();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

TEST(LocationDetailCoordinator, OpensOnlyForItsInputRecord) {
    ShellTestSupport::ScopedHub hub;
    auto root = UIKit::make<UIKit::UIViewController>();
    auto navigation = UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigation);
    auto coordinator = std::make_shared<VTLocationDetailCoordinator>(navigation);
    // Three starts that must do nothing: without input, with a bare id string, and with an empty
    // std::any. An any yields its content only for the exact type, so an id alone does not stand
    // for the input record.
    coordinator->start();
    coordinator->start(std::any(std::string("loc-01")));
    coordinator->start(std::any());
    driver.finishAnimations();
    // One check covers all three, since a push by any of them would have left another controller
    // on top.
    EXPECT_EQ(navigation->topViewController(), root);
    coordinator->start(std::any(VTLocationDetailModel{std::nullopt, location()}));
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTLocationDetailViewController>(navigation->topViewController()));
}

} // namespace
