/*
 * Keeps the authorisation status, position and geocoding provider that location managers and
 * geocoders share, and decides what a manager hears when its updates start. A change of status is
 * stored first, then announced to every live manager, and those already updating get a report if
 * access is now granted. Managers are called only after mutex_ is released, because serving them
 * takes it again.
 */
#include "CoreLocation/LocationDevice.h"

#include "CoreLocation/CLLocationManager.h"
#include "CoreLocation/HTTPGeocodingProvider.h"
#include "Foundation/DispatchQueue.h"

#include <algorithm>

namespace CoreLocation {

namespace {

struct Current {
    Foundation::Mutex mutex;
    std::shared_ptr<LocationDevice> device VT_GUARDED_BY(mutex);
};

Current& currentDevice() {
    static Current shared;
    return shared;
}

} // namespace

LocationDevice::LocationDevice(LocationSettings settings) : settings_(std::move(settings)) {
    // Without a geocoder URL the provider stays null, and CLGeocoder then answers with a network
    // error.
    if (settings_.geocoderURL)
        geocodingProvider_ = std::make_shared<HTTPGeocodingProvider>(*settings_.geocoderURL);
}

std::shared_ptr<LocationDevice> LocationDevice::make(LocationSettings settings) {
    return std::shared_ptr<LocationDevice>(new LocationDevice(std::move(settings)));
}

std::shared_ptr<LocationDevice> LocationDevice::current() {
    auto& shared = currentDevice();
    Foundation::MutexLock lock(shared.mutex);
    // Built on first use; after setCurrent(nullptr) the next call reads the environment again.
    if (!shared.device)
        shared.device = make(LocationSettings::fromEnvironment());
    return shared.device;
}

void LocationDevice::setCurrent(std::shared_ptr<LocationDevice> device) {
    auto& shared = currentDevice();
    Foundation::MutexLock lock(shared.mutex);
    // Managers and geocoders made earlier keep the device or provider they were given.
    shared.device = std::move(device);
}

CLAuthorizationStatus LocationDevice::authorizationStatus() const {
    Foundation::MutexLock lock(mutex_);
    return settings_.authorizationStatus;
}

void LocationDevice::setAuthorizationStatus(CLAuthorizationStatus status) {
    {
        Foundation::MutexLock lock(mutex_);
        // Cleared even when the status stays the same, so setting notDetermined again takes the
        // prompt down and a later request can show a new one.
        promptShowing_ = false;
        if (settings_.authorizationStatus == status)
            return;
        settings_.authorizationStatus = status;
    }
    for (const auto& manager : managers()) {
        manager->postAuthorizationChange();
        // A manager started while the status was not determined has been waiting; this sends it
        // the current position or a locationUnknown error.
        if (isAuthorized(status) && manager->isUpdatingLocation())
            startUpdates(*manager);
    }
}

std::optional<CLLocationCoordinate2D> LocationDevice::position() const {
    Foundation::MutexLock lock(mutex_);
    return settings_.position;
}

void LocationDevice::setPosition(std::optional<CLLocationCoordinate2D> position) {
    Foundation::MutexLock lock(mutex_);
    // Only stored, not announced: running managers are not told, and the next startUpdates() reads
    // it.
    settings_.position = position;
}

void LocationDevice::deliverLocations(const std::vector<CLLocation>& locations) {
    // Stopped managers are skipped now, and each remaining one tests again at delivery, so a stop
    // in between still wins.
    for (const auto& manager : managers())
        if (manager->isUpdatingLocation())
            manager->postLocations(locations);
}

void LocationDevice::deliverError(const CLError& error) {
    for (const auto& manager : managers())
        if (manager->isUpdatingLocation())
            manager->postError(error);
}

std::shared_ptr<GeocodingProvider> LocationDevice::geocodingProvider() const {
    Foundation::MutexLock lock(mutex_);
    return geocodingProvider_;
}

void LocationDevice::setGeocodingProvider(std::shared_ptr<GeocodingProvider> provider) {
    Foundation::MutexLock lock(mutex_);
    geocodingProvider_ = std::move(provider);
}

void LocationDevice::attach(const std::shared_ptr<CLLocationManager>& manager) {
    Foundation::MutexLock lock(mutex_);
    // Dropping dead entries here keeps the list from growing as managers come and go.
    std::erase_if(managers_, [](const auto& weak) { return weak.expired(); });
    managers_.push_back(manager);
}

void LocationDevice::requestWhenInUseAuthorization() {
    std::optional<CLAuthorizationStatus> answer;
    {
        Foundation::MutexLock lock(mutex_);
        if (settings_.authorizationStatus != CLAuthorizationStatus::notDetermined || promptShowing_)
            return;
        // Set under the same lock as the test, so two requests cannot both raise a prompt.
        promptShowing_ = true;
        answer = settings_.promptAnswer;
    }
    if (!answer)
        return; // the prompt stays up until the status is set from outside
    // The user answers on a later turn of the main queue, as a tap on the prompt would.
    Foundation::DispatchQueue::main().async([weak = weak_from_this(), status = *answer] {
        auto device = weak.lock();
        if (!device)
            return;
        {
            Foundation::MutexLock lock(device->mutex_);
            device->promptShowing_ = false;
            // A status set from outside while the answer was queued wins over it.
            if (device->settings_.authorizationStatus != CLAuthorizationStatus::notDetermined)
                return;
        }
        device->setAuthorizationStatus(status);
    });
}

void LocationDevice::startUpdates(CLLocationManager& manager) const {
    // Not determined posts nothing; setAuthorizationStatus() calls this again once access is
    // granted.
    auto status = authorizationStatus();
    if (status == CLAuthorizationStatus::denied || status == CLAuthorizationStatus::restricted)
        manager.postError(CLError(CLError::Code::denied));
    else if (!isAuthorized(status))
        return;
    else if (auto coordinate = position())
        manager.postLocations({CLLocation(coordinate->latitude, coordinate->longitude)});
    else
        manager.postError(CLError(CLError::Code::locationUnknown));
}

std::vector<std::shared_ptr<CLLocationManager>> LocationDevice::managers() const {
    Foundation::MutexLock lock(mutex_);
    // Strong references keep the managers alive while the caller loops over them without the lock.
    std::vector<std::shared_ptr<CLLocationManager>> alive;
    for (const auto& weak : managers_)
        if (auto manager = weak.lock())
            alive.push_back(std::move(manager));
    return alive;
}

} // namespace CoreLocation
