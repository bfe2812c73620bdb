/*
 * Hosts views in a real window under a virtual clock and checks them by touch, text or pixels. A
 * tap settles layout, finds the view's unclipped part, hit-tests its middle and only then sends
 * the touch; the identifier and text forms find a view and join the same path. Layout and posted
 * work advance together in runLoop, which the actions call so that frames are current. Screenshots
 * go through ViewRenderer into compare, which judges them against a golden file or rewrites it.
 * The constructor saves process-wide appearance state and the destructor restores it, so drivers
 * should not overlap in time.
 */
#include "UIKit/Testing/TestDriver.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/Testing/ViewTreeDump.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIControl.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UIWindow.h"

#include <cairo.h>
#include <cstdlib>
#include <fmt/format.h>
#include <functional>

namespace UIKit {

// The initializers copy the current proxies at construction. Values are needed here, since
// references would follow the later changes that the destructor has to undo.
struct TestDriver::Appearances {
    UINavigationBar::Appearance navigationBar = UINavigationBar::appearance();
    UITabBar::Appearance tabBar = UITabBar::appearance();
    UIBarButtonItem::Appearance barButtonItem = UIBarButtonItem::appearance();
};

namespace {

// Tests a view before its subviews and stops at the first match. `view` must not be null.
std::shared_ptr<UIView> findFirst(const std::shared_ptr<UIView>& view,
                                  const std::function<bool(const UIView&)>& matches) {
    if (matches(*view))
        return view;
    for (const auto& subview : view->subviews())
        if (auto found = findFirst(subview, matches))
            return found;
    return nullptr;
}

// The touch lands on the target, inside it, or on the ancestor that handles touches for a view
// that takes none itself (a button's title label).
bool related(const std::shared_ptr<UIView>& hit, const UIView& target) {
    return hit && (hit.get() == &target || hit->isDescendant(&target) || target.isDescendant(hit.get()));
}

std::optional<std::string> shownText(const UIView& view) {
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text();
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        // An attributed title takes precedence over the plain one.
        if (auto attributed = button->currentAttributedTitle())
            return attributed->string();
        return button->currentTitle();
    }
    // No value is different from empty text: nullopt equals no string, so findText("") does not
    // match views that are neither labels nor buttons.
    return std::nullopt;
}

// Only the exact value "1" counts; unset, empty or "true" leaves goldens untouched.
bool rebaselining() {
    const char* value = std::getenv("VANTRA_REBASELINE");
    return value && std::string(value) == "1";
}

} // namespace

TestDriver::TestDriver(std::shared_ptr<UIView> content)
    : appearances_(std::make_unique<const Appearances>()) {
    // The clock override comes before the window, so whatever the window starts while becoming key
    // already runs on virtual time.
    clock_ = std::make_shared<Foundation::VirtualClock>();
    clockOverride_ = std::make_unique<Foundation::ScopedClockOverride>(clock_);
    window_ = make<UIWindow>();
    window_->makeKeyAndVisible();
    if (content)
        load(std::move(content));
}

TestDriver::~TestDriver() {
    if (content_)
        content_->removeFromSuperview();
    // Work posted by the removal runs now, while the window and the clock override still exist.
    // The proxies are restored after it, because that work could still change them.
    Foundation::RunLoop::main().drain();
    UINavigationBar::appearance() = appearances_->navigationBar;
    UITabBar::appearance() = appearances_->tabBar;
    UIBarButtonItem::appearance() = appearances_->barButtonItem;
}

void TestDriver::load(std::shared_ptr<UIView> content) {
    // The old content leaves the window even when the new one is null, which results in an empty
    // window.
    if (content_)
        content_->removeFromSuperview();
    content_ = std::move(content);
    if (!content_)
        return;
    // Only a zero size is replaced by the window's bounds; content with its own size keeps its
    // frame.
    if (content_->bounds().size == CGSize())
        content_->setFrame(window_->bounds());
    window_->addSubview(content_);
    runLoop();
}

std::shared_ptr<UIView> TestDriver::find(const std::string& identifier) const {
    // Visibility is not checked, so this can return a hidden view, which tap then refuses.
    return findFirst(window_, [&](const UIView& v) { return v.accessibilityIdentifier() == identifier; });
}

std::shared_ptr<UIView> TestDriver::findText(const std::string& text) const {
    // Requiring visibility inside the match lets the search pass over a hidden view with the same
    // text and go on to a visible one.
    return findFirst(window_, [&](const UIView& v) { return shownText(v) == text && isVisible(v); });
}

bool TestDriver::isVisible(const UIView& view) const {
    // The walk must reach this driver's window, so a detached view is not visible. Alpha is judged
    // view by view, not multiplied: two nested views at 0.05 both pass. Clipping by ancestors is
    // left to tap.
    for (const UIView* v = &view; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() < 0.01)
            return false;
        if (v == window_.get())
            return window_->bounds().intersects(view.convert(view.bounds(), nullptr));
    }
    return false;
}

bool TestDriver::tap(const std::shared_ptr<UIView>& view) {
    runLoop();
    if (!view || !isVisible(*view))
        return false;
    // Checked up front so that a disabled control gives false instead of a tap without effect.
    if (auto* control = dynamic_cast<UIControl*>(view.get()); control && !control->isEnabled())
        return false;
    // The middle of the part not clipped away by ancestors.
    CGRect visible = view->convert(view->bounds(), nullptr).intersection(window_->bounds());
    // A row spanning y = 780 to 824 in a clipping list that ends at 800 keeps 780 to 800, so the
    // tap goes to y = 790 and not to the covered middle at 802.
    for (auto ancestor = view->superview(); ancestor && ancestor != window_; ancestor = ancestor->superview())
        if (ancestor->clipsToBounds())
            visible = visible.intersection(ancestor->convert(ancestor->bounds(), nullptr));
    if (visible.isNull() || visible.isEmpty())
        return false;
    const CGPoint point{visible.midX(), visible.midY()};
    // A view lying on top is found here: the hit is then neither the target nor its relative, and
    // no touch is sent.
    if (!related(window_->hitTest(point, nullptr), *view))
        return false;
    tapAt(point);
    return true;
}

bool TestDriver::tap(const std::string& identifier) {
    return tap(find(identifier));
}

bool TestDriver::tapText(const std::string& text) {
    return tap(findText(text));
}

std::shared_ptr<UIView> TestDriver::tapAt(CGPoint point) {
    clock_->advance(tapInterval);
    auto target = window_->sendTap(point);
    runLoop();
    return target;
}

void TestDriver::runLoop() {
    // Layout can post work and work can invalidate layout, so the two alternate until a drain
    // finds nothing. The limit of 8 rounds keeps work that reposts itself from hanging the test.
    for (int round = 0; round < 8; ++round) {
        window_->layoutIfNeeded();
        if (Foundation::RunLoop::main().drain() == 0)
            break;
    }
}

bool TestDriver::waitFor(const std::function<bool()>& predicate, double timeout) {
    runLoop();
    // The result is taken before the last runLoop, which lays out what the awaited work changed.
    const bool result = Foundation::RunLoop::main().runUntil(predicate, timeout);
    runLoop();
    return result;
}

void TestDriver::advance(double seconds) {
    clock_->advance(seconds);
    runLoop();
}

ViewRenderer::Surface TestDriver::screenshot() {
    runLoop();
    // Animations show where they are now.
    ViewRenderer::Surface surface;
    UIViewAnimation::withPresentationValues([&] { surface = ViewRenderer::render(*window_); });
    return surface;
}

bool TestDriver::saveScreenshot(const std::filesystem::path& path) {
    // The temporary surface lives until the end of the full expression, so the raw pointer stays
    // valid during the write.
    return ViewRenderer::writePNG(screenshot().get(), path);
}

TestDriver::GoldenMatch TestDriver::matchesGolden(const std::filesystem::path& goldenFile,
                                                  int channelTolerance, double allowedFraction) {
    return compare(screenshot().get(), goldenFile, channelTolerance, allowedFraction);
}

TestDriver::GoldenMatch TestDriver::compare(cairo_surface_t* actual, const std::filesystem::path& goldenFile,
                                            int channelTolerance, double allowedFraction) {
    if (rebaselining()) {
        std::error_code ec;
        // The error code is ignored because a folder that could not be made shows up as a failed
        // write below.
        std::filesystem::create_directories(goldenFile.parent_path(), ec);
        const bool written = ViewRenderer::writePNG(actual, goldenFile);
        return {written,
                written ? "rebaselined " + goldenFile.string() : "could not write " + goldenFile.string()};
    }
    // Keep the actual picture for a look when the comparison fails ($VANTRA_GOLDEN_FAILURES
    // names the folder, so it can outlive a test run's temporary folders).
    auto keepActual = [&](const std::string& why) {
        // An empty variable counts as unset and falls back to the temporary folder.
        const char* chosen = std::getenv("VANTRA_GOLDEN_FAILURES");
        const auto dir = chosen && *chosen
                             ? std::filesystem::path(chosen)
                             : std::filesystem::temp_directory_path() / "vantra-golden-failures";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const auto path = dir / goldenFile.filename();
        ViewRenderer::writePNG(actual, path);
        return GoldenMatch{false, why + " (actual: " + path.string() +
                                      "; rerun with VANTRA_REBASELINE=1 to accept)"};
    };
    if (!std::filesystem::exists(goldenFile))
        return keepActual("no golden " + goldenFile.string());
    cairo_surface_t* golden = cairo_image_surface_create_from_png(goldenFile.c_str());
    // Cairo reports a failed load through an error surface, not a null pointer, so the holder
    // releases it on every path.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> holder(golden, cairo_surface_destroy);
    if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS)
        return keepActual("unreadable golden " + goldenFile.string());
    const int width = cairo_image_surface_get_width(actual), height = cairo_image_surface_get_height(actual);
    // Sizes must agree before the pixel loop, which uses the actual picture's width and height to
    // index both buffers.
    if (width != cairo_image_surface_get_width(golden) || height != cairo_image_surface_get_height(golden))
        return keepActual(fmt::format("size {}x{} differs from the golden's {}x{}", width, height,
                                      cairo_image_surface_get_width(golden),
                                      cairo_image_surface_get_height(golden)));
    // Cairo requires a flush before pixel memory is read directly, or pending drawing could be
    // missing.
    cairo_surface_flush(actual);
    const unsigned char* a = cairo_image_surface_get_data(actual);
    const unsigned char* g = cairo_image_surface_get_data(golden);
    // Rows may be padded, and differently in each surface, so each needs its own stride.
    const int strideA = cairo_image_surface_get_stride(actual),
              strideG = cairo_image_surface_get_stride(golden);
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; ++x) {
            const int diff = std::abs(int(a[y * strideA + x]) - int(g[y * strideG + x]));
            worst = std::max(worst, diff);
            if (diff > channelTolerance) {
                ++differing;
                // `x` counts bytes, four to a pixel. A difference at byte 5 moves x to 7, and the
                // loop's increment goes on to 8, the next pixel.
                x += 3 - x % 4; // count each pixel once
            }
        }
    }
    // At 390x844 there are 329160 pixels, so the default 0.002 accepts 658 differing ones and
    // fails at 659. A channel off by exactly the tolerance does not count.
    const double fraction = static_cast<double>(differing) / (static_cast<double>(width) * height);
    if (fraction > allowedFraction)
        return keepActual(fmt::format("{} of {} pixels differ (worst channel difference {})", differing,
                                      long(width) * height, worst));
    return {true, fmt::format("{} pixels differ slightly", differing)};
}

std::string TestDriver::dumpTree() const {
    return dumpViewTree(*window_);
}

} // namespace UIKit
