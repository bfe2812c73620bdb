#pragma once
// What the screens ask of the location service: the backend's care locations found by a
// search, or one location by id. Blocks its worker thread.

#include "VantraCore/NetworkServices/Helpers/VTLocationListPayload.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationModel;

class VTLocationServiceProtocol {
public:
    virtual ~VTLocationServiceProtocol() = default;

    // Nothing (nullptr, nullopt) when the conversion is of another type; every failure thrown.
    virtual std::shared_ptr<VTLocationModel> fetchLocationDetails(const std::string& locationID) = 0;
    // Without a payload every location; in the backend's order.
    virtual std::optional<std::vector<std::shared_ptr<VTLocationModel>>>
    fetchLocationList(const std::optional<VTLocationListPayload>& locationServiceModel) = 0;
};

} // namespace VantraCore
