// Remote images into image views against a local server: placeholder first, one load per view,
// late answers never landing, caches, refused schemes and the download size cap.

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "ImageLoader/ImageManager.h"
#include "ImageLoader/ImageViewLoading.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/TestServer.h"

#include <cairo.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using ImageLoader::ImageManager;
using TestSupport::TestResponse;

// A PNG of w × h pixels.
std::string pngOf(int width, int height) {
    // Nothing is drawn on the surface, so the images differ only in size, and size is what the
    // tests compare.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::string bytes;
    // Cairo takes a plain C callback, so the lambda captures nothing and the string reaches it
    // through the closure pointer. The bytes may come in several pieces, hence the append.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// Gives each test its own server, cache folder, clock, placeholder and view. Time stands still
// unless a test advances the clock, so delays and fades end only when the test says so.
class ImageViewLoadingTest : public ::testing::Test {
protected:
    TestSupport::TestServer server;
    TestSupport::TemporaryDirectory folder;
    std::shared_ptr<Foundation::VirtualClock> clock = std::make_shared<Foundation::VirtualClock>();
    // Built from the clock above, so the order of these members matters: the override starts after
    // the clock exists and ends before the fixture lets go of it.
    Foundation::ScopedClockOverride clockOverride{clock};
    std::shared_ptr<UIKit::UIImage> placeholder = UIKit::UIImage::make();
    std::shared_ptr<UIKit::UIImageView> view = UIKit::make<UIKit::UIImageView>();

    // The two sizes differ so that a 3 by 3 or 5 by 5 result shows which URL landed.
    void SetUp() override {
        server.answer("GET", "/a.png", TestResponse::text(200, pngOf(3, 3), "image/png"));
        server.answer("GET", "/b.png", TestResponse::text(200, pngOf(5, 5), "image/png"));
    }

    // Managers made in one test share the cache folder, so a later one can find on disk what an
    // earlier one stored. The default limit of 1 << 20 bytes is 1 MiB, far above the small test
    // images.
    std::unique_ptr<ImageManager> makeManager(std::size_t maximumDownloadBytes = 1 << 20) const {
        ImageManager::Configuration configuration;
        configuration.cacheDirectory = folder.path() / "cache";
        configuration.maximumDownloadBytes = maximumDownloadBytes;
        return std::make_unique<ImageManager>(configuration);
    }
    std::optional<Foundation::URL> url(std::string_view path) const {
        return Foundation::URL::fromString(server.url(path));
    }
    // Runs the main loop until the view has no pending URL. A failed or refused load settles too,
    // so callers still have to check which image the view shows.
    static bool settle(const UIKit::UIImageView& view) {
        return Foundation::RunLoop::main().runUntil([&] { return !ImageLoader::pendingURL(view); });
    }
};

TEST_F(ImageViewLoadingTest, PlaceholderFirstThenTheImageAndAMemoryHitAtOnce) {
    auto manager = makeManager();
    ImageLoader::setImage(*view, url("/a.png"), placeholder, {}, *manager);
    // The run loop has not turned since the call, so the placeholder must have been set within
    // setImage itself.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(settle(*view));
    ASSERT_NE(view->image(), placeholder);
    EXPECT_EQ(view->image()->size(), (UIKit::CGSize{3, 3}));

    auto second = UIKit::make<UIKit::UIImageView>();
    ImageLoader::setImage(*second, url("/a.png"), placeholder, {}, *manager);
    EXPECT_EQ(second->image(), view->image()); // same decoded image, no placeholder, no request
    EXPECT_EQ(server.requestCount("/a.png"), 1u);
}

TEST_F(ImageViewLoadingTest, ADownloadedImageFadesInAndAMemoryHitDoesNot) {
    auto manager = makeManager();
    const ImageLoader::ImageLoadingOptions fading{0.35, true};
    ImageLoader::setImage(*view, url("/a.png"), placeholder, fading, *manager);
    ASSERT_TRUE(settle(*view));
    EXPECT_TRUE(view->isAnimating());
    // 0.4 is past the 0.35 given in the options, so the fade is due to end; draining the loop lets
    // that work run before the checks.
    clock->advance(0.4);
    Foundation::RunLoop::main().drain();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->alpha(), 1);

    auto second = UIKit::make<UIKit::UIImageView>();
    ImageLoader::setImage(*second, url("/a.png"), placeholder, fading, *manager);
    EXPECT_EQ(second->image(), view->image());
    EXPECT_FALSE(second->isAnimating());
}

TEST_F(ImageViewLoadingTest, DiskCacheIsReadUnlessTheLoadAsksForAFreshDownload) {
    {
        auto manager = makeManager();
        ImageLoader::setImage(*view, url("/a.png"), placeholder, {}, *manager);
        ASSERT_TRUE(settle(*view));
        // The image can reach the view before its file is written. Without this wait the next
        // manager might miss the file and download again, making the request count 2.
        manager->cache().waitForDiskWrites();
    }
    auto manager = makeManager(); // empty memory, same folder
    ImageLoader::setImage(*view, url("/a.png"), placeholder, {}, *manager);
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(view->image()->size(), (UIKit::CGSize{3, 3}));
    EXPECT_EQ(server.requestCount("/a.png"), 1u);

    auto fresh = makeManager();
    // This manager's memory is empty, so the option leads to a download although the file is on
    // disk: the count goes from 1 to 2.
    ImageLoader::setImage(*view, url("/a.png"), placeholder, {.fromMemoryCacheOrRefresh = true}, *fresh);
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(server.requestCount("/a.png"), 2u);
}

TEST_F(ImageViewLoadingTest, TheDiskCacheFolderIsTheUsersAlone) {
    auto manager = makeManager();
    ImageLoader::setImage(*view, url("/a.png"), placeholder, {}, *manager);
    ASSERT_TRUE(settle(*view));
    manager->cache().waitForDiskWrites();
    // An exact comparison: owner_all is 0700, so a single permission bit for group or others fails
    // the test.
    EXPECT_EQ(std::filesystem::status(folder.path() / "cache").permissions(),
              std::filesystem::perms::owner_all);
}

TEST_F(ImageViewLoadingTest, ASlowEarlierLoadNeverLandsOnAReusedView) {
    server.answer("GET", "/slow.png", TestResponse::text(200, pngOf(7, 7), "image/png").withDelay(5));
    auto manager = makeManager();
    ImageLoader::setImage(*view, url("/slow.png"), placeholder, {}, *manager);
    // Makes sure the slow request has reached the server before the view is reused; otherwise the
    // second load might replace one that never started.
    ASSERT_TRUE(server.waitForRequests(1));
    ImageLoader::setImage(*view, url("/b.png"), placeholder, {}, *manager); // the cell is reused
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(view->image()->size(), (UIKit::CGSize{5, 5}));
    // Moves past the 5 second delay, so a late 7 by 7 image would have its chance to land and
    // change the size checked below.
    clock->advance(10);
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(view->image()->size(), (UIKit::CGSize{5, 5}));

    // A nil URL, and cancelDownloadTask, end the load: the placeholder (or current image) stays.
    ImageLoader::setImage(*view, url("/slow.png"), placeholder, {}, *manager);
    ImageLoader::setImage(*view, std::nullopt, placeholder, {}, *manager);
    EXPECT_EQ(view->image(), placeholder);
    ImageLoader::setImage(*view, url("/slow.png"), placeholder, {}, *manager);
    ImageLoader::cancelDownloadTask(*view);
    EXPECT_FALSE(ImageLoader::pendingURL(*view));
    clock->advance(10);
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(view->image(), placeholder);
}

TEST_F(ImageViewLoadingTest, RefusedURLsFailuresAndOversizedAnswersKeepThePlaceholder) {
    server.answer("GET", "/notimage", TestResponse::text(200, "hello", "image/png"));
    server.answer("GET", "/missing.png", TestResponse::text(404, "no", "text/plain"));
    server.answer("GET", "/big.png", TestResponse::text(200, pngOf(400, 400), "image/png"));
    // The 400 by 400 image is 640,000 bytes of raw pixels, which deflate cannot shrink below about
    // 600, so it exceeds 200. The bodies "hello" and "no" fit, so those rows fail for their
    // content or status instead.
    auto manager = makeManager(/*maximumDownloadBytes=*/200);
    const std::string local = std::to_string(server.port());
    for (const std::string& text : std::vector<std::string>{
             "ftp://127.0.0.1:" + local + "/a.png", "file:///etc/passwd", "data:image/png;base64,AAAA",
             server.url("/notimage"), server.url("/missing.png"), server.url("/big.png")}) {
        SCOPED_TRACE(text);
        // Clears the placeholder left by the previous row, which would otherwise satisfy the check
        // even if this call set nothing.
        view->setImage(nullptr);
        ImageLoader::setImage(*view, Foundation::URL::fromString(text), placeholder, {}, *manager);
        ASSERT_TRUE(settle(*view));
        EXPECT_EQ(view->image(), placeholder);
    }
    EXPECT_EQ(server.requestCount(), 3u); // the three http URLs only
}

} // namespace
