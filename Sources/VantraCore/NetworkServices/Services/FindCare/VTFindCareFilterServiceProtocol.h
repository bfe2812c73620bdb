#pragma once
// The choices the find-care filter offers: spoken languages and care-location types, as the
// resource bundle lists them. Blocking; call from a worker thread.

#include "VantraCore/Models/CodedList/VTLanguageModel.h"
#include "VantraCore/Models/CodedList/VTLocationTypeModel.h"

#include <vector>

namespace VantraCore {

class VTFindCareFilterServiceProtocol {
public:
    virtual ~VTFindCareFilterServiceProtocol() = default;

    // In file order, duplicates included; empty when the list file is missing. A file that
    // cannot be read or decoded throws its error, and no part of the list is returned.
    virtual std::vector<VTLanguageModel> fetchLanguageList() = 0;
    virtual std::vector<VTLocationTypeModel> fetchLocationTypeList() = 0;
};

} // namespace VantraCore
