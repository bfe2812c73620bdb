#pragma once
// The base of the domain and token services: the sender of their requests and the server
// adapter that builds them and transforms the answers. A call runs request(for:) on the
// service manager, sends through the network manager, then transforms the bytes with the same
// endpoint (or has the network manager decode a JSON model or a FHIR resource directly).

#include "FHIR/JSONDecoder.h"
#include "VantraCore/NetworkServices/Helpers/ServiceManagerProtocol.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManagerProvider.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace VantraCore {

class BaseService {
public:
    BaseService(std::shared_ptr<VTNetworkManagerProvider> networkManager,
                std::shared_ptr<ServiceManagerProtocol> serviceManager)
        : networkManager_(std::move(networkManager)), serviceManager_(std::move(serviceManager)) {}
    virtual ~BaseService() = default;

    const std::shared_ptr<VTNetworkManagerProvider>& networkManager() const { return networkManager_; }
    void setNetworkManager(std::shared_ptr<VTNetworkManagerProvider> networkManager) {
        networkManager_ = std::move(networkManager);
    }
    const std::shared_ptr<ServiceManagerProtocol>& serviceManager() const { return serviceManager_; }
    void setServiceManager(std::shared_ptr<ServiceManagerProtocol> serviceManager) {
        serviceManager_ = std::move(serviceManager);
    }

protected:
    // One exchange of a domain service: the endpoint's request, its body, the service manager's
    // conversion of it. Nothing when the conversion is not a T (a case the manager does not
    // convert gives the empty text); every failure of the three steps is thrown unchanged.
    template <class T> std::optional<T> fetchConverted(const Endpoints& endpoint) const {
        const auto request = serviceManager_->request(endpoint);
        const auto body = networkManager_->makeAPICall(request);
        std::any converted = serviceManager_->transform(body, endpoint);
        if (auto* value = std::any_cast<T>(&converted))
            return std::move(*value);
        return std::nullopt;
    }

    // The endpoint's answer decoded directly as the FHIR resource R (FHIR::R4::Appointment...).
    // A body that is not an R fails like any refused body: HTTPClient::Error (decodingFailed).
    template <class R> std::shared_ptr<R> fetchResource(const Endpoints& endpoint) const {
        const auto request = serviceManager_->request(endpoint);
        std::shared_ptr<R> resource;
        // The body is read in place (the decoder pads it within its spare capacity).
        networkManager_->makeDecodingAPICall(
            request, [&](Foundation::Data& data) { resource = FHIR::JSONDecoder().decode<R>(data); });
        return resource;
    }

private:
    std::shared_ptr<VTNetworkManagerProvider> networkManager_;
    std::shared_ptr<ServiceManagerProtocol> serviceManager_;
};

} // namespace VantraCore
