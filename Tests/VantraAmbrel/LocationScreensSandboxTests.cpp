// The place search and the location detail end to end against the sandbox, opened through the
// app's creators table as the find-care screens open them: typed text lists the sandbox's
// predictions and a tapped one comes back with its details; a seed location read from the
// backend shows its address and identifiers, and directions run from the chosen place to it.

#include "AppTestSupport/ShellTestSupport.h"

#include "CoordinatorRegistry.h"
#include "SandboxSettings.h"

#include "CoreLocation/LocationDevice.h"
#include "Foundation/RunLoop.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScopedEnvironmentVariable.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Manager/VTLocationManager.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Stands in for the find-care home: it keeps the chosen place as the user's own position.
class PlaceKeepingOpener : public UIKit::UIViewController, public VTLocationSearchViewControllerDelegate {
public:
    void didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) override {
        ++updates;
        if (data)
            VantraCoreServices::shared().userPreferredLocation.store(*data);
    }
    int updates = 0;
};

class LocationScreensSandboxTest : public ::testing::Test {
protected:
    LocationScreensSandboxTest() {
        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        options.port = 0;
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        // The sandbox's settings file goes with this test: $VANTRA_CONFIG, which the install
        // names it in, comes back at the test's end.
        config.emplace("VANTRA_CONFIG", sandbox->environmentFile().string());
        VantraAmbrel::SandboxSettings::load(sandbox->sandboxFile()).install();
        // The bundled settings first, for what the sandbox's file has no key for (the maps service).
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({EnvironmentSettings::sources().front(), sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
        VantraAmbrel::registerCoordinatorCreators();
        navigation->setNavigationBarHidden(true, false);
        driver.finishAnimations();
    }
    ~LocationScreensSandboxTest() override {
        Foundation::RunLoop::main().drain();
        CoreLocation::LocationDevice::setCurrent(nullptr);
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }
    std::string text(const std::string& identifier) {
        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find(identifier));
        return label ? label->text().value_or("") : "<none>";
    }
    void openSearch() {
        auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationSearch,
                                                       "locationSearch", navigation);
        ASSERT_TRUE(coordinator);
        coordinator->start(
            std::any(VTLocationSearchCoordinatorInput{VTViewControllerPresenterType::present, opener}));
        driver.finishAnimations();
        ASSERT_TRUE(opener->presentedViewController());
    }

    TestSupport::TemporaryDirectory data{"vantra-location-sandbox"};
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    std::optional<TestSupport::ScopedEnvironmentVariable> config;
    ShellTestSupport::ScopedHub hub;
    ShellTestSupport::ScopedCreators creators{VTCoordinatorCreators{}};
    std::shared_ptr<PlaceKeepingOpener> opener = UIKit::make<PlaceKeepingOpener>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(opener);
    TestSupport::CheckedScreenDriver driver{navigation};
};

TEST_F(LocationScreensSandboxTest, TypedTextListsTheSandboxsPredictionsAndATappedOneComesBack) {
    openSearch();
    ASSERT_TRUE(driver.tap("searchTextField"));
    ASSERT_TRUE(driver.type("Spring"));
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Springfield, MA, USA") != nullptr; }, 20));
    EXPECT_TRUE(driver.findText("Spring Hill, Somerville, MA, USA"));
    ASSERT_TRUE(driver.tapText("Springfield, MA, USA"));
    ASSERT_TRUE(driver.waitFor([&] { return opener->updates == 1; }, 20));
    driver.finishAnimations();
    EXPECT_FALSE(opener->presentedViewController());
    const auto chosen = hub.hub->userPreferredLocation.load();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "Springfield");
    EXPECT_EQ(chosen->formattedAddress, "Springfield, MA, USA");
    EXPECT_DOUBLE_EQ(chosen->geometry.location.lat, 42.1015);
    EXPECT_DOUBLE_EQ(chosen->geometry.location.lng, -72.5898);
}

TEST_F(LocationScreensSandboxTest, TheCurrentPlaceRowHandsBackTheGeocodedPlace) {
    // A device in Back Bay whose user allows location access when asked; its reverse lookups go
    // to the sandbox's geocoder.
    CoreLocation::LocationDevice::current()->setPosition(
        CoreLocation::CLLocationCoordinate2D{42.3503, -71.081});
    VTLocationManager::ScopedOverride locationManager;
    openSearch();
    ASSERT_TRUE(driver.tapText("Use my current location"));
    ASSERT_TRUE(driver.waitFor([&] { return opener->updates == 1; }, 20));
    driver.finishAnimations();
    EXPECT_FALSE(opener->presentedViewController());
    const auto chosen = hub.hub->userPreferredLocation.load();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "MA, Boston");
    EXPECT_EQ(chosen->formattedAddress, "MA, Boston");
    EXPECT_EQ(chosen->placeId, "");
    EXPECT_DOUBLE_EQ(chosen->geometry.location.lat, 42.3503);
    EXPECT_DOUBLE_EQ(chosen->geometry.location.lng, -71.081);
}

TEST_F(LocationScreensSandboxTest, ASeedLocationShowsItsAddressAndIdentifiersAndDirectionsToIt) {
    hub.hub->userPreferredLocation.store(VTGMPlaceDetailModel(
        "Cambridge", "", "Cambridge, MA, USA", VTGMGeometryModel(VTGMLocation(42.3736, -71.1097))));
    auto coordinator = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationDetail,
                                                   "locationDetail", navigation);
    ASSERT_TRUE(coordinator);
    // Given only the id, the screen reads the location from the backend.
    coordinator->start(std::any(VTLocationDetailModel{std::string("loc-01"), nullptr}));
    driver.finishAnimations();
    ASSERT_TRUE(driver.waitFor([&] { return text("npiLabel") == "NPI: 1487650137"; }, 30))
        << driver.dumpTree();
    EXPECT_EQ(text("locationNameLabel"), "Back Bay Primary Care");
    EXPECT_EQ(text("addressLabel"), "233 Newbury Street\nBoston, MA 02116");
    EXPECT_EQ(text("bcaLabel"), "BCA: BCA-1001");
    ASSERT_TRUE(driver.tap("directionButton"));
    ASSERT_EQ(driver.urlOpener()->opened.size(), 1u);
    EXPECT_EQ(driver.urlOpener()->opened.front().absoluteString(),
              "https://maps.apple.com/?saddr=42.3736,-71.1097&daddr=42.3505,-71.0763");
}

} // namespace
