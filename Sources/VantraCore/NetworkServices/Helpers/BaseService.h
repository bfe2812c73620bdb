#pragma once
// The base of the domain and token services: the sender of their requests and the server
// adapter that builds them and transforms the answers. A call runs request(for:) on the
// service manager, sends through the network manager, then transforms the bytes with the same
// endpoint (or has the network manager decode a JSON model directly).

#include "VantraCore/NetworkServices/Helpers/ServiceManagerProtocol.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManagerProvider.h"

#include <memory>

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

private:
    std::shared_ptr<VTNetworkManagerProvider> networkManager_;
    std::shared_ptr<ServiceManagerProtocol> serviceManager_;
};

} // namespace VantraCore
