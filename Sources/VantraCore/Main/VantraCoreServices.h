#pragma once
// The process-wide services hub every screen reaches: the network reachability monitor and its
// last status, the signed-in patient and the user's preferred location (memory only), the
// receiver of the OAuth redirect, the service managers, the root coordinator and the analytics
// options. Reachability changes are posted on the main queue as "networkReachabilityChanged"
// with the hub as object and the NetworkStatus under "status".
//
// Threads: the status is written on the monitor's queue "NetworkStatus_Monitor" and read
// anywhere (atomic); the patient, the location and the redirect receiver are written and read
// from the main thread and from tasks (guarded); the service managers and the root coordinator
// are set once at start, before any screen, then only read.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/URL.h"
#include "Network/NWPathMonitor.h"
#include "VantraCore/Main/LoginAuthorizationDelegate.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Main/VTSignInSession.h"
#include "VantraCore/Utilities/GuardedValue.h"

namespace OrvexFirebase {
class FirebaseAnalyticsEngine;
}
namespace UIKit {
class UIWindow;
}

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

struct VTPatientModel;
struct VTGMPlaceDetailModel;
class VTAppCoordinator;
class FHIRServiceManager;
class VTWSServiceManager;

class VantraCoreServices : public std::enable_shared_from_this<VantraCoreServices> {
public:
    // Created on first access.
    static VantraCoreServices& shared();
    // A separate hub (tests script its monitor's reports with Network::NWPathOverride).
    static std::shared_ptr<VantraCoreServices> make();

    // Tests: `shared()` is `hub` while this lives (a second launch in one process gets a fresh
    // hub). Install and remove on the main thread while no task reads the hub.
    class ScopedOverride {
    public:
        explicit ScopedOverride(std::shared_ptr<VantraCoreServices> hub);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        std::shared_ptr<VantraCoreServices> hub_;
        VantraCoreServices* previous_;
    };

    ~VantraCoreServices();
    VantraCoreServices(const VantraCoreServices&) = delete;
    VantraCoreServices& operator=(const VantraCoreServices&) = delete;

    std::shared_ptr<LoginAuthorizationDelegate> authRedirectionDelegate() const;
    void setAuthRedirectionDelegate(const std::shared_ptr<LoginAuthorizationDelegate>& delegate);

    // Set by start(window:serviceManager:), which comes with the root coordinator; empty before.
    std::shared_ptr<VTAppCoordinator> appCoordinator() const { return appCoordinator_; }
    // Main thread; tests give a hub a root coordinator over their own window without a launch.
    void setAppCoordinator(std::shared_ptr<VTAppCoordinator> coordinator) {
        appCoordinator_ = std::move(coordinator);
    }
    std::shared_ptr<FHIRServiceManager> fhirServiceManager() const { return fhirServiceManager_; }
    // Main thread, before any screen (start sets it; tests choose the source).
    void setFhirServiceManager(std::shared_ptr<FHIRServiceManager> manager) {
        fhirServiceManager_ = std::move(manager);
    }
    std::shared_ptr<VTWSServiceManager> vtwsServiceManager() const { return vtwsServiceManager_; }

    // The last path status the monitor reported; unsatisfied until the first report.
    Network::NWPath::Status currentStatus() const { return currentStatus_.load(); }
    bool isNetworkAvailable() const { return getStatus(currentStatus()) == NetworkStatus::connected; }

    // Whole copies in and out: `hub.patient.store(model)`, `auto location =
    // hub.userPreferredLocation.load()`.
    GuardedValue<VTPatientModel> patient;
    GuardedValue<VTGMPlaceDetailModel> userPreferredLocation;
    // The session signed in now: begun by the root coordinator at sign-in, ended at sign-out.
    VTSignInSession& signInSession() { return signInSession_; }

    // The launch, once per process on the main thread: `serviceManager` becomes the FHIR source,
    // the root coordinator is made on the window, reachability monitoring and the Core Data stack
    // start, the request interceptor's sign-out goes to the root coordinator, and the root
    // coordinator makes its launch decision.
    void start(const std::shared_ptr<UIKit::UIWindow>& window,
               std::shared_ptr<FHIRServiceManager> serviceManager);

    // Starts reachability monitoring on the serial queue "NetworkStatus_Monitor".
    void monitorNetworkChange();

    // Hands the OAuth redirect URL to the receiver from a worker task and returns at once; with
    // no receiver registered the URL is dropped.
    void restorationHandler(const Foundation::URL& url);

    // Registers the app's font files (default "SF-Pro.ttf") from the resource bundle and
    // chooses their family (default "SFPro"); a failure is printed and leaves the family as it
    // was. Never throws.
    void setupFonts(const std::optional<std::vector<std::string>>& fontFileNames = std::nullopt,
                    const std::optional<std::string>& familyName = std::nullopt);

    // The analytics engine, built on first use from the current environment's analytics options
    // file ("GoogleService-Info..." with type "plist", main bundle first, then the resource
    // bundle) with the default event mappings, then kept. A missing or unreadable file is a
    // packaging fault: the program stops with "Couldn't load config file".
    std::shared_ptr<OrvexFirebase::FirebaseAnalyticsEngine> analytics();

private:
    VantraCoreServices();
    void pathUpdated(Network::NWPath::Status status);

    mutable Foundation::Mutex delegateMutex_;
    std::weak_ptr<LoginAuthorizationDelegate> authRedirectionDelegate_ VT_GUARDED_BY(delegateMutex_);
    std::shared_ptr<VTAppCoordinator> appCoordinator_;
    Network::NWPathMonitor monitor_; // all interfaces; cancelled with the hub
    std::atomic<Network::NWPath::Status> currentStatus_{Network::NWPath::Status::unsatisfied};
    std::shared_ptr<FHIRServiceManager> fhirServiceManager_;
    const std::shared_ptr<VTWSServiceManager> vtwsServiceManager_;
    std::once_flag analyticsOnce_;
    std::shared_ptr<OrvexFirebase::FirebaseAnalyticsEngine> analytics_;
    VTSignInSession signInSession_;
};

} // namespace VantraCore
