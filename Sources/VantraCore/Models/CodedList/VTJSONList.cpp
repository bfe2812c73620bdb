/*
 * Reads a list file as unchanged bytes into one string, which loadJSONList then decodes.
 */
#include "VantraCore/Models/CodedList/VTJSONList.h"

#include "Foundation/Error.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace VantraCore {

std::string readJSONListFile(const std::string& path) {
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // Opening a directory can succeed on some systems, hence the second test. With the error code
    // a failed check counts as unreadable instead of throwing a filesystem error.
    if (!file || !std::filesystem::is_regular_file(path, error))
        throw Foundation::Error("The file " + path + " couldn't be read.");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        throw Foundation::Error("The file " + path + " couldn't be read.");
    return text;
}

} // namespace VantraCore
