#pragma once
// What the tests of the shared rows and cards use: the sandbox's seed pictures served by a local
// server (one of them slow, on the virtual clock), a fresh shared image loader over a temporary
// cache, and helpers to look into a row's view tree.

#include "Foundation/RunLoop.h"
#include "ImageLoader/ImageManager.h"
#include "ImageLoader/ImageViewLoading.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/TestServer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace SharedCellsTest {

inline std::string seedPicture(const std::string& path) {
    std::ifstream in(TestSupport::sourceDirectory() / "Tools/sandbox/seed/assets" / path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "/a.png" and "/b.png" answer at once, "/slow.png" after `slowDelay` seconds on the clock.
class PhotoServer {
public:
    static constexpr double slowDelay = 5;

    PhotoServer() {
        using TestSupport::TestResponse;
        server.answer("GET", "/a.png",
                      TestResponse::text(200, seedPicture("practitioners/pr-01.png"), "image/png"));
        server.answer("GET", "/b.png",
                      TestResponse::text(200, seedPicture("locations/loc-01.png"), "image/png"));
        server.answer("GET", "/slow.png",
                      TestResponse::text(200, seedPicture("practitioners/pr-02.png"), "image/png")
                          .withDelay(slowDelay));
        ImageLoader::ImageManager::Configuration configuration;
        configuration.cacheDirectory = folder.path() / "cache";
        ImageLoader::ImageManager::setShared(std::make_shared<ImageLoader::ImageManager>(configuration));
    }
    ~PhotoServer() {
        // The loader's connections close with it, so the server need not wait them out.
        ImageLoader::ImageManager::setShared(nullptr);
        server.stop();
    }
    std::string url(const std::string& path) const { return server.url(path); }

    TestSupport::TestServer server;
    TestSupport::TemporaryDirectory folder;
};

// Runs the main loop until the view waits for no picture any more.
inline bool settle(const UIKit::UIImageView& view) {
    return Foundation::RunLoop::main().runUntil([&] { return !ImageLoader::pendingURL(view); }, 5);
}

// The first image view in the tree, depth first in subview order.
inline std::shared_ptr<UIKit::UIImageView> firstImageView(const std::shared_ptr<UIKit::UIView>& root) {
    if (auto imageView = std::dynamic_pointer_cast<UIKit::UIImageView>(root))
        return imageView;
    for (const auto& subview : root->subviews())
        if (auto found = firstImageView(subview))
            return found;
    return nullptr;
}

// The first stack view in the tree, depth first.
inline std::shared_ptr<UIKit::UIStackView> firstStackView(const std::shared_ptr<UIKit::UIView>& root) {
    if (auto stack = std::dynamic_pointer_cast<UIKit::UIStackView>(root))
        return stack;
    for (const auto& subview : root->subviews())
        if (auto found = firstStackView(subview))
            return found;
    return nullptr;
}

// Waits until no visible row of the table waits for its photo (each row's first image view),
// then lets the photos fade in.
inline bool settleVisibleRows(UIKit::TestDriver& driver, const UIKit::UITableView& table) {
    const bool settled = driver.waitFor([&] {
        for (const auto& cell : table.visibleCells())
            if (ImageLoader::pendingURL(*firstImageView(cell->contentView())))
                return false;
        return true;
    });
    driver.advance(1);
    driver.runLoop();
    return settled;
}

// A row has asked for the slow photo (the server's `requests`-th request), then `reuse` shows
// a row without one in it; when the slow answer comes in the end, the view still shows the
// empty placeholder and waits for nothing.
template <class Reuse>
void expectLateDownloadNeverLands(PhotoServer& photos, UIKit::TestDriver& driver,
                                  const UIKit::UIImageView& photo, std::size_t requests, Reuse reuse) {
    ASSERT_TRUE(photos.server.waitForRequests(requests));
    reuse();
    driver.advance(PhotoServer::slowDelay + 1);
    photos.server.stop();
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(photo.image()->size(), (UIKit::CGSize{0, 0}));
    EXPECT_FALSE(ImageLoader::pendingURL(photo));
}

} // namespace SharedCellsTest
