// The place search: only the latest text's predictions show, the loader turns while any request
// runs, the current-place path in each of its outcomes, the two ways of showing and closing
// the search, a failed details request, and that closing releases the whole screen.

#include "AppTestSupport/LocationScreensTestSupport.h"
#include "AppTestSupport/LoginTestSupport.h"
#include "AppTestSupport/ShellTestSupport.h"

#include "TestSupport/Settle.h"
#include "TestSupport/TemporaryDirectory.h"

#include "CoreLocation/LocationDevice.h"
#include "CoreLocation/ScriptedGeocodingProvider.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Manager/VTLocationManager.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinator.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewController.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace LocationScreensTest;
using CoreLocation::CLAuthorizationStatus;
using LoginTestSupport::eventually;

namespace {

// Runs the place search against a scripted places service, a simulated location device and a
// scripted geocoder, and checks rows, loader, alerts and what the delegate receives. A test can
// hold a request by its key, "auto:" with the typed text or "details:" with a place id, and
// release it later, which puts the order of answers in the test's hands. Answers come in
// asynchronously, so the tests wait with eventually or settle before they check. The device is
// installed as the current one for code outside the fixture, so it is taken down again after each
// test.
std::vector<VTGMPlaceModel> predictions(const std::vector<std::string>& descriptions) {
    std::vector<VTGMPlaceModel> list;
    // The id is derived from the description: "Boston, MA, USA" becomes "id-Boston, MA, USA", the
    // key under which the details are scripted and held.
    for (const auto& description : descriptions)
        list.emplace_back(description, "id-" + description);
    return list;
}

// The first label's text in a row (depth first), "" when it shows none.
std::string labelText(const std::shared_ptr<UIKit::UIView>& view) {
    // Lets a caller pass a row that has no cell and read it as having no text.
    if (!view)
        return "";
    // A label ends its own branch even when blank; the loop below then moves on to the next
    // sibling, because it accepts only text that is not empty.
    if (auto label = std::dynamic_pointer_cast<UIKit::UILabel>(view))
        return label->text().value_or("");
    for (const auto& subview : view->subviews())
        if (auto text = labelText(subview); !text.empty())
            return text;
    return "";
}

struct LocationSearchTest : ::testing::Test {
    // Member initialisers run before this body, so the geocoder that useDevice attaches already
    // exists.
    LocationSearchTest() { useDevice({.position = {{39.7817, -89.6501}}}); }
    ~LocationSearchTest() override {
        // Work still queued on the main loop runs first, while the device and the override are in
        // place. The override then ends before the device is withdrawn, so the next test finds
        // neither.
        Foundation::RunLoop::main().drain();
        locationOverride.reset();
        CoreLocation::LocationDevice::setCurrent(nullptr);
    }
    void useDevice(CoreLocation::LocationSettings settings) {
        // The old override ends before the device changes, and the new one starts only once the
        // new device is current and has its geocoder.
        locationOverride.reset();
        device = CoreLocation::LocationDevice::make(settings);
        device->setGeocodingProvider(geocoder);
        CoreLocation::LocationDevice::setCurrent(device);
        locationOverride.emplace();
    }

    // Starts the search through its coordinator, as a caller would. The coordinator is a local
    // here and only a weak pointer survives, so from then on it lives only if something behind the
    // screen keeps it.
    void open(VTViewControllerPresenterType type = VTViewControllerPresenterType::present) {
        auto coordinator = std::make_shared<VTLocationSearchCoordinator>(navigation, service);
        coordinator->start(std::any(VTLocationSearchCoordinatorInput{type, delegate}));
        weakCoordinator = coordinator;
        driver.finishAnimations();
        // A presented search is found on the root controller, a pushed one on top of the
        // navigation stack; the cast gives null if something else is there.
        screen =
            type == VTViewControllerPresenterType::present
                ? std::dynamic_pointer_cast<VTLocationSearchViewController>(root->presentedViewController())
                : std::dynamic_pointer_cast<VTLocationSearchViewController>(navigation->topViewController());
        ASSERT_TRUE(screen);
    }
    // Covers both ways of showing, since a presented search leaves the navigation stack as it was.
    bool isOpen() { return root->presentedViewController() || navigation->topViewController() != root; }
    UIKit::UITableView& table() {
        for (const auto& subview : screen->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<UIKit::UITableView>(subview))
                return *found;
        throw std::logic_error("no table");
    }
    // Reads the first activity indicator directly under the screen's view; with none there, the
    // search counts as not loading.
    bool loading() {
        for (const auto& subview : screen->view()->subviews())
            if (auto indicator = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(subview))
                return indicator->isAnimating();
        return false;
    }
    std::vector<std::string> rows() {
        // Turning the run loop first lets pending table updates land, so this can be polled from
        // inside eventually.
        driver.runLoop();
        std::vector<std::string> titles;
        for (std::int64_t row = 0; row < table().numberOfRows(0); ++row)
            titles.push_back(labelText(table().cellForRow({row, 0})));
        return titles;
    }
    void type(const std::string& text) {
        // The text goes in after what the field already holds, so "B", "o" and "s" make "Bos". The
        // field needs focus first. Assertions that return early also require these helpers to be
        // void.
        ASSERT_TRUE(driver.type(text));
        driver.runLoop();
    }
    void focusField() {
        ASSERT_TRUE(driver.tap("searchTextField"));
        driver.runLoop();
    }

    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<CoreLocation::LocationDevice> device;
    std::shared_ptr<CoreLocation::ScriptedGeocodingProvider> geocoder =
        std::make_shared<CoreLocation::ScriptedGeocodingProvider>();
    // Optional so that useDevice can end one override and start another within the same test.
    std::optional<VTLocationManager::ScopedOverride> locationOverride;
    std::shared_ptr<ScriptedPlacesService> service = std::make_shared<ScriptedPlacesService>();
    std::shared_ptr<RecordingSearchDelegate> delegate = std::make_shared<RecordingSearchDelegate>();
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTLocationSearchViewController> screen;
    // Weak on purpose: a strong pointer here would keep the coordinator alive and defeat the
    // release check.
    std::weak_ptr<VTLocationSearchCoordinator> weakCoordinator;
};

TEST_F(LocationSearchTest, OnlyTheAnswerForTheTextInTheFieldShows) {
    service->predictions = {{"B", predictions({"Boston, MA, USA", "Brookline, MA, USA"})},
                            {"Bo", predictions({"Boston, MA, USA"})},
                            {"Bos", predictions({"Boston Common, Boston, MA 02108, USA"})}};
    // All three are held before typing starts, so none can be answered before the test decides.
    for (const char* key : {"auto:B", "auto:Bo", "auto:Bos"})
        service->hold(key);
    open();
    focusField();
    type("B");
    type("o");
    type("s");
    // Each keystroke sends its own request, three for "Bos", without waiting for the earlier
    // answers.
    ASSERT_TRUE(eventually([&] { return service->requests().size() == 3; }));
    // The latest answer first, then the two older ones: neither replaces it.
    service->release("auto:Bos");
    ASSERT_TRUE(eventually([&] { return rows().size() == 1; }));
    service->release("auto:B");
    service->release("auto:Bo");
    // The loader stops once the two late answers are in, so the rows are compared after both had
    // their chance to replace them.
    ASSERT_TRUE(eventually([&] { return !loading(); }));
    EXPECT_EQ(rows(), std::vector<std::string>{"Boston Common, Boston, MA 02108, USA"});
    EXPECT_EQ(table().rectForHeaderInSection(0).height(), 60);
    // The identifier ends in section and row, so this is the first prediction and primaryCell-0-1
    // would be the second.
    EXPECT_TRUE(driver.find("primaryCell-0-0"));

    // Cleared while a request is on its way: the list empties at once and stays empty.
    service->hold("auto:B");
    // Going back from "Bos" passes through "Bo" to "B", which makes requests four and five. Only
    // the last of them is held.
    ASSERT_TRUE(driver.deleteBackward(2));
    driver.runLoop();
    ASSERT_TRUE(eventually([&] { return service->requests().size() == 5; }));
    ASSERT_TRUE(driver.deleteBackward(1));
    driver.runLoop();
    // The request for "B" is still held at this point, so the list was emptied by clearing the
    // field and not by an answer.
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(table().rectForHeaderInSection(0).height(), 0);
    service->release("auto:B");
    ASSERT_TRUE(eventually([&] { return !loading(); }));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(service->requests().size(), 5u) << "an empty field asks nothing";

    // A failed request keeps what shows; the search key only closes the keyboard.
    type("Bo");
    ASSERT_TRUE(eventually([&] { return rows().size() == 1; }));
    type("x");
    // "Bo" went in at once as the sixth request and "Box" is the seventh. Nothing is scripted for
    // "Box", so it fails, and the row found for "Bo" stays.
    ASSERT_TRUE(eventually([&] { return service->requests().size() == 7 && !loading(); }));
    EXPECT_EQ(rows(), std::vector<std::string>{"Boston, MA, USA"});
    EXPECT_TRUE(driver.pressReturn());
    driver.runLoop();
    // The count is unchanged after the return key, so pressing it does not search again.
    EXPECT_EQ(service->requests().size(), 7u);
    EXPECT_FALSE(driver.visibleAlert());
}

TEST_F(LocationSearchTest, LooksLikeTheGolden) {
    service->predictions = {
        {"Spring", predictions({"Springfield, MA, USA", "Spring Hill, Somerville, MA, USA"})}};
    open(VTViewControllerPresenterType::push);
    navigation->setNavigationBarHidden(true, false);
    focusField();
    type("Spring");
    ASSERT_TRUE(eventually([&] { return rows().size() == 2 && !loading(); }));
    // The keyboard goes and the animations finish before the picture is taken, so neither can
    // change it from run to run.
    driver.hideKeyboard();
    driver.finishAnimations();
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTLocationSearch.png");
    EXPECT_TRUE(match.matches) << match.message;
}

TEST_F(LocationSearchTest, TheLoaderStopsOnlyWhenNoRequestRuns) {
    service->predictions = {{"S", predictions({"Somerville, MA, USA"})},
                            {"Sp", predictions({"Spring Hill"})}};
    service->hold("auto:S");
    service->hold("auto:Sp");
    open();
    focusField();
    type("S");
    type("p");
    // Both requests must be out before the first is released; otherwise the loader could stop
    // between them and the check would prove nothing.
    ASSERT_TRUE(eventually([&] { return service->requests().size() == 2; }));
    EXPECT_TRUE(loading());
    service->release("auto:S");
    ASSERT_TRUE(TestSupport::settle(1)); // the first answer is handled; "Sp" is still held
    EXPECT_TRUE(loading()) << "one request still runs";
    service->release("auto:Sp");
    ASSERT_TRUE(eventually([&] { return !loading(); }));
    // The answer for "S" arrived first but belongs to an older text, so only the one for "Sp" is
    // listed.
    EXPECT_EQ(rows(), std::vector<std::string>{"Spring Hill"});
}

TEST_F(LocationSearchTest, TheCurrentPlaceRowInEachOutcome) {
    CoreLocation::CLPlacemark springfield;
    springfield.locality = "Springfield";
    springfield.administrativeArea = "IL";
    // Both variants start from the complete placemark, so each lacks exactly one of the two parts.
    CoreLocation::CLPlacemark noCity = springfield;
    noCity.locality.reset();
    CoreLocation::CLPlacemark noState = springfield;
    noState.administrativeArea.reset();
    // Denied and restricted come with a fix and a working geocoder, so only the permission can
    // stop them. A missing fix, city or state ends quietly: no alert, nothing handed back, the
    // search still open. An undecided permission ends like a granted one.
    const struct {
        const char* name;
        CLAuthorizationStatus status;
        bool hasFix;
        std::optional<CoreLocation::CLPlacemark> placemark; // none: the geocoder fails
        std::optional<std::string> alertTitle;
        std::optional<std::string> handedBack;
    } rows[] = {
        {"denied", CLAuthorizationStatus::denied, true, springfield, "Location access denied", std::nullopt},
        {"restricted", CLAuthorizationStatus::restricted, true, springfield, "Location access denied",
         std::nullopt},
        {"no fix", CLAuthorizationStatus::authorizedWhenInUse, false, springfield, std::nullopt,
         std::nullopt},
        {"geocoding fails", CLAuthorizationStatus::authorizedWhenInUse, true, std::nullopt, "Error",
         std::nullopt},
        {"no city", CLAuthorizationStatus::authorizedWhenInUse, true, noCity, std::nullopt, std::nullopt},
        {"no state", CLAuthorizationStatus::authorizedWhenInUse, true, noState, std::nullopt, std::nullopt},
        {"found", CLAuthorizationStatus::authorizedWhenInUse, true, springfield, std::nullopt,
         "IL, Springfield"},
        {"asked first", CLAuthorizationStatus::notDetermined, true, springfield, std::nullopt,
         "IL, Springfield"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CoreLocation::LocationSettings settings;
        settings.authorizationStatus = row.status;
        // Without a fix the position stays unset, although the permission is granted.
        if (row.hasFix)
            settings.position = CoreLocation::CLLocationCoordinate2D{39.7817, -89.6501};
        useDevice(settings);
        // The geocoder is shared by all cases, so each sets its own answer or failure in place of
        // the one before.
        if (row.placemark) {
            geocoder->answer({*row.placemark});
        } else {
            geocoder->fail(CoreLocation::CLError(CoreLocation::CLError::Code::network));
        }
        delegate->received.clear();
        open();

        ASSERT_TRUE(driver.tapText("Use my current location"));
        // A found place closes the search, while the other outcomes leave it open with the loader
        // stopped, so either one ends the wait.
        ASSERT_TRUE(eventually([&] { return !loading() || !isOpen(); }));
        driver.finishAnimations();
        auto alert = driver.visibleAlert();
        EXPECT_EQ(alert ? alert->title() : std::nullopt, row.alertTitle);
        if (row.handedBack) {
            ASSERT_EQ(delegate->received.size(), 1u);
            const auto& place = *delegate->received.front();
            // Name and address are both built from the placemark, state before city: "IL" and
            // "Springfield" give "IL, Springfield". The coordinates below are those of the
            // device's fix.
            EXPECT_EQ(place.name, *row.handedBack);
            EXPECT_EQ(place.formattedAddress, *row.handedBack);
            EXPECT_EQ(place.placeId, "");
            EXPECT_DOUBLE_EQ(place.geometry.location.lat, 39.7817);
            EXPECT_DOUBLE_EQ(place.geometry.location.lng, -89.6501);
            EXPECT_FALSE(isOpen());
        } else {
            EXPECT_TRUE(delegate->received.empty());
            EXPECT_TRUE(isOpen());
        }
        if (row.alertTitle == "Location access denied") {
            std::vector<std::string> buttons;
            for (const auto& action : alert->actions())
                buttons.push_back(action->title().value_or(""));
            EXPECT_EQ(buttons, (std::vector<std::string>{"Go to Settings", "cancel"}));
            ASSERT_TRUE(driver.tapAlertAction("Go to Settings"));
            driver.runLoop();
            ASSERT_EQ(driver.urlOpener()->opened.size(), 1u);
            EXPECT_EQ(driver.urlOpener()->opened.front().absoluteString(), "app-settings:");
            // Denied and restricted both open the settings link and both expect exactly one entry,
            // so the list is emptied in between.
            driver.urlOpener()->opened.clear();
        } else if (alert) {
            ASSERT_TRUE(driver.tapAlertAction("Ok"));
        }
        // A search that handed back a place has already closed itself. Any other is cancelled
        // here, because the next case needs the root free to present again.
        if (isOpen()) {
            ASSERT_TRUE(driver.tap("cancelButton"));
        }
        driver.finishAnimations();
        ASSERT_FALSE(isOpen());
    }
}

TEST_F(LocationSearchTest, PresentedOrPushedItShowsItsOwnButtonAndClosesWithoutAPlace) {
    const struct {
        VTViewControllerPresenterType type;
        const char* shown;
        const char* absent;
    } rows[] = {{VTViewControllerPresenterType::present, "cancelButton", "backButton"},
                {VTViewControllerPresenterType::push, "backButton", "cancelButton"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        open(row.type);
        auto button = driver.find(row.shown);
        ASSERT_TRUE(button);
        EXPECT_FALSE(driver.find(row.absent));
        // In the screen's own coordinates, below its safe area's top (a sheet's, or the bar's).
        const auto* view = screen->view().get();
        // Both layouts are measured from this inset, so the same offsets hold whether the search
        // is in a sheet or on the stack.
        const double top = view->safeAreaInsets().top;
        auto field = driver.find("searchTextField")->convert(driver.find("searchTextField")->bounds(), view);
        auto frame = button->convert(button->bounds(), view);
        EXPECT_EQ(field.minY(), top + 48);
        if (row.type == VTViewControllerPresenterType::present) {
            EXPECT_EQ(button->accessibilityHint(), "Double tap to Cancel the search.");
            // The field starts 48 points below the inset, so the cancel button ends at 40. The
            // 24-point back button that starts at 16 ends at 40 as well, 8 points above the field.
            EXPECT_EQ(frame.maxY(), field.minY() - 8);
            EXPECT_EQ(frame.maxX(), view->bounds().width() - 20);
        } else {
            EXPECT_EQ(frame, (UIKit::CGRect{16, top + 16, 24, 24}));
        }
        std::weak_ptr<VTLocationSearchViewController> weakScreen = screen;
        std::weak_ptr<VTLocationSearchViewModel> weakViewModel = screen->viewModel();
        // The fixture lets go before the tap, so the screen lives only through its presentation or
        // the stack. The button is still held by this test, so the checks below also show that a
        // button does not keep its screen alive.
        screen.reset();
        ASSERT_TRUE(driver.tap(button));
        driver.finishAnimations();
        driver.runLoop();
        EXPECT_FALSE(isOpen());
        EXPECT_TRUE(delegate->received.empty());
        EXPECT_TRUE(weakScreen.expired());
        EXPECT_TRUE(weakViewModel.expired());
        EXPECT_TRUE(weakCoordinator.expired());
    }
}

TEST_F(LocationSearchTest, ATappedPlaceIsHandedBackOnceAndAFailedOneKeepsTheSearchOpen) {
    service->predictions = {{"Bo", predictions({"Boston, MA, USA", "Brookline, MA, USA"})}};
    // Only Boston has details scripted, which is what makes the request for Brookline fail.
    service->places = {{"id-Boston, MA, USA", place("Boston", "id-Boston, MA, USA", 42.3601, -71.0589)}};
    open(VTViewControllerPresenterType::push);
    focusField();
    type("Bo");
    ASSERT_TRUE(eventually([&] { return rows().size() == 2 && !loading(); }));

    // Brookline's details fail: the generic alert; the list stays, nothing is handed back.
    ASSERT_TRUE(driver.tap("primaryCell-0-1"));
    ASSERT_TRUE(eventually([&] { return driver.visibleAlert() != nullptr; }));
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    // The failure leaves both predictions in place, so another one can be tapped without typing
    // again.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(delegate->received.empty());
    EXPECT_TRUE(isOpen());

    // Two taps on Boston: one place handed back, one pop (the opener stays).
    service->hold("details:id-Boston, MA, USA");
    ASSERT_TRUE(driver.tap("primaryCell-0-0"));
    ASSERT_TRUE(driver.tap("primaryCell-0-0"));
    // The count is one prediction request, one for Brookline's details and two for Boston's. Both
    // taps went through while the first answer was held, so two answers will arrive for a single
    // choice.
    ASSERT_TRUE(eventually([&] { return service->requests().size() == 4; }));
    service->releaseAll();
    ASSERT_TRUE(eventually([&] { return !delegate->received.empty(); }));
    driver.finishAnimations();
    ASSERT_TRUE(TestSupport::settle()); // the second tap's answer too
    // Counted after settling, when the second answer has come in too; checking right after the
    // first could miss a second hand-back.
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_EQ(delegate->received.front()->name, "Boston");
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

} // namespace
