/*
 * Names the profile screen's texts as enum cases, so that the view controller and the view model
 * ask localized() for a case and not for a raw string.
 */
#pragma once
// Text keys of the profile screen: its title, the row titles and the log-out button.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class ProfileConstants {
    profile,
    name,
    phone,
    email,
    gender,
    dateOfBirth,
    maritalStatus,
    communicationLanguage,
    address,
    logout
};

// Holds one entry for each case. The key isn't derived from the case's name, so a new case needs
// its own line here as well as in the enum.
template <> struct RawValues<ProfileConstants> {
    static constexpr std::pair<ProfileConstants, std::string_view> cases[] = {
        {ProfileConstants::profile, "PROFILE"},
        {ProfileConstants::name, "NAME"},
        {ProfileConstants::phone, "PHONE"},
        {ProfileConstants::email, "EMAIL"},
        {ProfileConstants::gender, "GENDER"},
        {ProfileConstants::dateOfBirth, "DATE_OF_BIRTH"},
        {ProfileConstants::maritalStatus, "MARITAL_STATUS"},
        {ProfileConstants::communicationLanguage, "COMMUNICATION_LANGUAGE"},
        {ProfileConstants::address, "ADDRESS"},
        {ProfileConstants::logout, "LOGOUT"},
    };
};
template <> inline constexpr bool conformsToLocalizable<ProfileConstants> = true;

} // namespace VantraCore
