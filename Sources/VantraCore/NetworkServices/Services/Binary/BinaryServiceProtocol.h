#pragma once
// What the home dashboard may ask of the binary service: one FHIR Binary by id. Blocks its
// worker thread.

#include <memory>
#include <string>

namespace FHIR::R4 {
class Binary;
}

namespace VantraCore {

class BinaryServiceProtocol {
public:
    virtual ~BinaryServiceProtocol() = default;

    // The resource as the server answered it (its content still base64); throws what building,
    // sending or decoding threw.
    virtual std::shared_ptr<FHIR::R4::Binary> fetchBinaryData(const std::string& binaryID) = 0;
};

} // namespace VantraCore
