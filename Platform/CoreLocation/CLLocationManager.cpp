/*
 * Passes requests to the shared device and turns the device's reports into main-queue calls on the
 * delegate. The manager owns the device while the device keeps only weak references back, so there
 * is no ownership cycle. Queued fixes and errors carry the run number from when they were posted
 * and are checked against the manager's state at delivery.
 */
#include "CoreLocation/CLLocationManager.h"

#include "CoreLocation/LocationDevice.h"
#include "Foundation/DispatchQueue.h"

namespace CoreLocation {

std::shared_ptr<CLLocationManager> CLLocationManager::make() {
    return make(LocationDevice::current());
}

std::shared_ptr<CLLocationManager> CLLocationManager::make(std::shared_ptr<LocationDevice> device) {
    std::shared_ptr<CLLocationManager> manager(new CLLocationManager(std::move(device)));
    // Attaching and posting need the finished shared_ptr: inside the constructor weak_from_this()
    // would still be empty.
    manager->device_->attach(manager);
    manager->postAuthorizationChange();
    return manager;
}

std::shared_ptr<CLLocationManagerDelegate> CLLocationManager::delegate() const {
    Foundation::MutexLock lock(mutex_);
    return delegate_.lock();
}

void CLLocationManager::setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) {
    Foundation::MutexLock lock(mutex_);
    delegate_ = std::move(delegate);
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() const {
    return device_->authorizationStatus();
}

void CLLocationManager::requestWhenInUseAuthorization() {
    device_->requestWhenInUseAuthorization();
}

void CLLocationManager::startUpdatingLocation() {
    if (updating_.exchange(true))
        return;
    // Must come before startUpdates(), which posts reports stamped with the current run.
    ++run_;
    device_->startUpdates(*this);
}

void CLLocationManager::stopUpdatingLocation() {
    if (updating_.exchange(false))
        ++run_;
}

void CLLocationManager::postAuthorizationChange() {
    Foundation::DispatchQueue::main().async([weak = weak_from_this()] {
        auto manager = weak.lock();
        if (auto delegate = manager ? manager->delegate() : nullptr)
            delegate->locationManagerDidChangeAuthorization(*manager);
    });
}

void CLLocationManager::postLocations(std::vector<CLLocation> locations) {
    Foundation::DispatchQueue::main().async([weak = weak_from_this(), run = run_.load(), locations] {
        auto manager = weak.lock();
        // Start, stop, start gives runs 1, 2, 3: a fix stamped 1 is dropped although updating_ is
        // true again. One posted before authorisation was withdrawn is dropped too.
        if (!manager || !manager->updating_ || manager->run_ != run ||
            !isAuthorized(manager->authorizationStatus()))
            return;
        if (auto delegate = manager->delegate())
            delegate->didUpdateLocations(*manager, locations);
    });
}

void CLLocationManager::postError(CLError error) {
    Foundation::DispatchQueue::main().async([weak = weak_from_this(), run = run_.load(), error] {
        auto manager = weak.lock();
        // Authorisation is not tested here, or the denied failure could not arrive.
        if (!manager || !manager->updating_ || manager->run_ != run)
            return;
        if (auto delegate = manager->delegate())
            delegate->didFailWithError(*manager, error);
    });
}

} // namespace CoreLocation
