#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"

#include "VantraCore/Manager/VantraRequestInterceptor.h"

#include "Foundation/Bundle.h"
#include "HTTPClient/Request.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestInterceptorSlot.h"
#include "VantraCore/NetworkServices/Helpers/VantraNetworkLogger.h"

namespace VantraCore {

const std::shared_ptr<VTNetworkManager>& VTNetworkManager::shared() {
    static const std::shared_ptr<VTNetworkManager> instance(new VTNetworkManager());
    return instance;
}

HTTPClient::SessionConfiguration VTNetworkManager::sessionConfiguration() {
    HTTPClient::SessionConfiguration configuration;
    const auto bundleIdentifier = Foundation::Bundle::main()->bundleIdentifier().value_or(
        Foundation::Bundle::module()->bundleIdentifier().value_or(""));
    configuration.headers = HTTPClient::SessionConfiguration::defaultHTTPHeaders(
        "VantraAmbrel", value(VTPlistInfo::releaseVersionNumber), value(VTPlistInfo::buildVersionNumber),
        bundleIdentifier);
    if (const std::string file = caFile(currentEnvironment()); !file.empty())
        configuration.additionalCertificateAuthorityFile = file;
    return configuration;
}

VTNetworkManager::VTNetworkManager()
    : interceptorSlot_(std::make_shared<VTRequestInterceptorSlot>()),
      sessionManager_(HTTPClient::Session::make(sessionConfiguration(), interceptorSlot_,
                                                {std::make_shared<VantraNetworkLogger>()})) {
    interceptorSlot_->setInterceptor(std::make_shared<VantraRequestInterceptor>());
}

std::shared_ptr<HTTPClient::RequestInterceptor> VTNetworkManager::interceptor() const {
    return interceptorSlot_->interceptor();
}

void VTNetworkManager::setInterceptor(std::shared_ptr<HTTPClient::RequestInterceptor> interceptor) {
    interceptorSlot_->setInterceptor(std::move(interceptor));
}

Foundation::Data VTNetworkManager::makeAPICall(const Foundation::URLRequest& urlRequest) {
    return sessionManager_->request(urlRequest)->validate().responseData();
}

void VTNetworkManager::makeDecodingAPICall(const Foundation::URLRequest& urlRequest, const BodyReader& read) {
    sessionManager_->request(urlRequest)
        ->validate()
        .run([&](Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
            if (data.isEmpty())
                throw HTTPClient::Error::emptyResponse(response.statusCode());
            read(data);
        });
}

} // namespace VantraCore
