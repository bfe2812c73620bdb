/*
 * Builds the hub, wires it up at launch and passes system events on to the app. Construction sets
 * up the fonts and the default service managers; start then swaps in the caller's FHIR manager and
 * runs the root coordinator last, after monitoring, Core Data and the sign-out handler are set up.
 * Path reports travel from the monitor's queue through pathUpdated to a notification on the main
 * queue. Callbacks that run later hold the hub or the coordinator weakly, so they do nothing once
 * it is gone.
 */
#include "VantraCore/Main/VantraCoreServices.h"

#include "FirebaseAnalytics/FIROptions.h"
#include "Foundation/Bundle.h"
#include "Foundation/FatalError.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "Orvex/Firebase/FirebaseAnalyticsEngine.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "VantraCore/Main/Constants/VTAppConstants.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTCoreDataManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Manager/VantraRequestInterceptor.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"

#include <exception>

namespace VantraCore {

using Foundation::Bundle;

namespace {
// Null means no override. The pointer does not own its hub; the ScopedOverride that stored it
// does.
std::atomic<VantraCoreServices*> sharedOverride{nullptr};
}

VantraCoreServices& VantraCoreServices::shared() {
    // Checked before the static below, so a process that installs an override first does not build
    // the real hub on this path.
    if (VantraCoreServices* hub = sharedOverride.load())
        return *hub;
    // Lives until the process ends.
    static const std::shared_ptr<VantraCoreServices> instance = [] {
        // Remote pictures come from the same servers as the rest, so they trust the same CA.
        configureImageLoader();
        return make();
    }();
    return *instance;
}

// hub_ is declared before previous_, so it already holds the hub when its raw pointer is
// published. Overrides nest: with A then B installed, B remembers A, so they must end in reverse
// order.
VantraCoreServices::ScopedOverride::ScopedOverride(std::shared_ptr<VantraCoreServices> hub)
    : hub_(std::move(hub)), previous_(sharedOverride.exchange(hub_.get())) {}

VantraCoreServices::ScopedOverride::~ScopedOverride() {
    // Runs before hub_ is released, so shared() stops returning this hub while it is still alive.
    sharedOverride.store(previous_);
}

std::shared_ptr<VantraCoreServices> VantraCoreServices::make() {
    // The constructor is private, which rules out make_shared. Ownership by a shared_ptr is
    // required, since the callbacks rely on weak_from_this.
    return std::shared_ptr<VantraCoreServices>(new VantraCoreServices());
}

VantraCoreServices::VantraCoreServices()
    : fhirServiceManager_(std::make_shared<FHIRServiceManager>(FHIRServiceType::EPIC)),
      vtwsServiceManager_(std::make_shared<VTWSServiceManager>()) {
    // Allowed here because setupFonts does not use weak_from_this, which is still empty during
    // construction.
    setupFonts();
}

VantraCoreServices::~VantraCoreServices() = default;

std::shared_ptr<LoginAuthorizationDelegate> VantraCoreServices::authRedirectionDelegate() const {
    Foundation::MutexLock lock(delegateMutex_);
    // Yields null if no receiver was set or it has since been destroyed; otherwise the caller's
    // strong reference keeps it alive during use.
    return authRedirectionDelegate_.lock();
}

void VantraCoreServices::setAuthRedirectionDelegate(
    const std::shared_ptr<LoginAuthorizationDelegate>& delegate) {
    Foundation::MutexLock lock(delegateMutex_);
    authRedirectionDelegate_ = delegate;
}

void VantraCoreServices::start(const std::shared_ptr<UIKit::UIWindow>& window,
                               std::shared_ptr<FHIRServiceManager> serviceManager) {
    setFhirServiceManager(std::move(serviceManager));
    appCoordinator_ = std::make_shared<VTAppCoordinator>(window);
    monitorNetworkChange();
    // The Core Data stack and its view context exist, made on the main thread, before any screen.
    (void)VTCoreDataManager::shared().mainContext();
    // With another interceptor type, or none, the cast gives null and no sign-out handler is
    // installed.
    if (auto interceptor =
            std::dynamic_pointer_cast<VantraRequestInterceptor>(VTNetworkManager::shared()->interceptor())) {
        // The interceptor may outlive the coordinator, so its handler must not own it.
        std::weak_ptr<VTAppCoordinator> coordinator = appCoordinator_;
        interceptor->setSignOutHandler([coordinator](VTSignInSession::Generation generation) {
            if (auto root = coordinator.lock())
                root->sigOut(generation);
        });
    }
    // Comes last because the launch decision may show screens that need everything set up above.
    appCoordinator_->start();
}

void VantraCoreServices::monitorNetworkChange() {
    Foundation::DispatchQueue queue("NetworkStatus_Monitor");
    std::weak_ptr<VantraCoreServices> weakSelf = weak_from_this();
    // Set before the monitor starts, so the first report already has a handler.
    monitor_.setPathUpdateHandler([weakSelf](const Network::NWPath& path) {
        if (auto self = weakSelf.lock())
            self->pathUpdated(path.status);
    });
    monitor_.start(queue);
}

// Turns path reports into notifications, dropping repeats. From the initial unsatisfied, the
// reports unsatisfied, satisfied, satisfied, unsatisfied post twice: for the second and the
// fourth.
void VantraCoreServices::pathUpdated(Network::NWPath::Status status) {
    // Only the monitor's serial queue writes the status, so compare-then-store does not race.
    if (status == currentStatus_.load())
        return;
    currentStatus_.store(status);
    std::weak_ptr<VantraCoreServices> weakSelf = weak_from_this();
    // The status is captured by value, so each notification carries the change that caused it even
    // if currentStatus_ has moved on by then.
    Foundation::DispatchQueue::main().async([weakSelf, status] {
        if (auto self = weakSelf.lock())
            Foundation::NotificationCenter::defaultCenter().post(
                kNetworkReachabilityChange, self, {{kNetworkReachabilityStatusKey, getStatus(status)}});
    });
}

void VantraCoreServices::restorationHandler(const Foundation::URL& url) {
    std::weak_ptr<VantraCoreServices> weakSelf = weak_from_this();
    Foundation::Task<>::run([weakSelf, url] {
        auto self = weakSelf.lock();
        if (auto delegate = self ? self->authRedirectionDelegate() : nullptr)
            delegate->authorizationCodeRecieved(url);
    });
}

void VantraCoreServices::setupFonts(const std::optional<std::vector<std::string>>& fontFileNames,
                                    const std::optional<std::string>& familyName) {
    // Only an absent list selects the default file; an empty one registers nothing and still goes
    // on to set the family.
    const auto names = fontFileNames.value_or(std::vector<std::string>{VTAppConstants::defaultFontFileName});
    try {
        VantraTypography::registerFonts(names, std::nullopt, *Bundle::module());
    } catch (const Typorum::FontRegistrationError& error) {
        // Faces that stay missing fall back to the system font when a style asks for them.
        Foundation::print({"Font registration failed:", error.what()});
        return;
    }
    VantraTypography::setFamilyName(familyName.value_or(VTAppConstants::defaultFontFamilyName));
}

std::shared_ptr<OrvexFirebase::FirebaseAnalyticsEngine> VantraCoreServices::analytics() {
    // Concurrent first callers wait for one build. The environment is read just this once, so a
    // later change of environment does not alter the engine.
    std::call_once(analyticsOnce_, [this] {
        const std::string name = firebasePlist(currentEnvironment());
        auto file = Bundle::main()->path(name, "plist");
        if (!file)
            file = Bundle::module()->path(name, "plist");
        auto options = file ? FirebaseAnalytics::FIROptions::make(*file) : nullptr;
        if (!options)
            Foundation::fatalError("Couldn't load config file");
        analytics_ = std::make_shared<OrvexFirebase::FirebaseAnalyticsEngine>(
            OrvexFirebase::FirebaseAnalyticsConfiguration(options,
                                                          OrvexFirebase::FirebaseEventMapping::default_()));
    });
    return analytics_;
}

} // namespace VantraCore
