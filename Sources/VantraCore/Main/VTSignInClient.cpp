/*
 * Adapts the user-pool library's shared client to the small sign-in interface with a stateless
 * wrapper.
 */
#include "VantraCore/Main/VTSignInClient.h"

#include "UserPoolSignIn/AWSMobileClient.h"

namespace VantraCore {

namespace {

class UserPoolClient final : public VTSignInClient {
public:
    void initialize(UserStateHandler handler) override {
        UserPoolSignIn::AWSMobileClient::shared()->initialize(
            [handler = std::move(handler)](std::optional<UserPoolSignIn::UserState> state,
                                           std::optional<UserPoolSignIn::Error>) { handler(state); });
    }
    void signOut() override { UserPoolSignIn::AWSMobileClient::shared()->signOut(); }
};

} // namespace

std::shared_ptr<VTSignInClient> VTSignInClient::userPool() {
    // Keeping one wrapper does not pin the client behind it, because each method asks
    // AWSMobileClient::shared() again.
    static const auto client = std::make_shared<UserPoolClient>();
    return client;
}

} // namespace VantraCore
