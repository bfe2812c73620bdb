// The signed-in session's stamps: every sign-in and sign-out starts a new one, so work begun
// before either is told apart; and a token renewal that ends after a sign-out leaves the
// keychain as the sign-out left it, against a local server through the real interceptor.

#include "AppTestSupport/NetworkTestSupport.h"

#include "HTTPClient/Error.h"
#include "VantraCore/Main/VTSignInSession.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

#include <future>
#include <gtest/gtest.h>

using namespace VantraCore;
using TestSupport::TestResponse;

namespace {

TEST(VTSignInSession, EverySignInAndSignOutStartsANewStamp) {
    VTSignInSession session;
    const auto signedOut = session.stamp();
    const auto generation = session.begin();
    EXPECT_FALSE(session.isCurrent(signedOut)) << "begun before the sign-in";
    const auto signedIn = session.stamp();
    EXPECT_TRUE(session.isCurrent(signedIn));
    EXPECT_FALSE(session.end(generation + 1));
    EXPECT_TRUE(session.isCurrent(signedIn)) << "another session's sign-out changes nothing";
    EXPECT_TRUE(session.end(generation));
    EXPECT_FALSE(session.isCurrent(signedIn));

    // The sign-out step with nobody signed in still ends what began before it.
    const auto before = session.stamp();
    session.endCurrent();
    EXPECT_FALSE(session.isCurrent(before));
    EXPECT_FALSE(session.current());
    bool ran = false;
    EXPECT_FALSE(session.applyIfCurrent(before, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(session.applyIfCurrent(session.stamp(), [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

class SessionRenewalTest : public NetworkTestSupport::NetworkTest {
protected:
    SessionRenewalTest() {
        keychain->removeAllKeys();
        VTNetworkManager::shared()->setInterceptor(interceptor);
    }
    ~SessionRenewalTest() override {
        VTNetworkManager::shared()->setInterceptor(nullptr);
        keychain->removeAllKeys();
    }

    std::shared_ptr<VTKeychainWrapper> keychain = VTKeychainWrapper::current();
    std::shared_ptr<NetworkTestSupport::ClosingTokenInterceptor> interceptor =
        std::make_shared<NetworkTestSupport::ClosingTokenInterceptor>();
};

TEST_F(SessionRenewalTest, ATokenThatArrivesAfterASignOutIsNotStored) {
    auto& session = VantraCoreServices::shared().signInSession();
    session.begin();
    auto arrived = std::make_shared<std::promise<void>>();
    std::promise<void> release;
    server.route("POST", Endpoints::vtwsToken().vtwsRawPath(),
                 [arrived, released = release.get_future().share()](const TestSupport::RecordedRequest&) {
                     arrived->set_value();
                     released.wait();
                     return TestResponse::json(
                         200, R"({"access_token":"vt-late","token_type":"Bearer","expires_in":60})");
                 });
    server.answer("GET", "/appointments", TestResponse::json(401, "{}"));
    auto call = std::async(std::launch::async, [&] {
        return VTNetworkManager::shared()->makeAPICall(
            Foundation::URLRequest(*Foundation::URL::fromString(server.url("/appointments"))));
    });
    arrived->get_future().wait();

    // The patient signs out while the renewal is under way, as the root coordinator does it.
    session.endCurrent();
    keychain->removeAllKeys();
    release.set_value();
    EXPECT_THROW(call.get(), HTTPClient::Error);
    EXPECT_FALSE(keychain->vtwsAccessToken()) << "the signed-out session's token was stored";
    EXPECT_FALSE(keychain->vtwsAccessTokenExpiryTime());
    EXPECT_EQ(server.requestCount("/appointments"), 2u) << "sent once more, without a token";
}

} // namespace
