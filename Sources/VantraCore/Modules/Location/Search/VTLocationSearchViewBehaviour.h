#pragma once
// What the place search's view model asks of its screen: reload the results, show and hide the
// loader, hand a fetched place back, show a failure. Every call may come from any thread; the
// screen moves the work to the main queue.

#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <exception>
#include <optional>

namespace VantraCore {

class VTLocationSearchViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void reloadUI() = 0;
    virtual void placeDetailsFetched(const std::optional<VTGMPlaceDetailModel>& data) = 0;
    virtual void showError(const std::exception& error) = 0;
};

} // namespace VantraCore
