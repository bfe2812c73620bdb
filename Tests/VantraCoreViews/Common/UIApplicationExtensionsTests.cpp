/*
 * Passes phone numbers to callNumber and reads which addresses reach the driver's URL opener. The
 * application object is shared between tests, so each one resets it before building its driver.
 * Whether anything opens depends on the number and on the registered query scheme.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Utilities/Extensions/UIApplicationExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

TEST(CallNumber, OnlyDigitsAndALeadingPlusReachTheAddress) {
    struct Case {
        const char* number;
        std::optional<std::string> opened;
    };
    // A plus survives only at the front, so "555+010" loses it. Digits after other text are kept:
    // "ext=12" adds 12 to 5550104. With no digits at all, nothing opens.
    const Case cases[] = {
        {"5550104477", "telprompt://5550104477"},
        {"(555) 010-4477", "telprompt://5550104477"},
        {"+1 555 010 4477", "telprompt://+15550104477"},
        {"555+010", "telprompt://555010"},
        {"555-0104;ext=12?x#y", "telprompt://555010412"},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"call the front desk", std::nullopt},
    };
    UIKit::UIApplication::shared().reset();
    TestSupport::CheckedScreenDriver driver;
    UIKit::UIApplication::shared().addQueriesScheme("telprompt"); // a device that places calls
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        driver.urlOpener()->opened.clear();
        callNumber(UIKit::UIApplication::shared(), c.number);
        driver.runLoop();
        if (c.opened) {
            ASSERT_EQ(driver.urlOpener()->opened.size(), 1u);
            EXPECT_EQ(driver.urlOpener()->opened[0].absoluteString(), *c.opened);
        } else {
            EXPECT_TRUE(driver.urlOpener()->opened.empty());
        }
    }
    UIKit::UIApplication::shared().reset();
}

TEST(CallNumber, DeviceThatCannotCallOpensNothing) {
    UIKit::UIApplication::shared().reset();
    TestSupport::CheckedScreenDriver driver;
    // A valid number, so the unregistered scheme is the only reason nothing opens.
    callNumber(UIKit::UIApplication::shared(), "5550104477");
    driver.runLoop();
    EXPECT_TRUE(driver.urlOpener()->opened.empty());
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
}
