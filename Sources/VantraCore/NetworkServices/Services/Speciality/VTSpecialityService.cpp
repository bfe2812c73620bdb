/*
 * Loads the whole speciality list, then erases the entries whose display lacks the sought text,
 * which leaves the rest in file order.
 */
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityService.h"

#include "VantraCore/Models/CodedList/VTJSONList.h"

#include "Foundation/String.h"
#include "Foundation/Thread.h"

namespace VantraCore {

std::vector<VTSpecialityModel>
VTSpecialityService::fetchSpecialityList(const std::optional<std::string>& matchingWith) {
    // Checked before the load, which blocks its thread.
    Foundation::dispatchPreconditionNotOnMain();
    auto specialities = loadJSONList<VTSpecialityModel>(VTJSONListFile::reasonsForVisit);
    if (!matchingWith)
        return specialities;
    // No text at all returned the full list above; a text of length zero returns none.
    if (matchingWith->empty())
        return {};
    const std::string sought = Foundation::String::lowercased(*matchingWith);
    std::erase_if(specialities, [&](const VTSpecialityModel& speciality) {
        return !Foundation::String::contains(Foundation::String::lowercased(speciality.display), sought);
    });
    return specialities;
}

} // namespace VantraCore
