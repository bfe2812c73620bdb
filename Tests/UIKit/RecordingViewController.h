/*
 * Derives from a controller class chosen by the caller and adds logging to it. The lifecycle
 * overrides call the base first and write afterwards, so callbacks set off by a base version
 * appear ahead of its own entry. Several controllers can share one log, which then shows their
 * relative order.
 */
#pragma once
// A controller that writes each lifecycle callback it receives into a shared log, as
// "name.callback", for tests of the order in which containers call them.

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKitTestFixtures {

using Log = std::vector<std::string>;

template <class Base = UIKit::UIViewController> class Recording : public Base {
public:
    // Arguments after the name and the log go on to the constructor of Base, so containers can be
    // recorded too.
    template <class... Args>
    Recording(std::string name, std::shared_ptr<Log> log, Args&&... args)
        : Base(std::forward<Args>(args)...), name_(std::move(name)), log_(std::move(log)) {}

    void viewDidLoad() override {
        Base::viewDidLoad();
        write("viewDidLoad");
    }
    void viewWillAppear(bool animated) override {
        Base::viewWillAppear(animated);
        write("viewWillAppear");
    }
    void viewDidAppear(bool animated) override {
        Base::viewDidAppear(animated);
        write("viewDidAppear");
    }
    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        write("viewWillDisappear");
    }
    void viewDidDisappear(bool animated) override {
        Base::viewDidDisappear(animated);
        write("viewDidDisappear");
    }
    void viewDidLayoutSubviews() override {
        Base::viewDidLayoutSubviews();
        // Off unless a test asks for it, since layout may run many times and would crowd the log.
        if (logsLayout)
            write("viewDidLayoutSubviews");
    }
    void didMove(const std::shared_ptr<UIKit::UIViewController>& parent) override {
        Base::didMove(parent);
        // A null parent means that the controller was removed from its container.
        write(parent ? "didMoveToParent" : "didMoveToNil");
    }
    // Unlike the callbacks above, this one does not call the base.
    void motionEnded(UIKit::UIEventSubtype motion, UIKit::UIEvent* event) override {
        write(motion == UIKit::UIEventSubtype::motionShake ? "shake" : "motion");
        (void)event;
    }
    bool logsLayout = false;

private:
    // The log is used without a check, so it must not be null.
    void write(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::shared_ptr<Log> log_;
};

inline std::shared_ptr<Recording<>> recording(const std::string& name, const std::shared_ptr<Log>& log) {
    return UIKit::make<Recording<>>(name, log);
}

} // namespace UIKitTestFixtures
