#pragma once
// The query of the EHR's authorisation page, in the order the page expects.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

enum class VTEpicAuthComponent { responseType, redirectUrl, scope, clientId, aud };

template <> struct RawValues<VTEpicAuthComponent> {
    static constexpr std::pair<VTEpicAuthComponent, std::string_view> cases[] = {
        {VTEpicAuthComponent::responseType, "response_type"},
        {VTEpicAuthComponent::redirectUrl, "redirect_uri"},
        {VTEpicAuthComponent::scope, "scope"},
        {VTEpicAuthComponent::clientId, "client_id"},
        {VTEpicAuthComponent::aud, "aud"},
    };
};

// The query key.
inline std::string key(VTEpicAuthComponent component) {
    return rawValue(component);
}
// The value for the current environment, read afresh each time.
std::string value(VTEpicAuthComponent component);
// "response_type=code&redirect_uri=...&scope=...&client_id=...&aud=...". Values are not
// percent-encoded here: the caller encodes the whole address when it makes the URL.
std::string queryParams();

} // namespace VantraCore
