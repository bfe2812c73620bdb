#include "VantraCore/Manager/VantraRequestInterceptor.h"

#include <algorithm>

#include "Foundation/DispatchQueue.h"
#include "Foundation/URLComponents.h"
#include "HTTPClient/Request.h"
#include "VantraCore/Main/Constants/VTErrorCode.h"
#include "VantraCore/Main/Constants/VTInterceptorConstant.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/JWTManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/NetworkServices/DynamicClientRegistration/JWTBearerService.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EpicEndpoint.h"
#include "VantraCore/NetworkServices/Helpers/VTHTTPHeaderFields.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenService.h"
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

namespace VantraCore {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isIdempotent(const std::string& method) {
    return method == "GET" || method == "PUT" || method == "DELETE";
}

// Whether a failure of an idempotent request is worth sending again. A client error other than
// a time-out (408) or too many requests (429) would only be refused again (a 401 is the
// renewal's). A timeout after the whole request went out may already have been acted on, and
// waiting as long again would only keep the patient waiting for the same message.
bool worthRetrying(const HTTPClient::Request& request, const HTTPClient::Error& error, int status) {
    if (status >= 400 && status < 500 && status != 401)
        return status == 408 || status == 429;
    if (error.isTimeout()) {
        const auto metrics = request.allMetrics();
        return !metrics.empty() && !metrics.back().requestSent;
    }
    return true;
}

enum class Server { epic, vtws, other };

// The server whose base URL (scheme, host, port and path) begins the request's URL, the
// longest one winning: servers that share a host stay apart, so the EHR token never reaches
// the FHIR test server or the backend, and the backend token never reaches the EHR.
Server serverOf(const std::string& url) {
    const auto environment = currentEnvironment();
    const std::pair<Server, std::string> bases[] = {{Server::epic, epicBaseURL(environment)},
                                                    {Server::other, hapiBaseURL(environment)},
                                                    {Server::vtws, vtwsBaseURL(environment)},
                                                    {Server::other, googleMapsBaseUrl(environment)}};
    Server server = Server::other;
    std::size_t longest = 0;
    for (const auto& [candidate, base] : bases) {
        auto components = urlComponents(base);
        if (!components || !components->host() || base.size() <= longest)
            continue;
        const bool matches =
            url.compare(0, base.size(), base) == 0 && (base.back() == '/' || url.size() == base.size() ||
                                                       url[base.size()] == '/' || url[base.size()] == '?');
        if (matches) {
            server = candidate;
            longest = base.size();
        }
    }
    return server;
}

// The server whose bearer token the request carries: the EHR's or the backend's, but for
// their own token and registration requests, which carry none and so have no token to renew.
Server tokenServerOf(const std::string& url, const std::string& path) {
    const Server server = serverOf(url);
    if (server == Server::epic && (endsWith(path, VantraCore::path(EpicEndpoint::token)) ||
                                   endsWith(path, VantraCore::path(EpicEndpoint::registration))))
        return Server::other;
    if (server == Server::vtws && path == Endpoints::vtwsToken().vtwsRawPath())
        return Server::other;
    return server;
}

} // namespace

VantraRequestInterceptor::VantraRequestInterceptor()
    : retryLimit_(value(VTInterceptorConstant::interceptorRetryLimit)),
      retryDelay_(value(VTInterceptorConstant::interceptorRetryDelay)),
      authErrorCode_(rawValue(VTErrorCode::authError)) {}

void VantraRequestInterceptor::setSignOutHandler(SignOutHandler handler) {
    Foundation::MutexLock lock(signOutMutex_);
    signOutHandler_ = std::move(handler);
}

void VantraRequestInterceptor::adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session&,
                                     std::function<void(HTTPClient::AdaptResult)> completion) {
    auto request = urlRequest;
    auto components = request.url() ? urlComponents(request.url()->absoluteString()) : std::nullopt;
    if (components) {
        std::optional<std::string> token;
        switch (tokenServerOf(request.url()->absoluteString(), components->path())) {
        case Server::epic:
            token = VTKeychainWrapper::current()->accessToken();
            break;
        case Server::vtws:
            token = VTKeychainWrapper::current()->vtwsAccessToken();
            break;
        case Server::other:
            break;
        }
        if (token)
            request.setValue("Bearer " + *token, rawValue(VTHTTPHeaderFields::authorization));
    }
    completion(HTTPClient::AdaptResult::success(std::move(request)));
}

void VantraRequestInterceptor::retry(const HTTPClient::Request& request, HTTPClient::Session&,
                                     const HTTPClient::Error& error, Completion completion) {
    const auto last = request.lastRequest();
    auto components = last && last->url() ? urlComponents(last->url()->absoluteString()) : std::nullopt;
    if (!components)
        return completion(HTTPClient::RetryResult::doNotRetry());
    const Server server = serverOf(last->url()->absoluteString());
    const bool idempotent = isIdempotent(last->httpMethod());

    if (request.retryCount() >= retryLimit_) {
        const auto generation =
            server == Server::epic ? VantraCoreServices::shared().signInSession().current() : std::nullopt;
        const bool queue = generation && noteFinalFailure(*generation, request);
        // The caller's answer first, so its request ends before the sign-out can run.
        completion(HTTPClient::RetryResult::doNotRetry());
        if (queue) {
            auto self = shared_from_this();
            Foundation::DispatchQueue::main().async(
                [self, generation = *generation] { self->signOutWhenSettled(generation); });
        }
        return;
    }
    const auto response = request.response();
    const int status = response ? response->statusCode() : 0;
    if (status == authErrorCode_) {
        if (server == Server::other)
            return completion(idempotent ? HTTPClient::RetryResult::retry()
                                         : HTTPClient::RetryResult::doNotRetry());
        const Server tokenServer = tokenServerOf(last->url()->absoluteString(), components->path());
        // A token request refused meets no renewal: it may be the renewal itself.
        if (tokenServer == Server::other)
            return completion(HTTPClient::RetryResult::doNotRetry());
        // Without a new token only an idempotent request may go again (to fail with its own error).
        return retryAfterRenewal(tokenServer == Server::epic, *last,
                                 [idempotent, completion = std::move(completion)](bool renewed) {
                                     completion(renewed || idempotent
                                                    ? HTTPClient::RetryResult::retry()
                                                    : HTTPClient::RetryResult::doNotRetry());
                                 });
    }
    completion(idempotent && worthRetrying(request, error, status)
                   ? HTTPClient::RetryResult::retryWithDelay(retryDelay_)
                   : HTTPClient::RetryResult::doNotRetry());
}

void VantraRequestInterceptor::retryAfterRenewal(bool epic, const Foundation::URLRequest& sent,
                                                 RenewalWaiter waiter) {
    auto& renewal = epic ? epicRenewal_ : vtwsRenewal_;
    {
        Foundation::MutexLock lock(renewal.mutex);
        if (renewal.running) {
            renewal.waiters.push_back(std::move(waiter));
            return;
        }
        // A renewal that ended after this request went out has stored the token to send.
        const auto& keychain = VTKeychainWrapper::current();
        const auto token = epic ? keychain->accessToken() : keychain->vtwsAccessToken();
        if (token && sent.value(rawValue(VTHTTPHeaderFields::authorization)) != "Bearer " + *token) {
            lock.unlock();
            return waiter(true);
        }
        renewal.running = true;
        renewal.waiters.push_back(std::move(waiter));
    }
    renew(epic);
}

void VantraRequestInterceptor::renew(bool epic) {
    auto self = shared_from_this();
    Foundation::DispatchQueue::global().async([self, epic] {
        const bool renewed = epic ? self->retryEpicDynamicClientRegistration() : self->retryVTWSToken();
        auto& renewal = epic ? self->epicRenewal_ : self->vtwsRenewal_;
        std::vector<RenewalWaiter> waiters;
        {
            Foundation::MutexLock lock(renewal.mutex);
            renewal.running = false;
            waiters.swap(renewal.waiters);
        }
        for (const auto& waiter : waiters)
            waiter(renewed);
    });
}

namespace {

// Stores a renewed token unless a sign-in or sign-out came while it was being fetched: the
// keychain then belongs to someone else (or to nobody), and the old user's token stays out.
template <class Token>
bool storeInSession(VTSignInSession::Stamp stamp, const std::shared_ptr<VTKeychainWrapper>& keychain,
                    const Token& token) {
    bool stored = false;
    VantraCoreServices::shared().signInSession().applyIfCurrent(
        stamp, [&] { stored = keychain->storeDataInKeychain(token); });
    return stored;
}

} // namespace

bool VantraRequestInterceptor::retryEpicDynamicClientRegistration() {
    const auto stamp = VantraCoreServices::shared().signInSession().stamp();
    const auto& keychain = VTKeychainWrapper::current();
    const auto clientID = keychain->dynamicClientID();
    if (!clientID)
        return false;
    const auto assertion = JWTManager::shared().generateJSONWebToken(*clientID);
    if (!assertion)
        return false;
    try {
        return storeInSession(stamp, keychain, jwtBearerService().getAccessToken(*assertion, *clientID));
    } catch (const std::exception&) {
        return false;
    }
}

bool VantraRequestInterceptor::retryVTWSToken() {
    const auto stamp = VantraCoreServices::shared().signInSession().stamp();
    try {
        return storeInSession(stamp, VTKeychainWrapper::current(), vtwsTokenService().fetchVTWSToken());
    } catch (const std::exception&) {
        return false;
    }
}

bool VantraRequestInterceptor::noteFinalFailure(VTSignInSession::Generation generation,
                                                const HTTPClient::Request& request) {
    Foundation::MutexLock lock(signOutMutex_);
    if (signedOutGeneration_ && generation <= *signedOutGeneration_)
        return false;
    if (queuedGeneration_ != generation) {
        failedRequests_.clear();
        queuedGeneration_ = generation;
        failedRequests_.push_back(request.weak_from_this());
        return true;
    }
    failedRequests_.push_back(request.weak_from_this());
    return false;
}

void VantraRequestInterceptor::signOutWhenSettled(VTSignInSession::Generation generation) {
    SignOutHandler handler;
    {
        Foundation::MutexLock lock(signOutMutex_);
        if (queuedGeneration_ != generation)
            return;
        // A request that failed finally ends on its own thread right after its answer; until
        // then the sign-out waits, a main-queue turn at a time.
        const bool settled =
            std::all_of(failedRequests_.begin(), failedRequests_.end(), [](const auto& weak) {
                auto request = weak.lock();
                return !request || request->isFinished();
            });
        if (!settled) {
            auto self = shared_from_this();
            Foundation::DispatchQueue::main().async(
                [self, generation] { self->signOutWhenSettled(generation); });
            return;
        }
        signedOutGeneration_ = generation;
        queuedGeneration_.reset();
        failedRequests_.clear();
        handler = signOutHandler_;
    }
    if (handler)
        handler(generation);
}

JWTBearerServiceProtocol& VantraRequestInterceptor::jwtBearerService() {
    std::call_once(jwtBearerOnce_, [this] {
        jwtBearerService_ = std::make_shared<JWTBearerService>(
            VTNetworkManager::shared(), VantraCoreServices::shared().fhirServiceManager());
    });
    return *jwtBearerService_;
}

VTWSTokenServiceProtocol& VantraRequestInterceptor::vtwsTokenService() {
    std::call_once(vtwsTokenOnce_, [this] {
        vtwsTokenService_ = std::make_shared<VTWSTokenService>(
            VTNetworkManager::shared(), VantraCoreServices::shared().vtwsServiceManager());
    });
    return *vtwsTokenService_;
}

} // namespace VantraCore
