#pragma once
// The gender options of the find-care filter: shown by their value, sent by their code.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

enum class VTGender { male, female };

template <> struct RawValues<VTGender> {
    static constexpr std::pair<VTGender, std::string_view> cases[] = {
        {VTGender::male, "Male"},
        {VTGender::female, "Female"},
    };
};

inline std::string value(VTGender gender) {
    return rawValue(gender);
}
inline std::string code(VTGender gender) {
    return gender == VTGender::male ? "M" : "F";
}

} // namespace VantraCore
