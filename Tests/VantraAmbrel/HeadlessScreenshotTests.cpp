// The program started as a person starts it, headless, against a sandbox: its --screenshot waits
// for the sign-in client's answer and shows the sign-in screen, not a blank window.

#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/TestDriver.h"

#include <cairo.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(HeadlessProgram, ScreenshotWaitsForTheSignInScreen) {
    TestSupport::TemporaryDirectory data("vantra-headless");
    Sandbox::SandboxOptions options;
    options.dataFolder = data.path() / "sandbox";
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    options.port = 0;
    Sandbox::SandboxServer sandbox(options);
    sandbox.start();

    const fs::path shot = data.path() / "shot.png";
    const std::string command = "VANTRA_HOME=" + quoted((data.path() / "app").string()) +
                                " VANTRA_SANDBOX_SETTINGS=" + quoted(sandbox.sandboxFile().string()) +
                                " VANTRA_CONFIG=" + quoted(sandbox.environmentFile().string()) + " " +
                                quoted(VANTRA_APP_PROGRAM) +
                                " --headless --redirect-uri http://127.0.0.6:0 --screenshot " +
                                quoted(shot.string()) + " 2>" + quoted((data.path() / "stderr").string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (data.path() / "stderr");
    ASSERT_TRUE(fs::exists(shot));

    cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 780);
    // The sign-in screen as its own test draws it, brought to this picture's scale 2 (the golden
    // is drawn at 3): the same screen within the blur of the resampling, and nowhere blank.
    cairo_surface_t* golden = cairo_image_surface_create_from_png(
        (TestSupport::sourceDirectory() / "Tests/VantraCoreViews/golden/VTLoginViewController.png").c_str());
    ASSERT_EQ(cairo_surface_status(golden), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 780, 1688);
    cairo_t* cr = cairo_create(scaled);
    cairo_scale(cr, 780.0 / cairo_image_surface_get_width(golden),
                1688.0 / cairo_image_surface_get_height(golden));
    cairo_set_source_surface(cr, golden, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    const fs::path reference = data.path() / "golden-at-2.png";
    ASSERT_EQ(cairo_surface_write_to_png(scaled, reference.c_str()), CAIRO_STATUS_SUCCESS);
    auto match = UIKit::TestDriver::compare(picture, reference, 48, 0.01);
    EXPECT_TRUE(match.matches) << match.message;
    cairo_surface_destroy(scaled);
    cairo_surface_destroy(golden);
    cairo_surface_destroy(picture);
}

} // namespace
