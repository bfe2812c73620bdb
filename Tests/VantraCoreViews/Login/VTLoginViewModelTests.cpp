// The sign-in view model: the redirect that answers an authorisation attempt,
// the hosted sign-in's patient id, and which builds may switch environments.

#include "AppTestSupport/LoginTestSupport.h"
#include "AppTestSupport/ShellTestSupport.h"

#include "Foundation/Bundle.h"
#include "Foundation/URLComponents.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/UIView.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Login/VTLoginViewModel.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/DynamicClientRegistrationManager.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace VantraCore;
using LoginTestSupport::eventually;
using LoginTestSupport::FakeRegistrationServices;
using LoginTestSupport::RecordingLoginView;
using UserPoolSignIn::UserState;

namespace {

// Both ways of signing in are expected to fail with this same text: a refused or broken
// authorisation run, and a hosted sign-in that brings no patient id.
const std::string failure = VTLoginViewModel::loginFailureMessage;

// The view model under test talks to a fake service and a recording view, and the tests read both
// afterwards. makeViewModel() takes whatever the members hold at that moment, so a test that swaps
// the service or the view has to do so before calling it.
struct LoginViewModelTest : ::testing::Test {

    std::shared_ptr<VTLoginViewModel>
    makeViewModel(VTLoginViewModel::UserAttributesSource attributes = nullptr) {
        // One fake fills all three service roles, so a single object can hold, fail and record
        // every step of the run.
        auto manager = std::make_shared<DynamicClientRegistrationManager>(
            services, services, services, JWTManager::shared(), VTKeychainWrapper::current());
        if (!attributes)
            attributes = [this](auto handler) {
                // The answer is copied when the attributes are asked for, so the detached thread
                // never touches the fixture, which may be gone by the time it runs. Answering from
                // another thread also makes the view model cope with a callback off the main
                // thread.
                std::thread([handler, answer = attributesAnswer] { handler(answer); }).detach();
            };
        auto viewModel = UIKit::make<VTLoginViewModel>(manager, attributes);
        viewModel->setView(view);
        return viewModel;
    }
    // Starts an attempt and gives its state.
    std::string beginAttempt(VTLoginViewModel& viewModel) {
        // Asking for the address is what makes the attempt pending, so calling this helper changes
        // the view model and is more than a read.
        auto url = viewModel.getAuthorizationURL();
        EXPECT_TRUE(url);
        const auto items = Foundation::URLComponents::fromString(url->absoluteString())->queryItems();
        for (const auto& item : items.value_or(std::vector<Foundation::URLQueryItem>{}))
            if (item.name == "state")
                return item.value.value_or("");
        return "";
    }
    // The query has to bring its own "?", as it is simply appended to the base. The default base
    // is worked out anew at each call, from the environment current at that time.
    static Foundation::URL redirect(const std::string& query,
                                    const std::string& base = redirectUrl(currentEnvironment())) {
        return *Foundation::URL::fromString(base + query);
    }
    // Codes come in the order they were exchanged. The verifier sent with each one is left out,
    // since the tests compare codes alone.
    std::vector<std::string> exchangedCodes() const {
        std::vector<std::string> codes;
        for (const auto& [code, verifier] : services->exchanged())
            codes.push_back(code);
        return codes;
    }

    ShellTestSupport::ScopedHub hub; // the HAPI source, an empty keychain
    std::shared_ptr<FakeRegistrationServices> services = std::make_shared<FakeRegistrationServices>();
    std::shared_ptr<RecordingLoginView> view = std::make_shared<RecordingLoginView>();
    // Empty unless a test sets it, which stands for a sign-in whose attributes could not be had.
    VTLoginViewModel::UserAttributes attributesAnswer;
};

TEST_F(LoginViewModelTest, AuthorizationURLCarriesStateAndS256ChallengeEncodedOnce) {
    auto viewModel = makeViewModel();
    const auto url = viewModel->getAuthorizationURL();
    ASSERT_TRUE(url);
    const auto text = url->absoluteString();
    EXPECT_EQ(text.rfind(epicBaseURL(currentEnvironment()) + "oauth2/authorize?", 0), 0u) << text;
    EXPECT_NE(text.find("&code_challenge_method=S256"), std::string::npos);
    // "%25" is an encoded percent sign. A slash encoded once is "%2F", but encoded again it
    // becomes "%252F", so finding "%25" would reveal a second pass.
    EXPECT_EQ(text.find("%25"), std::string::npos) << "nothing is encoded twice: " << text;
    // Building the address is enough to open the attempt; no redirect has arrived yet.
    EXPECT_TRUE(viewModel->authorizationSession().isAttemptPending());
}

TEST_F(LoginViewModelTest, RedirectStartsTheFlowOnlyAsTheAnswerOfThePendingAttempt) {
    struct Case {
        const char* name;
        bool attempt; // an attempt is pending
        std::function<std::string(const std::string& state)> url;
        std::vector<std::string> exchanged; // codes the flow was started with
        bool alert;
    };
    const std::string base = redirectUrl(currentEnvironment());
    // A redirect must match in scheme, host, port, path and state, and anything else is dropped
    // without a word. Of several codes the first non-empty one counts: "code=&code=c2&code=c3"
    // exchanges c2, while "code=" alone exchanges nothing. Only a refusal that carries the right
    // state raises the alert. The scheme row keeps the base from its colon onwards, so nothing but
    // the scheme differs.
    const std::vector<Case> cases{
        {"the answer", true, [&](auto s) { return base + "?code=c1&state=" + s; }, {"c1"}, false},
        {"with a path /", true, [&](auto s) { return base + "/?code=c1&state=" + s; }, {"c1"}, false},
        {"wrong host", true, [](auto s) { return "http://127.0.0.9:9443?code=c1&state=" + s; }, {}, false},
        {"wrong port", true, [](auto s) { return "http://127.0.0.6:9444?code=c1&state=" + s; }, {}, false},
        {"wrong path", true, [&](auto s) { return base + "/elsewhere?code=c1&state=" + s; }, {}, false},
        {"wrong scheme",
         true,
         [&](auto s) { return "https" + base.substr(base.find(':')) + "?code=c1&state=" + s; },
         {},
         false},
        {"no state", true, [&](auto) { return base + "?code=c1"; }, {}, false},
        {"wrong state", true, [&](auto s) { return base + "?code=c1&state=x" + s; }, {}, false},
        {"no attempt", false, [&](auto) { return base + "?code=c1&state=s"; }, {}, false},
        {"no code", true, [&](auto s) { return base + "?state=" + s; }, {}, false},
        {"empty code", true, [&](auto s) { return base + "?code=&state=" + s; }, {}, false},
        {"two codes",
         true,
         [&](auto s) { return base + "?code=&code=c2&code=c3&state=" + s; },
         {"c2"},
         false},
        {"access denied", true, [&](auto s) { return base + "?error=access_denied&state=" + s; }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh recorders for each row let the counts below be compared with exact numbers. They
        // must be in place before the view model is made from them.
        services = std::make_shared<FakeRegistrationServices>();
        view = std::make_shared<RecordingLoginView>();
        auto viewModel = makeViewModel();
        const std::string state = c.attempt ? beginAttempt(*viewModel) : "";
        viewModel->authorizationRedirectReceived(*Foundation::URL::fromString(c.url(state)));
        // The dashboard is the last step of a successful run, so waiting for it means the exchange
        // is over. A row that must do nothing has no event to wait for, so a stray error is given
        // a short while to appear (0.05, against 10 when an alert is expected) and the outcome of
        // that wait is ignored.
        if (!c.exchanged.empty())
            ASSERT_TRUE(eventually([&] { return view->record().dashboard == 1; }));
        else
            eventually([&] { return !view->record().errors.empty(); }, c.alert ? 10 : 0.05);
        EXPECT_EQ(exchangedCodes(), c.exchanged);
        EXPECT_EQ(view->record().errors,
                  c.alert ? std::vector<std::string>{failure} : std::vector<std::string>{});
        if (!c.exchanged.empty()) {
            EXPECT_EQ(view->record().started, 1);
            EXPECT_EQ(view->record().ended, 1);
            EXPECT_EQ(VTKeychainWrapper::current()->accessToken(), "ehr-token");
        }
    }
}

TEST_F(LoginViewModelTest, RedirectsDuringARunAreIgnoredAndAFailedRunEndsWithTheAlert) {
    auto viewModel = makeViewModel();
    // Keeps the exchange of the first code open, so the second redirect is certain to arrive in
    // the middle of the run.
    services->hold();
    services->failRegistration = true;
    viewModel->authorizationRedirectReceived(redirect("?code=first&state=" + beginAttempt(*viewModel)));
    // The code is recorded before the fake blocks, so one entry means the run has begun and is now
    // waiting.
    ASSERT_TRUE(eventually([&] { return services->exchanged().size() == 1; }));

    // A second sign-in and its answer while the first code is still being
    // exchanged.
    viewModel->authorizationRedirectReceived(redirect("?code=second&state=" + beginAttempt(*viewModel)));
    services->release();
    ASSERT_TRUE(eventually([&] { return view->record().ended == 1; }));
    EXPECT_EQ(exchangedCodes(), std::vector<std::string>{"first"});
    // One alert in all: the failed registration raises it, and the ignored redirect adds none.
    EXPECT_EQ(view->record().errors, std::vector<std::string>{failure});
    EXPECT_EQ(view->record().dashboard, 0);
    // The code was exchanged before registration failed, yet no token may be left behind by a run
    // that did not complete.
    EXPECT_FALSE(VTKeychainWrapper::current()->accessToken());
    EXPECT_FALSE(viewModel->authorizationSession().isRunning());
}

TEST_F(LoginViewModelTest, HostedSignInStoresANonEmptyPatientIdAndHandsOver) {
    using Attributes = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<UserState> state;
        VTLoginViewModel::UserAttributes attributes;
        std::optional<std::string> stored;
    };
    // Only a signed-in state together with a non-empty id is stored. The signed-out row carries
    // the id "p" on purpose, to show that the state is judged before the attributes.
    const std::vector<Case> cases{
        {"signed in with id", UserState::signedIn, Attributes{{"custom:patientId", "pat-1001"}}, "pat-1001"},
        {"signed in, empty id", UserState::signedIn, Attributes{{"custom:patientId", ""}}, std::nullopt},
        {"signed in, no id", UserState::signedIn, Attributes{{"email", "e@example.org"}}, std::nullopt},
        {"signed in, no attributes", UserState::signedIn, std::nullopt, std::nullopt},
        {"signed out (cancelled)", UserState::signedOut, Attributes{{"custom:patientId", "p"}}, std::nullopt},
        {"token refused", UserState::signedOutUserPoolsTokenInvalid, std::nullopt, std::nullopt},
        {"no state", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row stores "pat-1001", which the later rows would otherwise read back where
        // they expect nothing.
        VTKeychainWrapper::current()->removeAllKeys();
        view = std::make_shared<RecordingLoginView>();
        view->signInAnswer = c.state;
        // Read at the moment the view model asks for the attributes, so it has to be set before
        // didSelectSignIn().
        attributesAnswer = c.attributes;
        auto viewModel = makeViewModel();
        viewModel->didSelectSignIn();
        // Each row ends in either the dashboard or an error, so the sum leaves zero whichever way
        // it goes, and a wrong outcome fails in the checks below instead of timing out here.
        ASSERT_TRUE(eventually([&] { return view->record().dashboard + view->record().errors.size() > 0; }));
        EXPECT_EQ(view->record().signInShown, 1);
        EXPECT_EQ(VTKeychainWrapper::current()->patientID(), c.stored);
        EXPECT_EQ(view->record().dashboard, c.stored ? 1 : 0);
        EXPECT_EQ(view->record().errors,
                  c.stored ? std::vector<std::string>{} : std::vector<std::string>{failure});
        EXPECT_EQ(view->record().started, 0) << "the hosted path shows no indicator";
    }
}

TEST_F(LoginViewModelTest, PatientIdIsStoredEvenWhenTheViewModelIsGone) {
    // The handler may be handed over on a different thread from the one that polls for it, so both
    // sides take this lock.
    std::mutex mutex;
    std::function<void(VTLoginViewModel::UserAttributes)> pending;
    auto viewModel = makeViewModel([&](auto handler) {
        std::lock_guard lock(mutex);
        // Keeping the handler instead of calling it leaves the sign-in waiting for its attributes
        // for as long as the test needs.
        pending = handler;
    });
    viewModel->didSelectSignIn();
    const auto held = [&] {
        std::lock_guard lock(mutex);
        return pending;
    };
    ASSERT_TRUE(eventually([&] { return static_cast<bool>(held()); }));
    std::weak_ptr<VTLoginViewModel> weak = viewModel;
    viewModel.reset();
    // Proves that the waiting handler doesn't keep the view model alive; otherwise the rest would
    // test the ordinary path.
    ASSERT_TRUE(weak.expired());
    // Joining the thread means the handler has returned before the keychain is read. The id must
    // be stored although there is no view model left to tell the view, so neither the dashboard
    // nor an error may show.
    std::thread([answer = held()] {
        answer(std::map<std::string, std::string>{{"custom:patientId", "pat-7"}});
    }).join();
    EXPECT_EQ(VTKeychainWrapper::current()->patientID(), "pat-7");
    EXPECT_EQ(view->record().dashboard, 0);
    EXPECT_TRUE(view->record().errors.empty());
}

} // namespace
