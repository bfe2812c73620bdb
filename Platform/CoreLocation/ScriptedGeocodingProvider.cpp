/*
 * Plays back one stored outcome for every lookup until the script changes it, with a mutex
 * guarding the script and the request log.
 */
#include "CoreLocation/ScriptedGeocodingProvider.h"

namespace CoreLocation {

void ScriptedGeocodingProvider::answer(std::vector<CLPlacemark> placemarks) {
    Foundation::MutexLock lock(mutex_);
    placemarks_ = std::move(placemarks);
    // An error left here would win, as lookups check it before the placemarks.
    error_.reset();
}

void ScriptedGeocodingProvider::fail(CLError error) {
    Foundation::MutexLock lock(mutex_);
    error_ = std::move(error);
}

std::vector<CLLocation> ScriptedGeocodingProvider::requests() const {
    Foundation::MutexLock lock(mutex_);
    return requests_;
}

std::vector<CLPlacemark> ScriptedGeocodingProvider::reverseGeocode(const CLLocation& location) {
    Foundation::MutexLock lock(mutex_);
    // Recorded before the throw, so failed lookups are listed too.
    requests_.push_back(location);
    if (error_)
        throw *error_;
    return placemarks_;
}

} // namespace CoreLocation
