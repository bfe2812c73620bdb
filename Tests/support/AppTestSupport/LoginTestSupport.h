#pragma once
// Fakes for the sign-in tests: a sign-in screen that records what the view
// model asks of it (and answers the built-in sign-in with a scripted state on a
// worker thread), and registration services that record the codes they are
// given and answer with fixed models.

#include "Foundation/RunLoop.h"
#include "VantraCore/Modules/Login/VTLoginViewBehaviour.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/ExchangeAuthToTokenServiceProtocol.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerServiceProtocol.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/RegistrationServiceProtocol.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace LoginTestSupport {

// Polls `predicate`, running the main queue meanwhile, for up to `seconds`.
inline bool eventually(const std::function<bool()>& predicate, double seconds = 10) {
    return Foundation::RunLoop::main().runUntil(predicate, seconds);
}

class RecordingLoginView final : public VantraCore::VTLoginViewBehaviour {
public:
    struct Record {
        std::vector<std::string> openedURLs;
        std::vector<std::string> errors;
        int started = 0, ended = 0, dashboard = 0, signInShown = 0;
    };
    // The state the built-in sign-in reports, from a thread of its own.
    std::optional<UserPoolSignIn::UserState> signInAnswer = UserPoolSignIn::UserState::signedIn;

    void navigateToDashboard() override {
        update([](Record& r) { ++r.dashboard; });
    }
    void openAuthorizationURL(const Foundation::URL& url) override {
        update([&](Record& r) { r.openedURLs.push_back(url.absoluteString()); });
    }
    void signInUsingAWS(SignInCompletionHandler completionHandler) override {
        update([](Record& r) { ++r.signInShown; });
        std::thread([completionHandler, answer = signInAnswer] {
            completionHandler(answer, std::nullopt);
        }).detach();
    }
    void showError(const std::string& message) override {
        update([&](Record& r) { r.errors.push_back(message); });
    }
    void serviceStarted() override {
        update([](Record& r) { ++r.started; });
    }
    void serviceEnded() override {
        update([](Record& r) { ++r.ended; });
    }

    Record record() const {
        std::lock_guard lock(mutex_);
        return record_;
    }

private:
    void update(const std::function<void(Record&)>& change) {
        std::lock_guard lock(mutex_);
        change(record_);
    }
    mutable std::mutex mutex_;
    Record record_;
};

// The three registration services in one: records each exchanged code with its
// verifier, can hold the exchange until released, and otherwise answers as a
// willing EHR would.
class FakeRegistrationServices final : public VantraCore::ExchangeAuthToTokenServiceProtocol,
                                       public VantraCore::RegistrationServiceProtocol,
                                       public VantraCore::JWTBearerServiceProtocol {
public:
    VantraCore::AccessTokenModel exchangeAuthForAccessToken(const std::string& authCode,
                                                            const std::string& codeVerifier) override {
        std::unique_lock lock(mutex_);
        exchanged_.push_back({authCode, codeVerifier});
        released_.wait(lock, [&] { return !holding_; });
        if (failRegistration)
            throw std::runtime_error("invalid_grant");
        return {"code-token", "Bearer", 60, "s", "code-patient"};
    }
    VantraCore::DynamicClientModel registerForDynamicClient(const std::string&, const std::string&,
                                                            const std::string&, const std::string&) override {
        return {
            {}, "none", {}, "epic-client-1", "dyn-1", 1, VantraCore::Jwks(std::vector<VantraCore::Key>{})};
    }
    VantraCore::JWTBearerModel getAccessToken(const std::string&, const std::string&) override {
        return {"ehr-token", "Bearer", 3600, "s", "pat-9", "d"};
    }

    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        released_.notify_all();
    }
    std::vector<std::pair<std::string, std::string>> exchanged() const {
        std::lock_guard lock(mutex_);
        return exchanged_;
    }
    bool failRegistration = false;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    std::vector<std::pair<std::string, std::string>> exchanged_;
};

} // namespace LoginTestSupport
