#pragma once
// The header names the request builders and the request interceptor set.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTHTTPHeaderFields { authorization, contentType, acceptType };

template <> struct RawValues<VTHTTPHeaderFields> {
    static constexpr std::pair<VTHTTPHeaderFields, std::string_view> cases[] = {
        {VTHTTPHeaderFields::authorization, "Authorization"},
        {VTHTTPHeaderFields::contentType, "Content-Type"},
        {VTHTTPHeaderFields::acceptType, "Accept"},
    };
};

} // namespace VantraCore
