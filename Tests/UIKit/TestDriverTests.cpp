/*
 * Tests the driver that finds and taps views, and the PNG writer behind its screenshots. The
 * driver tests build a small view tree, hand its root to a TestDriver, and read counters that the
 * controls' actions raise. Delayed work runs when a test advances the driver's clock. The picture
 * tests fill cairo surfaces, write them to a file, read it back and compare the bytes. The screen
 * scale and the temporary files outlive a test, so they are reset or removed at its end.
 */
#include "Foundation/DispatchQueue.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UIWindow.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// A small screen: a title, a button, a switch, and a panel that can be moved over the button.
struct Screen {
    std::shared_ptr<UIView> root = make<UIView>();
    std::shared_ptr<UILabel> title = make<UILabel>();
    std::shared_ptr<UIButton> button = UIButton::make(UIButton::ButtonType::system);
    std::shared_ptr<UISwitch> toggle = make<UISwitch>();
    std::shared_ptr<UIView> cover = make<UIView>();
    int taps = 0, toggles = 0;

    // The actions capture this, so a Screen has to stay where it was built: in a copy, the lambdas
    // would still raise the original's counters.
    Screen() {
        root->setBackgroundColor(UIColor::white());
        title->setText("Appointments");
        title->setFrame({16, 60, 200, 30});
        button->setTitle("Book a visit", UIControl::State::normal);
        button->setAccessibilityIdentifier("bookButton");
        button->setFrame({16, 120, 200, 44});
        button->addAction([this] { ++taps; }, UIControl::Event::touchUpInside);
        toggle->setFrame({16, 200, 51, 31});
        toggle->setAccessibilityIdentifier("reminders");
        toggle->addAction([this] { ++toggles; }, UIControl::Event::valueChanged);
        // Spans y 100 to 200, which takes in the whole button (120 to 164) but stops where the
        // switch begins, so showing it blocks the button alone.
        cover->setFrame({0, 100, 390, 100});
        cover->setBackgroundColor(UIColor::make(0, 0, 0, 0.3));
        cover->setHidden(true);
        // Later subviews lie in front, so cover has to come last to be above the button. The casts
        // give the initializer list a single element type.
        for (const auto& v : {std::shared_ptr<UIView>(title), std::shared_ptr<UIView>(button),
                              std::shared_ptr<UIView>(toggle), cover})
            root->addSubview(v);
    }
};

} // namespace

TEST(TestDriver, FindsViewsByIdentifierAndVisibleText) {
    Screen screen;
    TestDriver driver(screen.root);
    EXPECT_EQ(driver.find("bookButton"), screen.button);
    EXPECT_EQ(driver.findText("Appointments"), screen.title);
    // Checked for non-null and not for identity, because the text can belong to the title label
    // inside the button.
    EXPECT_NE(driver.findText("Book a visit"), nullptr);
    EXPECT_EQ(driver.find("nothing"), nullptr);
    screen.title->setHidden(true);
    EXPECT_EQ(driver.findText("Appointments"), nullptr) << "hidden text is not visible text";
    EXPECT_NE(driver.dumpTree().find("UIButton 'bookButton' {{16, 120}, {200, 44}}"), std::string::npos)
        << driver.dumpTree();
}

TEST(TestDriver, TapsReachOnlyWhatAPersonCouldTouch) {
    Screen screen;
    TestDriver driver(screen.root);
    EXPECT_TRUE(driver.tap("bookButton"));
    EXPECT_TRUE(driver.tapText("Book a visit")) << "the title label passes the touch to its button";
    EXPECT_EQ(screen.taps, 2);

    screen.cover->setHidden(false);
    EXPECT_FALSE(driver.tap("bookButton")) << "covered";
    EXPECT_EQ(screen.taps, 2);
    // One obstacle is lifted before the next is tried. Otherwise the hidden or disabled case could
    // pass merely because the cover was still in the way.
    screen.cover->setHidden(true);
    screen.button->setHidden(true);
    EXPECT_FALSE(driver.tap("bookButton")) << "hidden";
    screen.button->setHidden(false);
    screen.button->setEnabled(false);
    EXPECT_FALSE(driver.tap("bookButton")) << "disabled controls take no touches";
    EXPECT_EQ(screen.taps, 2);

    EXPECT_TRUE(driver.tap("reminders"));
    EXPECT_TRUE(screen.toggle->isOn());
    EXPECT_EQ(screen.toggles, 1) << "a user's toggle sends valueChanged";
}

TEST(TestDriver, RunsTheMainQueueAndTheVirtualClock) {
    Screen screen;
    TestDriver driver(screen.root);
    bool ran = false, later = false;
    Foundation::DispatchQueue::main().async([&] { ran = true; });
    Foundation::DispatchQueue::main().asyncAfter(Foundation::DispatchTime::now() + 2.0,
                                                 [&] { later = true; });
    // runLoop runs what is already due. The block set two seconds ahead stays queued until advance
    // moves the clock by the same 2.0.
    driver.runLoop();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(later);
    driver.advance(2.0);
    EXPECT_TRUE(later);
}

TEST(TestDriver, ScreenshotsCoverTheScreenAtItsScale) {
    ::unsetenv("VANTRA_REBASELINE");
    // The scale belongs to the shared main screen. The checks use EXPECT, not ASSERT, so a failed
    // one still lets the test go on to the reset on its last line.
    UIScreen::main().setScale(2);
    Screen screen;
    TestDriver driver(screen.root);
    auto shot = driver.screenshot();
    // The screen is 390 by 844 points: 390 * 2 = 780 and 844 * 2 = 1688 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(shot.get()), 780);
    EXPECT_EQ(cairo_image_surface_get_height(shot.get()), 1688);
    const auto path = std::filesystem::temp_directory_path() / "vantra-driver-shot.png";
    EXPECT_TRUE(driver.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    // A picture always matches itself; a changed one does not.
    const auto golden = std::filesystem::temp_directory_path() / "vantra-driver-golden.png";
    ViewRenderer::writePNG(shot.get(), golden);
    EXPECT_TRUE(TestDriver::compare(shot.get(), golden).matches);
    screen.cover->setHidden(false);
    // The temporary screenshot lives until the full expression ends, so the raw pointer stays
    // valid during the comparison.
    auto changed = TestDriver::compare(driver.screenshot().get(), golden);
    EXPECT_FALSE(changed.matches);
    EXPECT_NE(changed.message.find("pixels differ"), std::string::npos) << changed.message;
    std::filesystem::remove(golden);
    UIScreen::main().reset();
}

TEST(ViewRenderer, PicturesReadBackPixelForPixel) {
    struct Case {
        const char* what;
        double alpha; // of the shapes over a clear background, or 1 over an opaque one
        bool opaqueBackground;
    };
    // PNG stores straight colour while cairo stores colour multiplied by alpha, so low alpha is
    // the hard case. At 0.02 a fully covered pixel has an alpha of about 5 out of 255, and the
    // rounding must still lead back to the same bytes.
    const Case cases[] = {{"opaque", 1, true}, {"translucent", 0.37, false}, {"faint", 0.02, false}};
    const auto path = std::filesystem::temp_directory_path() / "vantra-renderer-roundtrip.png";
    for (const auto& c : cases) {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 61, 23);
        cairo_t* cr = cairo_create(picture);
        if (c.opaqueBackground) {
            cairo_set_source_rgb(cr, 0.05, 0.36, 0.69);
            cairo_paint(cr);
        }
        // Edges of every coverage, so straight colours come back from every premultiplied value.
        cairo_set_source_rgba(cr, 0.93, 0.41, 0.12, c.alpha);
        // 6.3 is slightly more than a full turn (about 6.283), so the circle closes. The
        // fractional radius leaves partly covered pixels along its edge.
        cairo_arc(cr, 20, 11, 9.3, 0, 6.3);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.2, 0.8, 0.55, c.alpha);
        cairo_rectangle(cr, 30.5, 2.25, 27.3, 17.6);
        cairo_fill(cr);
        cairo_destroy(cr);
        ASSERT_TRUE(ViewRenderer::writePNG(picture, path)) << c.what;
        cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
        // cairo reports a failed read through the surface's status and not through a null pointer,
        // so this has to pass before the data is compared.
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << c.what;
        const int stride = cairo_image_surface_get_stride(picture);
        ASSERT_EQ(cairo_image_surface_get_stride(read), stride);
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(read), cairo_image_surface_get_data(picture),
                              static_cast<std::size_t>(stride) * 23),
                  0)
            << c.what;
        cairo_surface_destroy(read);
        cairo_surface_destroy(picture);
    }
    std::filesystem::remove(path);
    cairo_surface_t* any = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    EXPECT_FALSE(ViewRenderer::writePNG(any, "/nonexistent/folder/picture.png"));
    cairo_surface_destroy(any);
}

TEST(ViewRenderer, LargeNoisyPicturesReadBackPixelForPixel) {
    // Noise does not compress: the picture is written in many bands and many data chunks.
    const auto path = std::filesystem::temp_directory_path() / "vantra-renderer-noise.png";
    for (const bool opaque : {true, false}) {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 701, 499);
        auto* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        // A fixed seed gives the same noise on each run. The unsigned arithmetic below wraps at 32
        // bits, which is well defined.
        std::uint32_t seed = 12345;
        for (int y = 0; y < 499; ++y)
            for (int x = 0; x < 701; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // Premultiplied: no channel above the alpha.
                const std::uint32_t alpha = opaque ? 0xff : seed >> 24;
                std::uint32_t pixel = alpha << 24;
                // Scales each colour byte by alpha, rounding down: 200 under alpha 128 becomes 200
                // * 128 / 255 = 100. At alpha 255 the byte is unchanged.
                for (int shift = 0; shift < 24; shift += 8)
                    pixel |= (((seed >> shift) & 0xff) * alpha / 255) << shift;
                std::memcpy(data + y * stride + x * 4, &pixel, 4);
            }
        // The pixels were written directly into the surface's memory, so cairo has to be told
        // before it uses them again.
        cairo_surface_mark_dirty(picture);
        ASSERT_TRUE(ViewRenderer::writePNG(picture, path));
        // 701 * 499 * 3 = 1,049,397 bytes is the size of the bare colour channels, so passing
        // shows that the noise did not shrink.
        EXPECT_GT(std::filesystem::file_size(path), 701u * 499 * 3);
        cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_stride(read), stride);
        EXPECT_EQ(
            std::memcmp(cairo_image_surface_get_data(read), data, static_cast<std::size_t>(stride) * 499), 0)
            << (opaque ? "opaque" : "translucent");
        cairo_surface_destroy(read);
        cairo_surface_destroy(picture);
    }
    std::filesystem::remove(path);
}
