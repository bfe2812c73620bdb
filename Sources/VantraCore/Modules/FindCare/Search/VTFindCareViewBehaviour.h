#pragma once
// What the search view model asks of its screen: the loading state, a failed search, redrawing,
// and where to go for a chosen row. The view model may call the first four from its search task.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;
struct VTSpecialityModel;

class VTFindCareViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void showError(const std::exception_ptr& error) = 0;
    virtual void reloadSection(std::int64_t at) = 0;
    virtual void reload() = 0;
    virtual void navigateToSpeciality(const VTSpecialityModel& with) = 0;
    virtual void navigateToLocation(const std::shared_ptr<VTLocationModel>& with) = 0;
    virtual void navigateToProvider(const std::shared_ptr<VTPractitionerModel>& with) = 0;
};

} // namespace VantraCore
