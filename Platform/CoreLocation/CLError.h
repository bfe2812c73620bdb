#pragma once
// The location and geocoding errors, with the platform's codes in the domain "kCLErrorDomain".

#include <stdexcept>
#include <string>

namespace CoreLocation {

class CLError : public std::runtime_error {
public:
    static constexpr const char* kCLErrorDomain = "kCLErrorDomain";

    enum class Code {
        locationUnknown = 0, // no fix right now; updates go on
        denied = 1,          // the app may not use the location
        network = 2,         // the geocoding service could not be reached or gave no usable answer
        headingFailure = 3,
        regionMonitoringDenied = 4,
        regionMonitoringFailure = 5,
        regionMonitoringSetupDelayed = 6,
        regionMonitoringResponseDelayed = 7,
        geocodeFoundNoResult = 8,
        geocodeFoundPartialResult = 9,
        geocodeCanceled = 10,
    };

    // Without a description, the platform's generic text naming the domain and code.
    explicit CLError(Code code, const std::string& description = {});

    Code code() const { return code_; }
    int errorCode() const { return static_cast<int>(code_); }
    std::string localizedDescription() const { return what(); }

private:
    Code code_;
};

} // namespace CoreLocation
