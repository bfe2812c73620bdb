/*
 * Ties the notes texts to their localisation keys and marks the enum as usable with localized().
 * The editor screen takes its bar button title and the wording of its character counter from here.
 */
#pragma once
// Text keys of the notes editor.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTCommentsConstant { appointmentNote, yourNote, done, addNote, charactersRemaining };

template <> struct RawValues<VTCommentsConstant> {
    static constexpr std::pair<VTCommentsConstant, std::string_view> cases[] = {
        {VTCommentsConstant::appointmentNote, "APPOINTMENT_NOTE"},
        {VTCommentsConstant::yourNote, "YOUR_NOTES"},
        {VTCommentsConstant::done, "DONE"},
        {VTCommentsConstant::addNote, "ADD_NOTE"},
        {VTCommentsConstant::charactersRemaining, "CHARACTERS_REMAINING"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTCommentsConstant> = true;

} // namespace VantraCore
