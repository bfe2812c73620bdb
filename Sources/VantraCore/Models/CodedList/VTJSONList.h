#pragma once
// The coded lists that ship in the resource bundle as JSON arrays, and the one way they are
// read: anew on every call, a missing file giving an empty list.

#include "Foundation/Bundle.h"
#include "Foundation/JSONDecoder.h"

#include <string>
#include <vector>

namespace VantraCore {

// Resource names of the list files (extension "json").
namespace VTJSONListFile {
inline constexpr const char* appointmentTypeList = "AppointmentTypeList";
inline constexpr const char* reasonsForCancel = "ReasonsForCancel";
inline constexpr const char* reasonsForVisit = "ReasonsForVisit";
inline constexpr const char* languages = "Languages";
inline constexpr const char* locationTypes = "LocationTypes";
} // namespace VTJSONListFile

// The whole file, read in one go; throws Foundation::Error naming the file when it cannot be read.
std::string readJSONListFile(const std::string& path);

// The elements of the list file `resourceName`, in file order; empty when the resource bundle
// has no such file. A file that cannot be read, or that is not an array of `Element`s, throws
// (the read error, or the Foundation::DecodingError naming the element that failed); no part of
// the list is returned then.
template <class Element> std::vector<Element> loadJSONList(const std::string& resourceName) {
    const auto path = Foundation::Bundle::module()->path(resourceName, "json");
    if (!path)
        return {};
    return Foundation::JSONDecoder().decode<std::vector<Element>>(readJSONListFile(path->string()));
}

} // namespace VantraCore
