#pragma once
// Reads one Binary from the EHR's R4 API, decoded as the R4 resource the EHR serves there (the
// HAPI server serves no binaries: its request is the empty one, which fails when sent).

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Binary/BinaryServiceProtocol.h"

namespace VantraCore {

class BinaryService final : public BaseService, public BinaryServiceProtocol {
public:
    using BaseService::BaseService;

    std::shared_ptr<FHIR::R4::Binary> fetchBinaryData(const std::string& binaryID) override;
};

} // namespace VantraCore
