#pragma once
// The place search's visible texts: the search field's placeholder, the results header, the
// current-location row, the cancel button and the texts of its alerts.

#include "UIKit/CGFloat.h"
#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTLocationSearchConstant {
    locationSearchPlaceHolderText,
    locations,
    currentLocation,
    cancel,
    defaultErrorMessage,
    accessDenied,
    permissionAccessRequest,
    goToSettings,
};

template <> struct RawValues<VTLocationSearchConstant> {
    static constexpr std::pair<VTLocationSearchConstant, std::string_view> cases[] = {
        {VTLocationSearchConstant::locationSearchPlaceHolderText, "LOCATION_SEARCH_PLACEHOLDER"},
        {VTLocationSearchConstant::locations, "LOCATIONS"},
        {VTLocationSearchConstant::currentLocation, "CURRENT_LOCATION"},
        {VTLocationSearchConstant::cancel, "CANCEL"},
        {VTLocationSearchConstant::defaultErrorMessage, "DEFAULT_ERROR"},
        {VTLocationSearchConstant::accessDenied, "ACCESS_DENIED"},
        {VTLocationSearchConstant::permissionAccessRequest, "PERMISSION_ACCESS_REQUEST"},
        {VTLocationSearchConstant::goToSettings, "GO_TO_SETTINGS"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTLocationSearchConstant> = true;

// The height of the results' section header while there are results.
struct VTLocationSearchConstrainConstant {
    static constexpr UIKit::CGFloat locationCellHeight = 60;
};

} // namespace VantraCore
