#pragma once
// The places web API as the place search uses it: autocomplete predictions and place details,
// each one GET whose query carries the API key. Only answers whose status is "OK" or
// "ZERO_RESULTS" count; any other status is a VTPlacesServiceError. Keeps no state besides its
// network manager, so calls may overlap.

#include "VantraCore/NetworkServices/Helpers/VTNetworkManagerProvider.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceProtocol.h"

#include "Foundation/URLRequest.h"

#include <memory>

namespace VantraCore {

class VTPlacesService final : public VTPlacesServiceProtocol {
public:
    explicit VTPlacesService(std::shared_ptr<VTNetworkManagerProvider> networkManager)
        : networkManager_(std::move(networkManager)) {}

    const std::shared_ptr<VTNetworkManagerProvider>& networkManager() const { return networkManager_; }
    void setNetworkManager(std::shared_ptr<VTNetworkManagerProvider> networkManager) {
        networkManager_ = std::move(networkManager);
    }

    // Throw HTTPClient::Error (invalid URL, transport, validation, decoding) or VTPlacesServiceError;
    // no error text carries the API key.
    std::optional<std::vector<VTGMPlaceModel>> fetchAutoCompletePlaces(const std::string& text) override;
    std::optional<VTGMPlaceDetailModel> fetchPlaceDetails(const std::string& placeId) override;

private:
    Foundation::URLRequest placesAutoCompleteRequest(const std::string& text) const;
    Foundation::URLRequest placeDetails(const std::string& placeId) const;
    // The answer decoded as `Answer` once its status says it is one.
    template <class Answer> Answer send(const Foundation::URLRequest& request) const;

    std::shared_ptr<VTNetworkManagerProvider> networkManager_;
};

} // namespace VantraCore
