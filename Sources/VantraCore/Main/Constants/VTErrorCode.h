#pragma once
// The one HTTP status the app interprets itself.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTErrorCode { authError = 401 };

template <> struct RawValues<VTErrorCode> {
    static constexpr std::pair<VTErrorCode, int> cases[] = {{VTErrorCode::authError, 401}};
};

inline int value(VTErrorCode code) {
    return rawValue(code);
}

} // namespace VantraCore
