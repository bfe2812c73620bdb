/*
 * Ties a view model to two things that outlive it: the notification centre, which reports network
 * changes, and the sign-in session, whose stamp is taken at construction. A notice ends in a call
 * to the screen's delegate; a task's result goes through the main queue and is applied only if the
 * stamp is still current.
 */
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Main/VantraCoreServices.h"

namespace VantraCore {

VTBaseViewModel::VTBaseViewModel() : sessionStamp_(VantraCoreServices::shared().signInSession().stamp()) {}

VTBaseViewModel::~VTBaseViewModel() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(this, kNetworkReachabilityChange);
}

// Registration needs shared_from_this(), which does not work inside a constructor, hence the
// separate phase.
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

bool VTBaseViewModel::isSessionCurrent() const {
    return VantraCoreServices::shared().signInSession().isCurrent(sessionStamp_);
}

void VTBaseViewModel::applyInSession(std::function<void()> apply) const {
    // The block captures the stamp and not the model, so the check still works if the model is
    // destroyed before the block runs; whatever `apply` uses must be kept alive by its own
    // captures.
    Foundation::DispatchQueue::main().async([stamp = sessionStamp_, apply = std::move(apply)] {
        // Sign-out runs on the main queue too, so nothing can end the session between the
        // check and `apply`.
        if (VantraCoreServices::shared().signInSession().isCurrent(stamp))
            apply();
    });
}

} // namespace VantraCore
