#include "FHIR/Time.h"

#include "FHIR/JSON/TextScanner.h"

namespace FHIR {

std::optional<Time> Time::parse(std::string_view text) {
    JSON::TextScanner scanner(text);
    auto parts = scanner.timePart();
    if (!parts || !scanner.atEnd())
        return std::nullopt;
    Time time;
    time.text_ = std::string(text);
    time.hour_ = parts->hour;
    time.minute_ = parts->minute;
    time.second_ = parts->second;
    return time;
}

} // namespace FHIR
