#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include "Foundation/NotificationCenter.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Main/VantraCoreServices.h"

namespace VantraCore {

VTBaseViewModel::~VTBaseViewModel() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(this, kNetworkReachabilityChange);
}

void VTBaseViewModel::build() {
    registerForNetworkChange();
}

void VTBaseViewModel::registerForNetworkChange() {
    Foundation::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), &VTBaseViewModel::reachabilityNotice, kNetworkReachabilityChange);
}

void VTBaseViewModel::networkReachabilityChange() {
    if (!VantraCoreServices::shared().isNetworkAvailable())
        return;
    if (auto delegate = reachabilityDelegate())
        delegate->networkAvailable();
}

} // namespace VantraCore
