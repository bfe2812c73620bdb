/*
 * Checks the desktop side of the app: fitting and mapping the phone picture in a window, catching
 * a sign-in redirect on a local HTTP port, handing web links to an outside program, and running a
 * whole app with or without a window. Redirects are answered off the main thread but delivered
 * through the main run loop, so tests must run that loop before looking at what arrived. The host
 * tests share one application and main screen, and each ends by tearing them down. The headless
 * launch test also relies on SDL not having been loaded yet, which is why the windowed test comes
 * last.
 */
#include "Foundation/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/NSUserActivity.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "UIKitDesktop/DesktopHost.h"
#include "UIKitDesktop/DesktopURLOpener.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"
#include "UIKitDesktop/WindowGeometry.h"

#include <arpa/inet.h>
#include <cairo.h>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace UIKitDesktop;

namespace {

// Callers dereference the result at once, so the text passed in must be a valid URL.
std::optional<Foundation::URL> url(const std::string& text) {
    return Foundation::URL::fromString(text);
}

TEST(WindowGeometry, OpensAtTheLargestScaleThatFitsTheDisplay) {
    const UIKit::CGSize phone{390, 844};
    struct Case {
        UIKit::CGSize usable; // a display less its panels and the window's title bar
        double scale;
    };
    // Height is the limit in all of these. 1020 / 844 is about 1.21 and gives 1, 1380 / 844 is
    // about 1.64 and gives 1.5, and 2100 / 844 is about 2.49 and gives 2. Below 1 the exact ratio
    // is kept, as in 840 / 844 = 0.995.
    for (const Case& c : std::vector<Case>{{{1920, 1080 - 60}, 1},
                                           {{1440, 900 - 60}, 0.995},
                                           {{2560, 1440 - 60}, 1.5},
                                           {{3840, 2160 - 60}, 2.0},
                                           {{1366, 768 - 60}, 708.0 / 844}}) {
        const double scale = WindowGeometry::fittingScale(c.usable, phone);
        EXPECT_NEAR(scale, c.scale, 0.001) << c.usable.width << "x" << c.usable.height;
        // The tolerance above would let through a scale slightly too large, so the fit itself is
        // checked without one.
        EXPECT_LE(phone.height * scale, c.usable.height);
        EXPECT_LE(phone.width * scale, c.usable.width);
    }
}

TEST(WindowGeometry, ResizedWindowLetterboxesAndMapsPointsThroughThePicture) {
    const UIKit::CGSize phone{390, 844};
    // Wider than the phone: bars left and right.
    const auto wide = WindowGeometry::letterbox({1000, 844}, phone);
    // The height already fits at scale 1, leaving 1000 - 390 = 610 of spare width, 305 on each
    // side.
    EXPECT_EQ(wide, (UIKit::CGRect{305, 0, 390, 844}));
    EXPECT_EQ(WindowGeometry::toPoints(wide, phone, 305 + 195, 422), (UIKit::CGPoint{195, 422}));
    // Taller: bars above and below, and half size.
    const auto tall = WindowGeometry::letterbox({195, 1000}, phone);
    // Width limits the scale to 195 / 390 = 0.5. The picture is then 422 high, with (1000 - 422) /
    // 2 = 289 above it.
    EXPECT_EQ(tall, (UIKit::CGRect{0, 289, 195, 422}));
    EXPECT_EQ(WindowGeometry::toPoints(tall, phone, 97.5, 289 + 211), (UIKit::CGPoint{195, 422}));
    // The picture ends at 289 + 422 = 711, so y = 1000 falls in the lower bar and is held to the
    // phone's bottom edge, 844.
    EXPECT_EQ(WindowGeometry::toPoints(tall, phone, 195, 1000), (UIKit::CGPoint{390, 844})) << "clamped";
    // Stretched unevenly by the window manager: one scale, never two.
    const auto odd = WindowGeometry::letterbox({780, 1000}, phone);
    // The window would allow 2 across but only 1000 / 844 down; the smaller must be used for both,
    // which keeps the phone's proportions.
    EXPECT_NEAR(odd.width() / odd.height(), 390.0 / 844, 1e-9);
}

TEST(LoopbackRedirectListener, HandsOverOnlyTheConfiguredPath) {
    std::vector<std::string> received;
    // Port 0 lets the system choose a free port, so test runs do not collide. The real number has
    // to be read back from the listener.
    auto listener = LoopbackRedirectListener::start(
        *url("http://127.0.0.1:0/oauth/callback"),
        [&](const Foundation::URL& u) { received.push_back(u.absoluteString()); });
    ASSERT_TRUE(listener);
    httplib::Client client("127.0.0.1", listener->port());
    struct Case {
        std::string target;
        int status;
    };
    // The query is ignored for matching, but the path must be equal in full: a longer path, a
    // shared prefix, the root and a different letter case are all turned away.
    for (const Case& c : std::vector<Case>{{"/oauth/callback?code=abc&state=xyz", 200},
                                           {"/oauth/callback/extra?code=evil", 404},
                                           {"/oauth/callbacks?code=evil", 404},
                                           {"/?code=evil", 404},
                                           {"/OAUTH/callback?code=evil", 404}}) {
        // This blocks the main thread until the reply comes, so the listener has to answer from
        // another thread.
        auto response = client.Get(c.target.c_str());
        ASSERT_TRUE(response) << c.target;
        EXPECT_EQ(response->status, c.status) << c.target;
        if (c.status == 200) {
            EXPECT_NE(response->body.find("return to the app"), std::string::npos);
        }
    }
    Foundation::RunLoop::main().runUntil([&] { return !received.empty(); }, 5);
    // Runs anything still queued, so that a wrongly accepted request would show up as an extra
    // entry in the comparison.
    Foundation::RunLoop::main().drain();
    const std::string expected =
        "http://127.0.0.1:" + std::to_string(listener->port()) + "/oauth/callback?code=abc&state=xyz";
    EXPECT_EQ(received, (std::vector<std::string>{expected}));
}

TEST(LoopbackRedirectListener, TakesItsAddressAloneAndSaysWhenAccessWasDenied) {
    auto nothing = [](const Foundation::URL&) {};
    auto listener = LoopbackRedirectListener::start(*url("http://127.0.0.1:0/cb"), nothing);
    ASSERT_TRUE(listener);
    const std::string again = "http://127.0.0.1:" + std::to_string(listener->port()) + "/cb";
    // Sharing a port would let two listeners compete for one redirect, so the second start must
    // fail while the first is alive.
    EXPECT_FALSE(LoopbackRedirectListener::start(*url(again), nothing))
        << "a second listener shared the port";
    httplib::Client client("127.0.0.1", listener->port());
    auto denied = client.Get("/cb?error=access_denied&state=xyz");
    ASSERT_TRUE(denied);
    EXPECT_NE(denied->body.find("Access denied"), std::string::npos);
    EXPECT_EQ(denied->body.find("Signed in"), std::string::npos);
    // Whatever the request queued on the main loop is run here and not left for the next test.
    Foundation::RunLoop::main().drain();
}

TEST(LoopbackRedirectListener, IdleConnectionsDoNotHoldBackTheRedirect) {
    std::optional<std::string> received;
    auto listener = LoopbackRedirectListener::start(
        *url("http://127.0.0.1:0/cb"), [&](const Foundation::URL& u) { received = u.absoluteString(); });
    ASSERT_TRUE(listener);
    // Connections that open and never send a byte, as a port scan or a stalled tab would.
    std::vector<int> idle;
    // The sockets stay open and silent until the end of the test, so all fifty are pending when
    // the real request arrives.
    for (int i = 0; i < 50; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(listener->port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(socket);
    }
    // The request needs its own thread because the main thread is busy running the loop that
    // delivers the redirect. The port is copied, so the thread never touches the listener.
    std::thread browser([port = listener->port()] {
        httplib::Client client("127.0.0.1", port);
        client.Get("/cb?code=abc");
    });
    // Held back behind even one idle connection, the redirect would wait out its 2 s read
    // timeout; anything sooner means none stood in its way, however busy the machine.
    EXPECT_TRUE(Foundation::RunLoop::main().runUntil([&] { return received.has_value(); }, 1.9));
    // Must come before the thread object goes out of scope, since destroying a joinable
    // std::thread ends the process.
    browser.join();
    for (int socket : idle)
        ::close(socket);
}

TEST(LoopbackRedirectListener, RefusesRedirectsThatAreNotLoopbackHTTP) {
    auto nothing = [](const Foundation::URL&) {};
    EXPECT_FALSE(LoopbackRedirectListener::start(*url("https://127.0.0.1:0/cb"), nothing));
    EXPECT_FALSE(LoopbackRedirectListener::start(*url("http://example.org:0/cb"), nothing));
    // This address means every interface, which would open the listener to other machines.
    EXPECT_FALSE(LoopbackRedirectListener::start(*url("http://0.0.0.0:0/cb"), nothing));
    EXPECT_FALSE(LoopbackRedirectListener::start(*url("http://128.0.0.1:0/cb"), nothing));
    // Only begins like a loopback address; it is a host name that could resolve anywhere, so
    // comparing prefixes is not enough.
    EXPECT_FALSE(LoopbackRedirectListener::start(*url("http://127.0.0.1.example.org:0/cb"), nothing));
}

TEST(LoopbackRedirectListener, ListensOnAnyLoopbackAddressItIsGiven) {
    std::vector<std::string> received;
    auto listener =
        LoopbackRedirectListener::start(*url("http://127.0.0.6:0"), [&](const Foundation::URL& u) {
            received.push_back(u.absoluteString());
        });
    ASSERT_TRUE(listener);
    // The configured URL has no path, so the redirect address gains a plain "/" along with the
    // real port.
    EXPECT_EQ(listener->redirectURI(), "http://127.0.0.6:" + std::to_string(listener->port()) + "/");
    EXPECT_FALSE(httplib::Client("127.0.0.1", listener->port()).Get("/?code=elsewhere"))
        << "bound to the named address only";
    auto response = httplib::Client("127.0.0.6", listener->port()).Get("/?code=abc&state=xyz");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    Foundation::RunLoop::main().runUntil([&] { return !received.empty(); }, 5);
    EXPECT_EQ(received, (std::vector<std::string>{"http://127.0.0.6:" + std::to_string(listener->port()) +
                                                  "/?code=abc&state=xyz"}));
}

TEST(DesktopURLOpener, PassesWebLinksAsOneArgumentAndRefusesOthers) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto program = dir / "fake-open", out = dir / "args";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing. The script records its argument count and first argument on
        // separate lines.
        std::ofstream script(program);
        // Written aside and renamed, so the file appears with its whole content.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part' && mv '"
               << out.string() << ".part' '" << out.string() << "'\n";
    }
    ::chmod(program.c_str(), 0700);
    DesktopURLOpener opener(program.string());

    EXPECT_FALSE(opener.open(*url("telprompt://5551234")));
    EXPECT_FALSE(opener.open(*url("file:///etc/passwd")));
    EXPECT_FALSE(std::filesystem::exists(out));

    // Contains characters a shell would act on: an ampersand, a command substitution and a
    // semicolon. They arrive unchanged only if the link is passed directly as an argument.
    const std::string link = "https://example.org/a?b=1&c=$(touch%20x);d";
    ASSERT_TRUE(opener.open(*url(link)));
    // The program runs on its own after open returns, so its output is polled for up to 500 × 10
    // ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, link);
    std::filesystem::remove_all(dir);
}

// Asks the process to stop the first time it is drawn.
struct StopOnDrawView : UIKit::UIView {
    bool asked = false;
    void draw(cairo_t* context, const UIKit::CGRect& rect) override {
        UIKit::UIView::draw(context, rect);
        // The flag is set before the signal is raised, so later drawings do not raise it again.
        // The host must have its handler in place by now, or SIGTERM would end the test process.
        if (!std::exchange(asked, true))
            std::raise(SIGTERM);
    }
};

// Turns its superview red the first time it is drawn, through the main queue or through a
// layout pass it asks for.
struct RecolourOnDrawView : UIKit::UIView {
    enum class Way { mainQueue, layout };
    Way way = Way::mainQueue;
    bool drawn = false, recolour = false;
    void draw(cairo_t* context, const UIKit::CGRect& rect) override {
        UIKit::UIView::draw(context, rect);
        // Only the first drawing asks for the change; otherwise each redraw would cause another
        // and the app would never become quiet.
        if (std::exchange(drawn, true))
            return;
        if (way == Way::layout) {
            // Layout also happens before the first drawing. The flag keeps that ordinary pass from
            // turning the view red too early, which would make the test pass without proving
            // anything.
            recolour = true;
            setNeedsLayout();
            return;
        }
        // The closure holds the superview and not the marker, and it runs only once the current
        // drawing has returned to the main queue.
        Foundation::DispatchQueue::main().async(
            [superview = superview()] { superview->setBackgroundColor(UIKit::UIColor::systemRed()); });
    }
    void layoutSubviews() override {
        if (std::exchange(recolour, false))
            superview()->setBackgroundColor(UIKit::UIColor::systemRed());
    }
};

// A minimal app with a blue root view. The two first-frame options must be set before the host
// runs, because the marker views are added during launch.
struct Delegate : UIKit::UIApplicationDelegate {
    std::shared_ptr<UIKit::UIWindow> window_;
    std::vector<std::string> links;
    bool stopOnFirstFrame = false;
    std::optional<RecolourOnDrawView::Way> recolourOnFirstFrame;
    bool didFinishLaunchingWithOptions(UIKit::UIApplication&, const LaunchOptions&) override {
        window_ = UIKit::make<UIKit::UIWindow>();
        auto root = UIKit::make<UIKit::UIViewController>();
        root->view()->setBackgroundColor(UIKit::UIColor::systemBlue());
        if (stopOnFirstFrame) {
            auto marker = UIKit::make<StopOnDrawView>();
            marker->setFrame({0, 0, 10, 10});
            root->view()->addSubview(marker);
        }
        if (recolourOnFirstFrame) {
            auto marker = UIKit::make<RecolourOnDrawView>();
            marker->way = *recolourOnFirstFrame;
            marker->setFrame({0, 0, 10, 10});
            root->view()->addSubview(marker);
        }
        window_->setRootViewController(root);
        window_->makeKeyAndVisible();
        return true;
    }
    bool continueUserActivity(UIKit::UIApplication&, UIKit::NSUserActivity& activity) override {
        // The activity must carry a web address, as the result is dereferenced unchecked.
        links.push_back(activity.webpageURL()->absoluteString());
        return true;
    }
    std::shared_ptr<UIKit::UIWindow> window() const override { return window_; }
};

// Whether the window system's library is mapped into this process.
bool windowSystemLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2") != std::string::npos)
            return true;
    return false;
}

// What a host run leaves behind in this process: the window's tree, the application's state.
// The window and its screens must be freed once the delegate lets go of them.
void tearDown(Delegate& delegate) {
    // Being a local, the check is destroyed only after the resets below. The screens have to be
    // registered before the window is released, while they can still be reached from it.
    TestSupport::LeakCheck leaks;
    TestSupport::watchScreens(leaks, delegate.window_);
    delegate.window_.reset();
    UIKit::UIApplication::shared().reset();
    UIKit::UIScreen::main().reset();
}

TEST(DesktopHost, HeadlessRunLaunchesDeliversTheLinkAndWritesAScreenshot) {
    const auto shot =
        std::filesystem::temp_directory_path() / ("host-" + std::to_string(::getpid()) + ".png");
    const char* argv[] = {"app",        "--headless",       "--screenshot",
                          shot.c_str(), "--universal-link", "https://app.example/callback?code=1",
                          "--extra"};
    auto options = DesktopHostOptions::parse(7, argv);
    // Arguments the host does not know are handed back for the app; the program name and the
    // host's own options are not.
    EXPECT_EQ(options.remaining, (std::vector<std::string>{"--extra"}));
    auto delegate = std::make_shared<Delegate>();
    EXPECT_EQ(DesktopHost::run(options, delegate), 0);
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"https://app.example/callback?code=1"}));
    // A missing file makes file_size throw, so this covers both that the picture was written and
    // that it is more than a stub.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // Holds only if the library is loaded on demand when a window is wanted; linking it directly
    // would map it at start-up.
    EXPECT_FALSE(windowSystemLoaded());
    std::filesystem::remove(shot);
    tearDown(*delegate);
}

TEST(DesktopHost, HeadlessScreenshotShowsWhatChangedWhileItWasDrawn) {
    // The picture is drawn while the host waits to see the app stay quiet; a change that comes
    // meanwhile (here asked for by that drawing itself) must be in the picture written.
    for (const auto way : {RecolourOnDrawView::Way::mainQueue, RecolourOnDrawView::Way::layout}) {
        const auto shot =
            std::filesystem::temp_directory_path() / ("host-recolour-" + std::to_string(::getpid()) + ".png");
        const char* argv[] = {"app", "--headless", "--screenshot", shot.c_str()};
        auto delegate = std::make_shared<Delegate>();
        delegate->recolourOnFirstFrame = way;
        EXPECT_EQ(DesktopHost::run(DesktopHostOptions::parse(4, argv), delegate), 0);
        cairo_surface_t* picture = cairo_image_surface_create_from_png(shot.c_str());
        ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
        // A pixel well inside the root view, away from the marker: red, not blue.
        const auto* row =
            cairo_image_surface_get_data(picture) + 400 * cairo_image_surface_get_stride(picture);
        // Cairo stores each pixel as a 32-bit value in native byte order, with red in bits 16 to
        // 23 and blue in bits 0 to 7. Reading it whole keeps the shifts below right on any byte
        // order.
        std::uint32_t pixel = 0;
        // At 4 bytes a pixel, column 200 starts 800 bytes into the row. Rows are stepped by stride
        // because they may be padded.
        std::memcpy(&pixel, row + 200 * 4, 4);
        // Loose limits allow for the exact shade of system red while still failing on the blue the
        // view started with.
        EXPECT_GT((pixel >> 16) & 0xff, 0xc0u) << "way " << static_cast<int>(way);
        EXPECT_LT(pixel & 0xff, 0x80u) << "way " << static_cast<int>(way);
        cairo_surface_destroy(picture);
        std::filesystem::remove(shot);
        tearDown(*delegate);
    }
}

} // namespace

namespace {

// The dummy driver lets SDL open a window without a display. It must be chosen before the host
// starts video, and the setting then stays in the environment for the rest of the process.
TEST(DesktopHost, WindowRunsOnTheDummyVideoDriverUntilAskedToStop) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto shot =
        std::filesystem::temp_directory_path() / ("window-" + std::to_string(::getpid()) + ".png");
    const char* argv[] = {"app", "--screenshot", shot.c_str()};
    // The stop is asked for from the first drawn frame, so the window has run however slow the
    // machine is.
    auto delegate = std::make_shared<Delegate>();
    delegate->stopOnFirstFrame = true;
    // Being stopped by the signal counts as a normal exit: the result is 0 and the screenshot is
    // still written.
    EXPECT_EQ(DesktopHost::run(DesktopHostOptions::parse(3, argv), delegate), 0);
    // Shows that the same check can find the library once a window is used, which gives the
    // headless test's negative result its meaning.
    EXPECT_TRUE(windowSystemLoaded());
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
    tearDown(*delegate);
}

} // namespace
