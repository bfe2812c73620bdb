#pragma once
// The content types the request builders send and accept.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTContentType { json, urlEncoded, fhirJson };

template <> struct RawValues<VTContentType> {
    static constexpr std::pair<VTContentType, std::string_view> cases[] = {
        {VTContentType::json, "application/json"},
        {VTContentType::urlEncoded, "application/x-www-form-urlencoded; charset=utf-8"},
        {VTContentType::fhirJson, "application/fhir+json"},
    };
};

} // namespace VantraCore
