#pragma once
// Asks the backend for a client-credentials token; neither stores nor caches it.
// The interface, so screens and tests can stand in a fake.

#include "VantraCore/NetworkServices/VTWSToken/VTWSTokenModel.h"
#include <string>

namespace VantraCore {

class VTWSTokenServiceProtocol {
public:
    virtual ~VTWSTokenServiceProtocol() = default;
    // Throws the request builder's or the network manager's error unchanged.
    virtual VTWSTokenModel fetchVTWSToken() = 0;
};

} // namespace VantraCore
