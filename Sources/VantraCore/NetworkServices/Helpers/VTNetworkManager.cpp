/*
 * Owns the app's HTTP session and runs blocking requests on it. Each call fetches the session
 * through sessionManager(), which replaces it when the current environment names another extra
 * certificate authority. The interceptor slot and the logger belong to the manager and are handed
 * to each new session, so an installed interceptor survives the replacement.
 */
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"

#include "VantraCore/Manager/VantraRequestInterceptor.h"

#include "Foundation/Bundle.h"
#include "HTTPClient/Request.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestInterceptorSlot.h"
#include "VantraCore/NetworkServices/Helpers/VantraNetworkLogger.h"

#include <filesystem>
#include <optional>

namespace VantraCore {

// The constructor is private, out of reach of std::make_shared, hence the plain new; the local
// static is initialised once even if several threads arrive together.
const std::shared_ptr<VTNetworkManager>& VTNetworkManager::shared() {
    static const std::shared_ptr<VTNetworkManager> instance(new VTNetworkManager());
    return instance;
}

namespace {

// The extra CA the current environment's settings name, if any.
std::optional<std::filesystem::path> certificateAuthorityFile() {
    std::string file = caFile(currentEnvironment());
    if (file.empty())
        return std::nullopt;
    return file;
}

} // namespace

HTTPClient::SessionConfiguration VTNetworkManager::sessionConfiguration() {
    HTTPClient::SessionConfiguration configuration;
    const auto bundleIdentifier = Foundation::Bundle::main()->bundleIdentifier().value_or(
        Foundation::Bundle::module()->bundleIdentifier().value_or(""));
    configuration.headers = HTTPClient::SessionConfiguration::defaultHTTPHeaders(
        "VantraAmbrel", value(VTPlistInfo::releaseVersionNumber), value(VTPlistInfo::buildVersionNumber),
        bundleIdentifier);
    configuration.additionalCertificateAuthorityFile = certificateAuthorityFile();
    return configuration;
}

// The slot and the logger must stay declared before the session in the class, because members are
// initialised in that order and the session is made from both.
VTNetworkManager::VTNetworkManager()
    : interceptorSlot_(std::make_shared<VTRequestInterceptorSlot>()),
      logger_(std::make_shared<VantraNetworkLogger>()),
      sessionManager_(HTTPClient::Session::make(sessionConfiguration(), interceptorSlot_, {logger_})) {
    interceptorSlot_->setInterceptor(std::make_shared<VantraRequestInterceptor>());
}

std::shared_ptr<HTTPClient::Session> VTNetworkManager::sessionManager() const {
    // Looked up before locking, so the mutex is not held while the settings are read.
    const auto trusted = certificateAuthorityFile();
    Foundation::MutexLock lock(mutex_);
    // Only a different file replaces the session: going from none to "ca.pem" does, while
    // switching between two environments without one keeps it. The shared pointer returned keeps
    // an old session alive for callers still using it.
    if (sessionManager_->configuration().additionalCertificateAuthorityFile != trusted)
        sessionManager_ = HTTPClient::Session::make(sessionConfiguration(), interceptorSlot_, {logger_});
    return sessionManager_;
}

std::shared_ptr<HTTPClient::RequestInterceptor> VTNetworkManager::interceptor() const {
    return interceptorSlot_->interceptor();
}

void VTNetworkManager::setInterceptor(std::shared_ptr<HTTPClient::RequestInterceptor> interceptor) {
    interceptorSlot_->setInterceptor(std::move(interceptor));
}

Foundation::Data VTNetworkManager::makeAPICall(const Foundation::URLRequest& urlRequest) {
    return sessionManager()->request(urlRequest)->validate().responseData();
}

void VTNetworkManager::makeDecodingAPICall(const Foundation::URLRequest& urlRequest, const BodyReader& read) {
    sessionManager()
        ->request(urlRequest)
        ->validate()
        .run([&](Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
            // Checked before the reader runs, so a decoder is never handed zero bytes.
            if (data.isEmpty())
                throw HTTPClient::Error::emptyResponse(response.statusCode());
            read(data);
        });
}

} // namespace VantraCore
