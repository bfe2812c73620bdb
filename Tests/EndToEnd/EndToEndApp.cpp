/*
 * Runs the app in this process against a sandbox server in a child process, and gives tests the
 * means to drive the one and inspect the other. The constructor builds a chain in which each link
 * needs the one before: the redirect listener's port goes into a copy of the seed, the sandbox
 * starts on that copy, and the settings it writes configure the app. Tests then poll through
 * waitUntil(), which moves the app's virtual clock along with real time, and read the sandbox's
 * files afresh at each question. Teardown runs the other way: the app ends and its background work
 * finishes before the listener and the sandbox stop.
 */
#include "EndToEndApp.h"

#include "AppDelegate.h"
#include "CoordinatorRegistry.h"
#include "SandboxSettings.h"

#include "CoreLocation/LocationDevice.h"
#include "EventKit/EKEventStore.h"
#include "EventKitUI/EKAccessAlert.h"
#include "Foundation/Bundle.h"
#include "Foundation/Concurrency/ThreadPool.h"
#include "Foundation/LogSink.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/UserDefaults.h"
#include "ImageLoader/ImageManager.h"
#include "TestSupport/ScopedEnvironmentVariable.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"
#include "UIKitDesktop/LoopbackRedirectListener.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTEventCalendarManager.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn below, so the child inherits this process's environment as it stands at
// the spawn.
extern char** environ;

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A file that cannot be opened reads as an empty string, not an error. The polling code relies on
// this: a file not written yet looks the same as one with nothing in it.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Seconds since the epoch as a double, the unit the driver's clock is set and compared in.
double realNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The sandbox as its own process, its output in a file; ended with SIGTERM (SIGKILL after 10 s).
class SandboxProcess {
public:
    // Returns only once the sandbox is ready. Each failure path throws, and as the destructor does
    // not run for a constructor that throws, each must leave no child behind by itself.
    SandboxProcess(const std::vector<std::string>& arguments, const fs::path& output,
                   const fs::path& settingsFile) {
        // The pointers borrow the strings of `arguments`, which outlive the spawn call. The
        // const_cast is there because posix_spawn takes char* const[], though it does not write to
        // the strings.
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The order of these two actions matters: descriptor 1 is opened on the file first, then 2
        // is made a duplicate of it. Both share one file offset, so stdout and stderr interleave
        // instead of overwriting each other.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // posix_spawn returns the error number itself and does not search PATH, so argv[0] has to
        // be the program's path.
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(failed));

        // Started once sandbox.json names this process (it is written after every peer is bound).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // With WNOHANG, 0 means the child still runs and its pid means it has ended and been
            // reaped. The pid is then forgotten, since the system may give it to another process.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the sandbox ended at start:\n" + readText(output));
            }
            // Parsing without exceptions turns an absent or half-written file into a discarded
            // value, and the loop tries again 20 ms later.
            auto settings = json::parse(readText(settingsFile), nullptr, false);
            // Comparing the pid rejects a file left by another process. The default of 0 cannot
            // match, as a child's pid is positive.
            if (!settings.is_discarded() && settings.value("pid", 0LL) == pid_)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Needed here because the throw below skips the destructor, and the child would go on
        // running.
        stop();
        throw std::runtime_error("the sandbox did not start within 60 s:\n" + readText(output));
    }
    ~SandboxProcess() { stop(); }

    // May be called again after the child is gone: the fixture stops the sandbox explicitly and
    // the destructor calls this once more.
    void stop() {
        // The guard also matters for kill() itself, where a pid of -1 would signal every process
        // this one may signal.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // Polls so that the wait can be limited. The loop goes on only while waitpid returns 0;
        // the child's pid or an error both end it. After SIGKILL a blocking wait is enough, since
        // that signal cannot be caught.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Keeps every log record of the app, and writes each line to a file as it comes.
class AppLog {
public:
    // The writer holds its own reference to the state, so a copy of it still in use elsewhere
    // keeps the text, the mutex and the file alive even after this object is gone.
    explicit AppLog(const fs::path& file) : state_(std::make_shared<State>()) {
        state_->file.open(file);
        // setWriter hands back the writer it replaces, which the destructor puts back.
        previous_ = Foundation::LogSink::setWriter([state = state_](const Foundation::LogRecord& record) {
            const auto line = Foundation::LogSink::formatLine(record);
            // Taken after the line is formatted, so only the two appends are serialised and both
            // receive the lines in the same order. The flush keeps the file up to date for
            // keepArtifacts(), which copies it while the log is still open.
            std::lock_guard lock(state->mutex);
            state->text += line + "\n";
            state->file << line << '\n' << std::flush;
        });
    }
    ~AppLog() { Foundation::LogSink::setWriter(previous_); }
    std::string text() const {
        // Returns a copy made under the lock, as records may arrive from pool threads meanwhile.
        std::lock_guard lock(state_->mutex);
        return state_->text;
    }

private:
    struct State {
        std::mutex mutex;
        std::string text;
        std::ofstream file;
    };
    std::shared_ptr<State> state_;
    Foundation::LogSink::Writer previous_;
};

// A copy of the seed whose first EHR redirect URI is the listener's.
fs::path seedFor(const fs::path& folder, const std::string& redirectURI) {
    const auto seed = folder / "seed";
    // The edit below goes to this copy, so the seed in the source folder stays as it is for other
    // tests.
    fs::copy(VANTRA_SANDBOX_SEED_DIR, seed, fs::copy_options::recursive);
    auto settings = json::parse(std::ifstream(seed / "settings.json"));
    settings["ehr"]["redirectUris"][0] = redirectURI;
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the sandbox is started on it.
    std::ofstream(seed / "settings.json") << settings.dump(1);
    return seed;
}

} // namespace

// The order of the members is part of the design: they are built from top to bottom and destroyed
// in reverse. `root` comes first because the paths, the log and the home variable derive from it,
// and it goes last. The home variable is set before the app's objects further down are built.
struct EndToEndApp::Impl {
    TestSupport::TemporaryDirectory root{"vantra-e2e"};
    fs::path home = root.path() / "app";
    fs::path sandboxData = root.path() / "sandbox";
    TestSupport::ScopedEnvironmentVariable homeVariable{"VANTRA_HOME", home.string()};
    AppLog log{root.path() / "app.log"};
    std::unique_ptr<UIKitDesktop::LoopbackRedirectListener> listener;
    fs::path seed;
    std::unique_ptr<SandboxProcess> sandbox;
    // Set by the sandbox settings' install, for this app's sandbox only.
    std::optional<TestSupport::ScopedEnvironmentVariable> configVariable;
    json settings;
    std::shared_ptr<VantraAmbrel::AppDelegate> delegate = std::make_shared<VantraAmbrel::AppDelegate>();
    std::unique_ptr<UIKit::ScreenDriver> driver;
    std::shared_ptr<VantraCore::VantraCoreServices> hub;
    std::unique_ptr<VantraCore::VantraCoreServices::ScopedOverride> hubOverride;
    TestSupport::LeakCheck leaks;

    fs::path recordFile() const { return sandboxData / "requests.jsonl"; }
    fs::path outputFile() const { return root.path() / "sandbox.log"; }

    // Moves the clock forward only. With the app's clock at 130 and real time at 100 nothing
    // happens; once real time reaches 131 the clock follows to 131.
    void followRealTime() {
        if (const double now = realNow(); now > driver->clock().now())
            driver->clock().advanceTo(now);
    }

    // Ends the app as a quit would. A relaunch keeps the window, so its screens go with the old
    // root; at the end the window goes too, and `leaks` checks that it took everything with it.
    void end(bool keepWindow) {
        if (!driver)
            return;
        if (keepWindow) {
            // The driver and its window stay for the next launch, so the old screens are released
            // by hand and their closing animations run out.
            driver->window()->setRootViewController(nullptr);
            driver->finishAnimations(2);
        } else {
            // The screens and the hub are registered while they still exist. The destructor
            // verifies them after the driver is gone.
            TestSupport::watchScreens(leaks, driver->window());
            leaks.watch(hub);
        }
        // Blocks already queued run while the hub is still in place. The second drain below runs
        // what releasing the hub has queued.
        Foundation::RunLoop::main().drain();
        hubOverride.reset();
        hub.reset();
        Foundation::RunLoop::main().drain();
        finishBackgroundWork();
        // Written after the background work, so that its late changes are included. The object is
        // then dropped, and launch() opens a new one on the same file.
        Foundation::UserDefaults::standard().synchronize();
        Foundation::UserDefaults::setStandard(nullptr);
    }

    // Work the app left on the pool (a fetch, a retry waiting on the clock, a token renewal)
    // finishes while the sandbox and the settings it reads are still there; the clock moves on
    // for the retries, and what the work posts to the main queue runs too.
    void finishBackgroundWork() {
        // Measured on the steady clock, because the loop itself moves the app's clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            Foundation::RunLoop::main().drain();
            // The order of the two tests matters. A job may post to the main queue just before the
            // pool goes idle, so the queue is drained after the pool was seen idle. If that drain
            // ran anything, it may have started new work, and the loop goes round again.
            if (Foundation::ThreadPool::shared().busyCount() == 0 && Foundation::RunLoop::main().drain() == 0)
                return;
            // One virtual second for each turn of about 5 ms: a retry waiting 30 s comes due after
            // 30 turns, some 150 ms of real time.
            driver->clock().advance(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Recorded as a test failure instead of thrown, since this also runs from the fixture's
        // destructor.
        ADD_FAILURE() << "the app's background work did not finish within 60 s";
    }

    void keepArtifacts(const std::string& testName) {
        fs::path base;
        // A variable that is set but empty counts as unset, and the build's default folder is
        // used.
        if (const char* chosen = std::getenv("VANTRA_E2E_ARTIFACTS"); chosen && *chosen)
            base = chosen;
        else
            base = VANTRA_E2E_ARTIFACTS_DIR;
        const auto folder = base / testName;
        // The error_code overloads keep a file that was not written, such as the store of a
        // sandbox that ended early, from throwing out of the destructor and skipping the rest. The
        // results are ignored on purpose: whatever exists is kept.
        std::error_code error;
        // Clears what an earlier run of the same test left, so the folder does not mix two runs.
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
        if (driver)
            driver->saveScreenshot(folder / "window.png");
        for (const auto& file :
             {root.path() / "app.log", outputFile(), recordFile(), sandboxData / "state.json"})
            fs::copy_file(file, folder / file.filename(), fs::copy_options::overwrite_existing, error);
        std::cout << "[ end-to-end ] kept the window, logs and the sandbox's record in " << folder
                  << std::endl;
    }
};

EndToEndApp::EndToEndApp(std::vector<std::string> sandboxArguments) : impl_(std::make_unique<Impl>()) {
    auto& impl = *impl_;
    fs::create_directories(impl.home);
    // Port 0 lets the system choose a free port, which is known only after the start. That is why
    // the listener comes before the seed copy and the sandbox.
    impl.listener = UIKitDesktop::LoopbackRedirectListener::start(
        *Foundation::URL::fromString("http://127.0.0.6:0"),
        [](const Foundation::URL& url) { UIKit::UIApplication::shared().openUniversalLink(url); });
    if (!impl.listener)
        throw std::runtime_error("no loopback listener on 127.0.0.6");
    impl.seed = seedFor(impl.root.path(), "http://127.0.0.6:" + std::to_string(impl.listener->port()));

    std::vector<std::string> arguments = {VANTRA_SANDBOX_PROGRAM,
                                          "--data",
                                          impl.sandboxData.string(),
                                          "--seed",
                                          impl.seed.string(),
                                          "--reset",
                                          "--port",
                                          "0",
                                          "--record",
                                          impl.recordFile().string()};
    // The test's own arguments follow the fixed ones on the command line.
    arguments.insert(arguments.end(), sandboxArguments.begin(), sandboxArguments.end());
    fs::create_directories(impl.sandboxData);
    impl.sandbox =
        std::make_unique<SandboxProcess>(arguments, impl.outputFile(), impl.sandboxData / "sandbox.json");
    // Parsed with exceptions this time: the process constructor has returned, so it has already
    // read this file as valid JSON.
    impl.settings = json::parse(readText(impl.sandboxData / "sandbox.json"));

    // The app's own Info.plist, and the servers of the sandbox, as the program has them.
    Foundation::Bundle::setMain(std::make_shared<Foundation::Bundle>(VANTRA_APP_BUNDLE_DIR));
    // Held by the fixture as a scoped variable and set before install(), so the setting lasts no
    // longer than the fixture.
    impl.configVariable.emplace("VANTRA_CONFIG", (impl.sandboxData / "Environments.json").string());
    VantraAmbrel::SandboxSettings::load(impl.sandboxData / "sandbox.json").install();
    VantraCore::EnvironmentSettings::setShared(std::make_shared<const VantraCore::EnvironmentSettings>(
        VantraCore::EnvironmentSettings::load({impl.sandboxData / "Environments.json"})));
    // What the shared hub's first use does: pictures trust the sandbox's CA too.
    VantraCore::configureImageLoader();
    VantraAmbrel::registerCoordinatorCreators();
    UIKit::UIApplication::shared().setDelegate(impl.delegate);

    impl.driver = std::make_unique<UIKit::ScreenDriver>();
    // The sandbox runs on real time: the app's clock starts there and follows it while waiting.
    impl.driver->clock().set(realNow());
}

EndToEndApp::~EndToEndApp() {
    auto& impl = *impl_;
    // Comes first, while the window can still be drawn and the sandbox's files are in place; the
    // temporary folder goes with the fixture.
    if (::testing::Test::HasFailure()) {
        // Null when no test is running, hence the fallback name.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        impl.keepArtifacts(info ? std::string(info->test_suite_name()) + "." + info->name() : "unknown");
    }
    // Must run before the sandbox stops, because requests still under way need it to answer.
    impl.end(false);
    UIKit::UIApplication::shared().setDelegate(nullptr);
    // The driver owns the window, so it has to go before the leak check; otherwise the watched
    // screens could still be held by it.
    impl.driver.reset();
    impl.leaks.verify();
    impl.listener->stop();
    impl.sandbox->stop();
    // From here on the process-wide objects are cleared, so that none of them refers to this
    // fixture's folder or sandbox afterwards.
    UserPoolSignIn::AWSMobileClient::setShared(nullptr);
    CoreLocation::LocationDevice::setCurrent(nullptr);
    ImageLoader::ImageManager::setShared(nullptr);
    VantraCore::EnvironmentSettings::setShared(nullptr);
    Foundation::Bundle::setMain(nullptr);
}

// Expects no app to be running: a second launch goes through relaunch(), which ends the first.
void EndToEndApp::launch(std::shared_ptr<VantraCore::FHIRServiceManager> serviceManager) {
    auto& impl = *impl_;
    if (!serviceManager)
        serviceManager = std::make_shared<VantraCore::FHIRServiceManager>(VantraCore::FHIRServiceType::HAPI);
    // The defaults and the calendar store are replaced before the hub is made, so whatever it
    // reads while starting belongs to this launch.
    Foundation::UserDefaults::setStandard(
        std::make_shared<Foundation::UserDefaults>(impl.home / "UserDefaults.json"));
    // The device calendar of this app's data folder, as a new process opens it.
    VantraCore::VTEventCalendarManager::shared().setStore(EventKit::EKEventStore::make());
    impl.hub = VantraCore::VantraCoreServices::make();
    impl.hubOverride = std::make_unique<VantraCore::VantraCoreServices::ScopedOverride>(impl.hub);
    EventKitUI::installAccessAlert();
    impl.hub->start(impl.driver->window(), std::move(serviceManager));
    // Lets the work queued by the start run before the test gets control.
    impl.driver->runLoop();
}

void EndToEndApp::relaunch(std::shared_ptr<VantraCore::FHIRServiceManager> serviceManager) {
    // The sandbox, the listener and the clock carry on. The request record therefore still holds
    // the requests of the earlier launch, and counts after a relaunch include them.
    impl_->end(true);
    launch(std::move(serviceManager));
}

// The reference is to the fixture's own pointer, so after a relaunch it shows the new hub. A copy
// of the pointer would keep the old hub alive, and one held past the fixture's end would show up
// in the leak check.
const std::shared_ptr<VantraCore::VantraCoreServices>& EndToEndApp::hub() const {
    return impl_->hub;
}

UIKit::ScreenDriver& EndToEndApp::driver() {
    return *impl_->driver;
}

bool EndToEndApp::waitUntil(const std::function<bool()>& condition, double timeout) {
    auto& impl = *impl_;
    return impl.driver->waitFor(
        [&] {
            // Real time is caught up with first, then what is left of the half minute is the limit
            // for animations. With the clock 12 s ahead the limit is 18 s; at 35 s ahead it would
            // be -5, which the max turns into 0.
            impl.followRealTime();
            // Animations and timers finish at once, but the clock runs at most half a minute ahead
            // of the sandbox's: a pending timer (a retry, a spinner) moves it on five seconds at
            // each turn, and the app would otherwise date its client assertions minutes ahead,
            // beyond what the EHR takes.
            impl.driver->finishAnimations(std::max(0.0, realNow() + 30 - impl.driver->clock().now()));
            // Checked after the clock and the animations have moved, so it sees the state of this
            // turn.
            return condition();
        },
        timeout);
}

std::shared_ptr<UIKit::UIView> EndToEndApp::findVisible(const std::string& identifier) {
    const auto& driver = *impl_->driver;
    const auto& window = driver.window();
    // Visible, and some of it is left inside every clipping ancestor (a cell scrolled out of its
    // table is not).
    auto shown = [&](const UIKit::UIView& view) {
        if (!driver.isVisible(view))
            return false;
        // Converting to a null view gives window coordinates, so rectangles from different levels
        // of the tree can be intersected.
        auto part = view.convert(view.bounds(), nullptr).intersection(window->bounds());
        // Each clipping ancestor cuts the rectangle further. A cell spanning y 700 to 760 in a
        // table that ends at y 650 has no height left and does not count as shown.
        for (auto ancestor = view.superview(); ancestor && ancestor != window;
             ancestor = ancestor->superview())
            if (ancestor->clipsToBounds())
                part = part.intersection(ancestor->convert(ancestor->bounds(), nullptr));
        return part.size.width > 0 && part.size.height > 0;
    };
    // A std::function, because the lambda has to call itself by name.
    std::function<std::shared_ptr<UIKit::UIView>(const std::shared_ptr<UIKit::UIView>&)> search =
        [&](const std::shared_ptr<UIKit::UIView>& view) -> std::shared_ptr<UIKit::UIView> {
        // A match that is not shown does not end the search: its subviews and the remaining
        // siblings are still tried. This is how a repeated identifier resolves to the cell in
        // sight.
        if (view->accessibilityIdentifier() == identifier && shown(*view))
            return view;
        // Front to back: what is presented over a screen comes before the screen.
        const auto& subviews = view->subviews();
        // Later subviews are drawn over earlier ones, so walking backwards meets the frontmost
        // first.
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
            if (auto found = search(*it))
                return found;
        return nullptr;
    };
    return search(driver.window());
}

bool EndToEndApp::waitForView(const std::string& identifier, double timeout) {
    return waitUntil([&] { return findVisible(identifier) != nullptr; }, timeout);
}

bool EndToEndApp::tap(const std::string& identifier, double timeout) {
    // The view is looked up again after the wait, so the tap goes to the one on screen now. When
    // the wait fails, no tap is made.
    return waitForView(identifier, timeout) && impl_->driver->tap(findVisible(identifier));
}

bool EndToEndApp::waitForRequest(const std::string& peer, const std::string& method, const std::string& path,
                                 std::size_t count, double timeout) {
    // Counts from the sandbox's start, not from this call: to wait for one more request after two
    // matching ones, ask for 3.
    return waitUntil([&] { return requests(peer, method, path).size() >= count; }, timeout);
}

const nlohmann::json& EndToEndApp::sandboxSettings() const {
    return impl_->settings;
}

std::string EndToEndApp::peerBaseURL(const std::string& peer) const {
    // at() throws for an unknown peer, so a misspelt name fails at once instead of giving an empty
    // address.
    return impl_->settings.at("peers").at(peer).at("baseURL").get<std::string>();
}

fs::path EndToEndApp::certificateAuthorityFile() const {
    return impl_->settings.at("caFile").get<std::string>();
}

std::string EndToEndApp::seedSetting(const std::string& pointer) const {
    // Reads the fixture's copy, so the redirect URI it returns is the listener's. A path that does
    // not exist or a value that is not a string throws.
    auto settings = json::parse(std::ifstream(impl_->seed / "settings.json"));
    return settings.at(json::json_pointer(pointer)).get<std::string>();
}

std::vector<nlohmann::json> EndToEndApp::requests() const {
    std::vector<json> lines;
    // The whole record is read again at each call, so a result is a snapshot and polling sees new
    // requests.
    std::istringstream in(readText(impl_->recordFile()));
    for (std::string line; std::getline(in, line);) {
        auto parsed = json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) // a line being written is read whole next time
            lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<nlohmann::json> EndToEndApp::requests(const std::string& peer, const std::string& method,
                                                  const std::string& path) const {
    std::vector<json> matching;
    // The loop owns the freshly parsed list, so matches can be moved out of it. A record without a
    // field compares as an empty string.
    for (auto& request : requests())
        if (request.value("peer", "") == peer && request.value("method", "") == method &&
            (path.empty() || request.value("path", "") == path))
            matching.push_back(std::move(request));
    return matching;
}

nlohmann::json EndToEndApp::store() const {
    // While the file is absent or half written this returns a discarded value, so callers that
    // need certainty should test is_discarded() or poll.
    return json::parse(readText(impl_->sandboxData / "state.json"), nullptr, false);
}

std::string EndToEndApp::sandboxOutput() const {
    return readText(impl_->outputFile());
}

std::string EndToEndApp::appLog() const {
    // Comes from memory, not from app.log, and includes every launch of this fixture.
    return impl_->log.text();
}

fs::path EndToEndApp::appHome() const {
    return impl_->home;
}

fs::path EndToEndApp::folder() const {
    return impl_->root.path();
}

std::string EndToEndApp::redirectURI() const {
    // The same text the constructor wrote into the seed; the two have to agree for the redirect to
    // reach the listener.
    return "http://127.0.0.6:" + std::to_string(impl_->listener->port());
}

void EndToEndApp::shot(const std::string& screen) {
    const char* tour = std::getenv("VANTRA_TOUR_DIR");
    if (!tour || !*tour)
        return;
    // Without a limit here, unlike in waitUntil(), so that the picture shows the settled screen.
    impl_->driver->finishAnimations();
    // Numbered after the pictures already there: a tour made of several runs stays in order.
    fs::create_directories(tour);
    int count = 0;
    // Files with another extension are not counted.
    for (const auto& entry : fs::directory_iterator(tour))
        count += entry.path().extension() == ".png";
    char number[16];
    // Padded to two digits so that names sort in order: after 3 pictures comes "04", after 9 "10".
    // From the hundredth on the number simply grows to three digits.
    std::snprintf(number, sizeof number, "%02d", count + 1);
    EXPECT_TRUE(impl_->driver->saveScreenshot(fs::path(tour) / (std::string(number) + "-" + screen + ".png")))
        << screen;
}

} // namespace EndToEnd
