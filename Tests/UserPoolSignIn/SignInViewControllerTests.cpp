/*
 * Drives the sign-in form by taps and typing, against a FakeUserPool and a real AWSMobileClient.
 * show() has the client put the form on a navigation stack; a test then acts through the driver
 * and looks at the views, the stack, the pool's requests and the recorded completions. Completions
 * arrive off the main thread, so tests wait for them with driver.waitFor() before judging them. A
 * refused password keeps the form open and reports nothing, while signing in or leaving reports
 * once.
 */
#include "FakeUserPool.h"
#include "Foundation/Testing/LogCapture.h"
#include "Foundation/Thread.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITextField.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "UserPoolSignIn/SignInViewController.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace UIKit;
using namespace UserPoolSignIn;

namespace {

// Every completion the screen reports, with whether it came off the main thread. The record
// outlives the fixture: a screen dropped at teardown still reports from the client's queue.
class Completions {
public:
    struct Call {
        std::optional<UserState> state;
        // Only the kind of an error is kept, which is all these tests compare.
        std::optional<Error::Kind> error;
        bool onMainThread = false;
    };

    AWSMobileClient::UserStateCallback callback() {
        return [record = record_](std::optional<UserState> state, std::optional<Error> error) {
            std::lock_guard lock(record->mutex);
            record->calls.push_back({state, error ? std::optional(error->kind()) : std::nullopt,
                                     Foundation::Thread::isMainThread()});
        };
    }
    // Returns a copy taken under the lock, so a test can look through it while further reports
    // come in.
    std::vector<Call> snapshot() const {
        std::lock_guard lock(record_->mutex);
        return record_->calls;
    }
    void clear() {
        std::lock_guard lock(record_->mutex);
        record_->calls.clear();
    }

private:
    struct Record {
        std::mutex mutex;
        std::vector<Call> calls;
    };
    std::shared_ptr<Record> record_ = std::make_shared<Record>();
};

// A struct, so its members are public: the functions in the cancel test's table reach them through
// a SignInScreen reference.
struct SignInScreen : ::testing::Test {
    void SetUp() override {
        root->setTitle(std::string("App"));
        driver.setRoot(navigation);
        driver.runLoop();
    }

    // Passing no hosted options selects the form. The animations are run to their end before
    // returning, so tests find the finished screen.
    void show(bool canCancel = true) {
        SignInUIOptions options;
        options.canCancel = canCancel;
        options.logoImage = logo;
        options.primaryColor = primary;
        options.disableSignUpButton = true;
        client->showSignIn(navigation, options, std::nullopt, completions.callback());
        driver.finishAnimations();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on from there.
    void fillIn(const std::string& user, const std::string& password) {
        ASSERT_TRUE(driver.tap("signInUserNameField"));
        ASSERT_TRUE(driver.type(user));
        ASSERT_TRUE(driver.tap("signInPasswordField"));
        ASSERT_TRUE(driver.type(password));
    }
    bool waitForCompletion() {
        return driver.waitFor([&] { return !completions.snapshot().empty(); }, 20);
    }
    // Gives null both when no view has the identifier and when the view found is not a T.
    template <class T> std::shared_ptr<T> find(const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(driver.find(identifier));
    }
    // Looks only at the top of the stack, so a form covered by another screen counts as not shown.
    bool screenShows() {
        return std::dynamic_pointer_cast<SignInViewController>(navigation->topViewController()) != nullptr;
    }

    FakeUserPool pool;
    std::shared_ptr<AWSMobileClient> client = AWSMobileClient::make(pool.configuration());
    std::shared_ptr<UIViewController> root = make<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    std::shared_ptr<UIImage> logo = UIImage::init(Foundation::Data(std::string(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80"><circle cx="40" cy="40" r="40"/></svg>)")));
    std::shared_ptr<UIColor> primary = UIColor::make(0.0, 0.36, 0.6);
    Completions completions;
    // Declared last and therefore destroyed first, while the navigation stack, the client and the
    // pool still exist.
    TestSupport::CheckedScreenDriver driver;
};

TEST_F(SignInScreen, ShowsTheFormWithTheGivenOptions) {
    show();
    ASSERT_TRUE(screenShows());
    EXPECT_FALSE(driver.tapBack()) << "no way back but the form's own";
    // Pointers are compared here and for the color below: the form has to use the very objects it
    // was given.
    EXPECT_EQ(find<UIImageView>("signInLogo")->image(), logo);
    EXPECT_TRUE(find<UITextField>("signInPasswordField")->isSecureTextEntry());
    EXPECT_FALSE(find<UITextField>("signInUserNameField")->isSecureTextEntry());
    EXPECT_EQ(find<UIButton>("signInButton")->backgroundColor(), primary);
    EXPECT_TRUE(driver.isVisible(*driver.find("signInCancelButton")));
    EXPECT_FALSE(driver.isVisible(*driver.find("signInErrorLabel")));
    EXPECT_EQ(driver.findText("Sign Up"), nullptr);

    // Without cancelling allowed there is no way back but signing in.
    navigation->popViewController(false);
    driver.runLoop();
    // Popping the form from outside counts as leaving it and reports one completion. The next form
    // is shown only once that report is in.
    ASSERT_TRUE(driver.waitFor([&] { return completions.snapshot().size() == 1; }));
    show(false);
    EXPECT_EQ(driver.find("signInCancelButton"), nullptr);
}

TEST_F(SignInScreen, WrongPasswordStaysWithTheMessageThenRetrySignsIn) {
    Foundation::LogCapture capture;
    show();
    fillIn("alice", "not the password");
    pool.holdAnswers(); // the sign-in stays in progress while the form is looked at
    ASSERT_TRUE(driver.tap("signInButton"));
    EXPECT_TRUE(find<UIActivityIndicatorView>("signInActivityIndicator")->isAnimating());
    EXPECT_FALSE(find<UIButton>("signInButton")->isEnabled());
    EXPECT_EQ(find<UITextField>("signInPasswordField")->text(), "") << "the field gives the password up";
    pool.releaseAnswers();

    auto message = find<UILabel>("signInErrorLabel");
    // The answer arrives some time after the release, so the label has to be waited for.
    ASSERT_TRUE(driver.waitFor([&] { return driver.isVisible(*message); }, 20));
    EXPECT_EQ(message->text(), "Incorrect username or password.");
    EXPECT_FALSE(find<UIActivityIndicatorView>("signInActivityIndicator")->isAnimating());
    EXPECT_TRUE(find<UIButton>("signInButton")->isEnabled());
    EXPECT_TRUE(screenShows());
    // A refused password is no outcome for the caller: the form shows it and stays ready for
    // another try.
    EXPECT_TRUE(completions.snapshot().empty());

    // The password field has the focus again: the user types the right one and tries again.
    ASSERT_TRUE(driver.type(FakeUserPool::password));
    ASSERT_TRUE(driver.pressReturn());
    ASSERT_TRUE(waitForCompletion());
    // The completion can come in before the form has finished leaving, so the stack is judged
    // after the animations.
    driver.finishAnimations();
    auto calls = completions.snapshot();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state, UserState::signedIn);
    EXPECT_FALSE(calls[0].error);
    EXPECT_FALSE(calls[0].onMainThread);
    EXPECT_TRUE(client->isSignedIn());
    EXPECT_EQ(navigation->topViewController(), root);
    // One request for the wrong password and one for the right one.
    EXPECT_EQ(pool.requests("InitiateAuth").size(), 2u);
    EXPECT_FALSE(capture.contains(FakeUserPool::password));
    EXPECT_FALSE(capture.contains("not the password"));
}

TEST_F(SignInScreen, KeyboardAloneSignsInThroughTheFormInTabOrder) {
    show();
    driver.runLoop();
    auto user = find<UITextField>("signInUserNameField");
    auto password = find<UITextField>("signInPasswordField");
    EXPECT_TRUE(user->isFirstResponder()) << "the form opens ready to type the user name";
    // No field is tapped in this test, so the text lands in whichever field has the focus.
    ASSERT_TRUE(driver.type("alice"));
    ASSERT_TRUE(driver.pressTab());
    EXPECT_TRUE(password->isFirstResponder());
    ASSERT_TRUE(driver.pressTab());
    EXPECT_TRUE(user->isFirstResponder()) << "Tab wraps from the last field to the first";
    ASSERT_TRUE(driver.pressTab(true));
    EXPECT_TRUE(password->isFirstResponder()) << "Shift+Tab goes back";
    ASSERT_TRUE(driver.type(FakeUserPool::password));
    // Return in the password field submits the form just as the button does.
    ASSERT_TRUE(driver.pressReturn());
    ASSERT_TRUE(waitForCompletion());
    EXPECT_EQ(completions.snapshot()[0].state, UserState::signedIn);
}

TEST_F(SignInScreen, AnUnreachablePoolReadsInPlainLanguageWithTheDetailLogged) {
    Foundation::LogCapture capture;
    pool.overrideInitiateAuth(TestSupport::TestResponse::dropped());
    show();
    fillIn("alice", "secret");
    ASSERT_TRUE(driver.tap("signInButton"));
    auto message = find<UILabel>("signInErrorLabel");
    ASSERT_TRUE(driver.waitFor([&] { return driver.isVisible(*message); }, 20));
    EXPECT_EQ(message->text(), "Can't reach the server. Check your connection and try again.");
    // The user reads a sentence without technical terms, while the log keeps the client's own
    // wording, without the typed password.
    EXPECT_TRUE(capture.contains("could not be reached"));
    EXPECT_FALSE(capture.contains("secret"));
}

TEST_F(SignInScreen, EmptyFieldsAskForBothWithoutARequest) {
    show();
    ASSERT_TRUE(driver.tap("signInUserNameField"));
    ASSERT_TRUE(driver.type("alice"));
    ASSERT_TRUE(driver.tap("signInButton"));
    // Read without waiting: the form checks its fields during the tap itself, and no request goes
    // out.
    EXPECT_EQ(find<UILabel>("signInErrorLabel")->text(), "Enter your user name and password.");
    EXPECT_TRUE(pool.requests("InitiateAuth").empty());
}

TEST_F(SignInScreen, CancelAndRemovalEachReportSignedOutOnce) {
    struct Case {
        const char* name;
        std::function<void(SignInScreen&)> leave;
    };
    const std::vector<Case> cases{
        {"cancel button", [](SignInScreen& t) { ASSERT_TRUE(t.driver.tap("signInCancelButton")); }},
        {"stack replaced",
         [](SignInScreen& t) { t.navigation->setViewControllers({make<UIViewController>()}, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        // Each case starts with `root` alone on the stack and an empty record, whatever the case
        // before left behind.
        navigation->setViewControllers({root}, false);
        show();
        c.leave(*this);
        driver.finishAnimations();
        ASSERT_TRUE(waitForCompletion());
        // One more turn of the loop gives a second report the chance to arrive before the count is
        // checked.
        driver.runLoop();
        auto calls = completions.snapshot();
        ASSERT_EQ(calls.size(), 1u);
        // Leaving reports a state and an error together: signedOut tells where the user stands,
        // userCancelled why.
        EXPECT_EQ(calls[0].state, UserState::signedOut);
        EXPECT_EQ(calls[0].error, Error::Kind::userCancelled);
        EXPECT_FALSE(calls[0].onMainThread);
        EXPECT_FALSE(screenShows());
    }
    EXPECT_TRUE(pool.requests("InitiateAuth").empty());
}

TEST_F(SignInScreen, HostedOptionsOrNoNavigationFailWithoutShowingAnything) {
    client->showSignIn(navigation, {}, HostedUIOptions{}, completions.callback());
    client->showSignIn(nullptr, {}, std::nullopt, completions.callback());
    // Both calls still have to answer through the callback, so the test waits until two reports
    // are in. Unlike cancelling, a refused call reports no state, only the error.
    ASSERT_TRUE(driver.waitFor([&] { return completions.snapshot().size() == 2; }));
    for (const auto& call : completions.snapshot()) {
        EXPECT_FALSE(call.state);
        EXPECT_EQ(call.error, Error::Kind::invalidParameter);
    }
    EXPECT_FALSE(screenShows());
}

} // namespace
