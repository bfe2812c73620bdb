#pragma once
// The Info.plist keys the app reads. The entries come from the main bundle's Info.plist and,
// for keys it lacks, from the resource bundle's, which carries the app's shipped values.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

enum class VTPlistInfo { environment, releaseVersionNumber, buildVersionNumber };

template <> struct RawValues<VTPlistInfo> {
    static constexpr std::pair<VTPlistInfo, std::string_view> cases[] = {
        {VTPlistInfo::environment, "environment"},
        {VTPlistInfo::releaseVersionNumber, "CFBundleShortVersionString"},
        {VTPlistInfo::buildVersionNumber, "CFBundleVersion"},
    };
};

// The entry's text. A missing or non-text entry is a packaging fault: the program stops with
// "value not found for key <key>".
std::string value(VTPlistInfo key);

} // namespace VantraCore
