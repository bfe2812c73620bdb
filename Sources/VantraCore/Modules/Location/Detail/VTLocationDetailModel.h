#pragma once
// What the location detail opens with: the location when the caller has it, else its id (the
// screen fetches a location only when it has an id and no location).

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class VTLocationModel;

struct VTLocationDetailModel {
    std::optional<std::string> locationID;
    std::shared_ptr<VTLocationModel> locationData;
};

} // namespace VantraCore
