#pragma once
// What the tests of the shared rows and cards use: the sandbox's seed pictures served by a local
// server (one of them slow, on the virtual clock), a fresh shared image loader over a temporary
// cache, and helpers to look into a row's view tree.

#include "Foundation/RunLoop.h"
#include "ImageLoader/ImageManager.h"
#include "ImageLoader/ImageViewLoading.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/TestServer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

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

} // namespace SharedCellsTest
