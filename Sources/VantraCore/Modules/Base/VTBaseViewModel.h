#pragma once
// The base of every feature view model: from its creation to its destruction it listens for the
// hub's reachability notice ("networkReachabilityChanged") and tells its screen when the network
// is available again. The screen is held weakly, so a model whose screen is gone hears the
// notice and does nothing.
//
// A model belongs to the session it was made in: what its tasks hand back through
// applyInSession() is dropped once that session has ended, so one patient's answers never
// reach the hub, the keychain or a screen after a sign-out.

#include "VantraCore/Main/VTSignInSession.h"
#include "VantraCore/Modules/Base/VTNetworkReachabilityDelegate.h"

#include <functional>
#include <memory>

namespace Foundation {
struct Notification;
}

namespace VantraCore {

class VTBaseViewModel : public std::enable_shared_from_this<VTBaseViewModel> {
public:
    // Create with UIKit::make<Model>(...) so that build() registers the model.
    VTBaseViewModel();
    virtual ~VTBaseViewModel();
    VTBaseViewModel(const VTBaseViewModel&) = delete;
    VTBaseViewModel& operator=(const VTBaseViewModel&) = delete;

    // Second construction phase: registers for the notice. Overrides call the base.
    virtual void build();

    std::shared_ptr<VTNetworkReachabilityDelegate> reachabilityDelegate() const {
        return reachabilityDelegate_.lock();
    }
    virtual void setReachabilityDelegate(const std::shared_ptr<VTNetworkReachabilityDelegate>& delegate) {
        reachabilityDelegate_ = delegate;
    }

    virtual void registerForNetworkChange();
    // The hub's flag alone decides (not the notice's status): available → networkAvailable().
    virtual void networkReachabilityChange();

    // No sign-in or sign-out happened since the model was made.
    bool isSessionCurrent() const;
    // Any thread: runs `apply` on the main queue, unless by then the model's session has ended.
    void applyInSession(std::function<void()> apply) const;

private:
    void reachabilityNotice(const Foundation::Notification&) { networkReachabilityChange(); }

    std::weak_ptr<VTNetworkReachabilityDelegate> reachabilityDelegate_;
    const VTSignInSession::Stamp sessionStamp_;
};

} // namespace VantraCore
