/*
 * Carries a location request from the permission check to one reported fix, and turns a coordinate
 * into place names. fetchCurrentLocation and a change of authorization both end in
 * checkLocationPermission, which asks for access, reports a refusal or starts updates. What the
 * location manager finds comes back through didUpdateLocations or didFailWithError and goes on to
 * the weakly held delegate. The mutex covers only the override pointer that shared() looks at
 * first, not the state of a manager.
 */
#include "VantraCore/Manager/VTLocationManager.h"

#include "Foundation/Concurrency/Mutex.h"
#include "VantraCore/Utilities/Extensions/CLLocationExtensions.h"

namespace VantraCore {

using CoreLocation::CLAuthorizationStatus;

namespace {

Foundation::Mutex overrideMutex;
std::shared_ptr<VTLocationManager> overridingManager VT_GUARDED_BY(overrideMutex);

} // namespace

VTLocationManager& VTLocationManager::shared() {
    {
        // The lock ends with this block, so the first make() runs without it. The reference
        // returned below does not keep an override alive and is good only while its ScopedOverride
        // exists.
        Foundation::MutexLock lock(overrideMutex);
        if (overridingManager)
            return *overridingManager;
    }
    // Never destroyed: its location manager reports to it until the process ends.
    static auto* const manager = new std::shared_ptr<VTLocationManager>(make());
    return **manager;
}

VTLocationManager::ScopedOverride::ScopedOverride() {
    auto manager = make();
    Foundation::MutexLock lock(overrideMutex);
    overridingManager = std::move(manager);
}

// Clears the override instead of putting back an earlier one, so two ScopedOverride objects must
// not overlap.
VTLocationManager::ScopedOverride::~ScopedOverride() {
    Foundation::MutexLock lock(overrideMutex);
    overridingManager.reset();
}

VTLocationManager::VTLocationManager() : locationManager_(CoreLocation::CLLocationManager::make()) {}

std::shared_ptr<VTLocationManager> VTLocationManager::make() {
    // The constructor is private, which rules out std::make_shared. The delegate is set only after
    // this pointer exists, because an object has no shared pointer to itself while its constructor
    // runs.
    std::shared_ptr<VTLocationManager> manager(new VTLocationManager());
    manager->locationManager_->setDelegate(manager);
    manager->locationManager_->setDesiredAccuracy(CoreLocation::kCLLocationAccuracyBest);
    return manager;
}

void VTLocationManager::fetchCurrentLocation() {
    // Updates may still run from an earlier attempt whose failure nobody was waiting for (the
    // check made when the manager was created); starting them again would then do nothing, so
    // this request begins an attempt of its own.
    if (isLocationAuthorized())
        locationManager_->stopUpdatingLocation();
    checkLocationPermission();
}

bool VTLocationManager::isLocationAuthorized() const {
    return CoreLocation::isAuthorized(locationManager_->authorizationStatus());
}

void VTLocationManager::checkLocationPermission() {
    switch (locationManager_->authorizationStatus()) {
    case CLAuthorizationStatus::notDetermined:
        // Nothing is reported yet. The user's answer arrives as an authorization change, which
        // runs this switch again and then starts updates or reports the refusal.
        locationManager_->requestWhenInUseAuthorization();
        break;
    case CLAuthorizationStatus::restricted:
    case CLAuthorizationStatus::denied:
        if (auto delegate = delegate_.lock())
            delegate->permissionDenied();
        break;
    case CLAuthorizationStatus::authorizedAlways:
    case CLAuthorizationStatus::authorizedWhenInUse:
        locationManager_->startUpdatingLocation();
        break;
    }
}

void VTLocationManager::reportNoLocation() {
    if (auto delegate = delegate_.lock())
        delegate->didUpdateLocation(std::nullopt, std::nullopt);
}

// Also runs when no request is waiting, for example after the user changes the setting, so a
// delegate can hear a refusal or get a fix it did not just ask for.
void VTLocationManager::locationManagerDidChangeAuthorization(CoreLocation::CLLocationManager&) {
    checkLocationPermission();
}

void VTLocationManager::didUpdateLocations(CoreLocation::CLLocationManager&,
                                           const std::vector<CoreLocation::CLLocation>& locations) {
    if (locations.empty())
        return reportNoLocation();
    // Stopped before the report: a delegate that calls fetchCurrentLocation from its callback
    // would otherwise have its new updates stopped here.
    locationManager_->stopUpdatingLocation();
    const auto coordinate = locations.front().coordinate();
    if (auto delegate = delegate_.lock())
        delegate->didUpdateLocation(coordinate.latitude, coordinate.longitude);
}

void VTLocationManager::didFailWithError(CoreLocation::CLLocationManager&, const CoreLocation::CLError&) {
    reportNoLocation();
}

void VTLocationManager::getPlaceMarkForCoordinates(double lat, double lng,
                                                   PlaceMarkCompletion completionhandler) {
    geocode(CoreLocation::CLLocation(lat, lng),
            [completionhandler = std::move(completionhandler)](
                const std::optional<std::vector<CoreLocation::CLPlacemark>>& placemarks,
                const std::optional<CoreLocation::CLError>& error) {
                if (error)
                    return completionhandler(*error);
                // An absent list and an empty one become the same error, so the caller gets either
                // a place mark or an error, and front() below has an element to read.
                if (!placemarks || placemarks->empty())
                    return completionhandler(
                        CoreLocation::CLError(CoreLocation::CLError::Code::geocodeFoundNoResult));
                const auto& first = placemarks->front();
                completionhandler(
                    VTLocationPlaceMarkModel(first.locality, first.administrativeArea, first.country));
            });
}

} // namespace VantraCore
