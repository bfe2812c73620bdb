#pragma once
// Fixtures for the app shell's tests: recording coordinator creators, a scripted sign-in
// client that answers on a worker thread, and a hub of its own with a chosen FHIR source.

#include "CoreTestSupport.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "TestSupport/LeakCheck.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Main/Coordinators/VTRootCoordinator.h"
#include "VantraCore/Main/VTSignInClient.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"

#include <atomic>
#include <string>
#include <vector>

namespace ShellTestSupport {

// The screen a recording creator installs, so tests see which root was asked for.
class MarkerViewController : public UIKit::UIViewController {
public:
    explicit MarkerViewController(std::string name) : name(std::move(name)) {}
    const std::string name;
};

inline std::string rootName(const UIKit::UIWindow& window) {
    auto marker = std::dynamic_pointer_cast<MarkerViewController>(window.rootViewController());
    return marker ? marker->name : "";
}

// Every coordinator made through the table, in order; the login root shows a "login" marker
// and each tab pushes a marker named after its row.
struct RecordingCreators {
    std::vector<std::string> made;
    TestSupport::LeakCheck leaks; // each coordinator made is freed once the test lets go

    class Root : public VantraCore::VTRootCoordinator {
    public:
        explicit Root(std::shared_ptr<UIKit::UIWindow> window) : window_(std::move(window)) {}
        using VTRootCoordinator::start;
        void start() override { window_->setRootViewController(UIKit::make<MarkerViewController>("login")); }

    private:
        std::shared_ptr<UIKit::UIWindow> window_;
    };

    class Tab : public VantraCore::VTNavigationCoordinator {
    public:
        Tab(std::shared_ptr<UIKit::UINavigationController> navigationController, std::string name)
            : navigationController_(std::move(navigationController)), name_(std::move(name)) {}
        using VTNavigationCoordinator::start;
        void start() override {
            navigationController_->pushViewController(UIKit::make<MarkerViewController>(name_), false);
        }

    private:
        std::shared_ptr<UIKit::UINavigationController> navigationController_;
        std::string name_;
    };

    VantraCore::VTCoordinatorCreators::NavigationCreator tab(std::string name) {
        return [this, name](const std::shared_ptr<UIKit::UINavigationController>& navigationController) {
            made.push_back(name);
            auto coordinator = std::make_shared<Tab>(navigationController, name);
            leaks.watch(coordinator);
            return coordinator;
        };
    }

    VantraCore::VTCoordinatorCreators table() {
        VantraCore::VTCoordinatorCreators creators;
        creators.login = [this](const std::shared_ptr<UIKit::UIWindow>& window) {
            made.push_back("login");
            auto coordinator = std::make_shared<Root>(window);
            leaks.watch(coordinator);
            return coordinator;
        };
        creators.home = tab("home");
        creators.messages = tab("messages");
        creators.appointments = tab("appointments");
        creators.medication = tab("medication");
        creators.myHealth = tab("myHealth");
        return creators;
    }
};

// Installs a table for the lifetime of the object and puts the previous one back.
class ScopedCreators {
public:
    explicit ScopedCreators(VantraCore::VTCoordinatorCreators creators)
        : previous_(std::exchange(VantraCore::VTCoordinatorCreators::shared(), std::move(creators))) {}
    ~ScopedCreators() { VantraCore::VTCoordinatorCreators::shared() = std::move(previous_); }

private:
    VantraCore::VTCoordinatorCreators previous_;
};

// Answers initialise with a scripted state from a worker thread.
class FakeSignInClient : public VantraCore::VTSignInClient {
public:
    explicit FakeSignInClient(std::optional<UserPoolSignIn::UserState> state = std::nullopt) : state(state) {}
    void initialize(UserStateHandler handler) override {
        ++initializeCalls;
        auto answer = state;
        Foundation::DispatchQueue::global().async([this, handler, answer] {
            answeredOnMainThread = Foundation::Thread::isMainThread();
            handler(answer);
        });
    }
    void signOut() override { ++signOutCalls; }

    std::optional<UserPoolSignIn::UserState> state;
    std::atomic<int> initializeCalls{0}, signOutCalls{0};
    std::atomic<bool> answeredOnMainThread{true};
};

// A fresh hub as `shared()`, with the FHIR source given, fresh user defaults and an empty
// keychain.
class ScopedHub {
public:
    explicit ScopedHub(VantraCore::FHIRServiceType source = VantraCore::FHIRServiceType::HAPI)
        : hub(VantraCore::VantraCoreServices::make()), override_(hub) {
        hub->setFhirServiceManager(std::make_shared<VantraCore::FHIRServiceManager>(source));
        VantraCore::VTKeychainWrapper::current()->removeAllKeys();
    }
    ~ScopedHub() { VantraCore::VTKeychainWrapper::current()->removeAllKeys(); }

    std::shared_ptr<VantraCore::VantraCoreServices> hub;
    CoreTestSupport::ScopedDefaults defaults;

private:
    VantraCore::VantraCoreServices::ScopedOverride override_;
};

} // namespace ShellTestSupport
