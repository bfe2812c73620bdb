#pragma once
// A geocoding provider for tests: answers every lookup with the placemarks or the error it was
// given, and records the locations it was asked about. Any thread.

#include "CoreLocation/GeocodingProvider.h"

#include "Foundation/Concurrency/Mutex.h"

#include <optional>

namespace CoreLocation {

class ScriptedGeocodingProvider : public GeocodingProvider {
public:
    void answer(std::vector<CLPlacemark> placemarks);
    void fail(CLError error);
    std::vector<CLLocation> requests() const;

    std::vector<CLPlacemark> reverseGeocode(const CLLocation& location) override;

private:
    mutable Foundation::Mutex mutex_;
    std::vector<CLPlacemark> placemarks_ VT_GUARDED_BY(mutex_);
    std::optional<CLError> error_ VT_GUARDED_BY(mutex_);
    std::vector<CLLocation> requests_ VT_GUARDED_BY(mutex_);
};

} // namespace CoreLocation
