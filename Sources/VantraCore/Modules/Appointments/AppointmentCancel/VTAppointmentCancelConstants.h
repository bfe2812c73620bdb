/*
 * Ties the cancellation form's enum cases to the raw strings used to look up its texts, VoiceOver
 * texts and images. Each enum has a RawValues table and a trait that opts it in to one kind of
 * lookup, so the form and its coordinator name a case and never spell out a key.
 */
#pragma once
// Localisation keys, VoiceOver keys and image names of the cancellation screen.

#include "VantraCore/Utilities/Localization/ImageLoader.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

// vcTitle is the heading above the list. cancelAppointment labels the button and, capitalised,
// also titles the navigation bar, so a change to that text shows in both places.
// cancellationComments and addComments are handed to the notes editor.
enum class VTAppointmentCancelConstants {
    vcTitle,
    reason,
    comments,
    cancelAppointment,
    reschedule,
    cancellationComments,
    addComments
};

// Each pair names its case, so a new case needs a pair here as well as its place in the enum.
template <> struct RawValues<VTAppointmentCancelConstants> {
    static constexpr std::pair<VTAppointmentCancelConstants, std::string_view> cases[] = {
        {VTAppointmentCancelConstants::vcTitle, "VC_TITLE"},
        {VTAppointmentCancelConstants::reason, "REASON"},
        {VTAppointmentCancelConstants::comments, "COMMENTS"},
        {VTAppointmentCancelConstants::cancelAppointment, "CANCEL_APPOINTMENT"},
        {VTAppointmentCancelConstants::reschedule, "RESCHEDULE"},
        {VTAppointmentCancelConstants::cancellationComments, "CANCELLATION_COMMENTS"},
        {VTAppointmentCancelConstants::addComments, "ADD_COMMENTS"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentCancelConstants> = true;

// Kept apart from the visible texts because these go through the accessibility lookup.
enum class VTAppointmentCancelAccessibility { cancelAppointmentAH, rescheduleAH, sectionAL, sectionAH };

template <> struct RawValues<VTAppointmentCancelAccessibility> {
    static constexpr std::pair<VTAppointmentCancelAccessibility, std::string_view> cases[] = {
        {VTAppointmentCancelAccessibility::cancelAppointmentAH, "CANCEL_APPOINTMENT_BUTTON_AH"},
        {VTAppointmentCancelAccessibility::rescheduleAH, "RESCHEDULE_BUTTON_AH"},
        {VTAppointmentCancelAccessibility::sectionAL, "CANCEL_APPOINTMENT_SECTION_AL"},
        {VTAppointmentCancelAccessibility::sectionAH, "CANCEL_APPOINTMENT_SECTION_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentCancelAccessibility> = true;

enum class VTAppointmentCancelImageAssets { lightDownArrow, lightUpArrow, rightArrow };

template <> struct RawValues<VTAppointmentCancelImageAssets> {
    static constexpr std::pair<VTAppointmentCancelImageAssets, std::string_view> cases[] = {
        {VTAppointmentCancelImageAssets::lightDownArrow, "lightDownArrow"},
        {VTAppointmentCancelImageAssets::lightUpArrow, "lightUpArrow"},
        {VTAppointmentCancelImageAssets::rightArrow, "rightArrow"},
    };
};
// With this trait a case can be used as an image name.
template <> inline constexpr bool conformsToImageLoader<VTAppointmentCancelImageAssets> = true;

} // namespace VantraCore
