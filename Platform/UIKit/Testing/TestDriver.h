#pragma once
// Drives a view tree headless the way a person would: hosts a view in a window, finds views by
// accessibility identifier or visible text, taps through hit-testing (a hidden or covered view
// cannot be tapped), runs the main run loop, advances the virtual clock, takes PNG screenshots
// and compares them with golden images. Screen-level drivers (controllers, navigation) derive
// from it and add ways to load what they host. The bars' appearance proxies, which screens set
// for the whole process (the app's look at sign-in and sign-out), are put back at its end as they
// were when it was made, so the next test's bars look as its own code makes them.

#include "UIKit/CGRect.h"
#include "UIKit/Rendering/ViewRenderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Foundation {
class VirtualClock;
class ScopedClockOverride;
} // namespace Foundation

namespace UIKit {

class UIView;
class UIWindow;

class TestDriver {
public:
    // A key window over the whole screen; `content` fills it unless it already has a size.
    explicit TestDriver(std::shared_ptr<UIView> content = nullptr);
    virtual ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    const std::shared_ptr<UIWindow>& window() const { return window_; }
    // Replaces what the window shows.
    void load(std::shared_ptr<UIView> content);

    // Depth-first in subview order; the first match or nullptr.
    std::shared_ptr<UIView> find(const std::string& accessibilityIdentifier) const;
    // A visible view showing exactly this text (label text, button title).
    std::shared_ptr<UIView> findText(const std::string& text) const;
    // Not hidden (itself or above), not transparent, inside the window.
    bool isVisible(const UIView& view) const;

    // Taps the middle of the view's visible part. False, and nothing is delivered, when the view
    // is not visible or something else would receive the touch there. Each tap first moves the
    // clock on by `tapInterval`, so taps are never mistaken for a double tap.
    bool tap(const std::shared_ptr<UIView>& view);
    bool tap(const std::string& accessibilityIdentifier);
    static constexpr double tapInterval = 0.4;
    bool tapText(const std::string& text);
    // A raw tap at a window point; returns the view the touch went to.
    std::shared_ptr<UIView> tapAt(CGPoint pointInWindow);

    // Lays out and drains the main run loop (work posted meanwhile included).
    void runLoop();
    // Runs the loop until `predicate` holds or `timeout` real seconds pass.
    bool waitFor(const std::function<bool()>& predicate, double timeout = 5);
    // Advances the installed virtual clock (the driver installs one when none is given).
    void advance(double seconds);
    Foundation::VirtualClock& clock() const { return *clock_; }

    ViewRenderer::Surface screenshot();
    bool saveScreenshot(const std::filesystem::path& path);

    // Compares a screenshot with the golden PNG: a pixel differs when any channel is off by
    // more than `channelTolerance` (0…255); at most `allowedFraction` of the pixels may differ.
    // With VANTRA_REBASELINE=1 the golden is (re)written instead and the match succeeds.
    struct GoldenMatch {
        bool matches = false;
        std::string message;
    };
    GoldenMatch matchesGolden(const std::filesystem::path& goldenFile, int channelTolerance = 16,
                              double allowedFraction = 0.002);
    static GoldenMatch compare(cairo_surface_t* actual, const std::filesystem::path& goldenFile,
                               int channelTolerance = 16, double allowedFraction = 0.002);

    // The window's view tree as text (dumpViewTree).
    std::string dumpTree() const;

protected:
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<UIView> content_;
    std::shared_ptr<Foundation::VirtualClock> clock_;
    std::unique_ptr<Foundation::ScopedClockOverride> clockOverride_;

private:
    struct Appearances;
    std::unique_ptr<const Appearances> appearances_;
};

} // namespace UIKit
