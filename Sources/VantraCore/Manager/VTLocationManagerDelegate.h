#pragma once
// What the location manager reports to the screen that asked for the current location, on the
// main thread.

#include <optional>

namespace VantraCore {

class VTLocationManagerDelegate {
public:
    virtual ~VTLocationManagerDelegate() = default;

    // Both values for a fix (degrees), both absent when no location could be had.
    virtual void didUpdateLocation(std::optional<double> lat, std::optional<double> lng) = 0;
    // The user refused location access, or the device restricts it.
    virtual void permissionDenied() = 0;
};

} // namespace VantraCore
