#pragma once
// The names of the practitioner extensions the app reads: the last path component of each
// extension's url.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class PractitionerValues {
    aboutURL,
    practiceStartURL,
    practitionerEducationURL,
    practitionerResidencyURL
};

template <> struct RawValues<PractitionerValues> {
    static constexpr std::pair<PractitionerValues, std::string_view> cases[] = {
        {PractitionerValues::aboutURL, "practitioner-about"},
        {PractitionerValues::practiceStartURL, "practitioner-practice-start"},
        {PractitionerValues::practitionerEducationURL, "practitioner-education"},
        {PractitionerValues::practitionerResidencyURL, "practitioner-residency"},
    };
};

} // namespace VantraCore
