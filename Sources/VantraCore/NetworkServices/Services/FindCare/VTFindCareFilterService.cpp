/*
 * Loads each filter list from its own bundled JSON file, after checking that the caller is off the
 * main thread.
 */
#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterService.h"

#include "VantraCore/Models/CodedList/VTJSONList.h"

#include "Foundation/Thread.h"

namespace VantraCore {

std::vector<VTLanguageModel> VTFindCareFilterService::fetchLanguageList() {
    // Checked before the load because the read blocks the calling thread.
    Foundation::dispatchPreconditionNotOnMain();
    return loadJSONList<VTLanguageModel>(VTJSONListFile::languages);
}

std::vector<VTLocationTypeModel> VTFindCareFilterService::fetchLocationTypeList() {
    Foundation::dispatchPreconditionNotOnMain();
    return loadJSONList<VTLocationTypeModel>(VTJSONListFile::locationTypes);
}

} // namespace VantraCore
