#pragma once
// What the speciality page's view model asks of its screen: the loading indicator, a refresh of
// the rows and chips, and the one alert of a failed search. The view model calls them on the
// main thread; the screen also accepts them from any other thread.

#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"
#include "VantraCore/Modules/Base/VTServiceDelegate.h"

#include <exception>

namespace VantraCore {

class VTSpecialityDetailViewBehaviour : public VTNetworkReachabilityDelegate, public VTServiceDelegate {
public:
    virtual void reloadUI() = 0;
    virtual void showError(const std::exception_ptr& error) = 0;
};

} // namespace VantraCore
