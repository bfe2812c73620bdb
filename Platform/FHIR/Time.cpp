/*
 * Turns text into a time of day by running the JSON scanner's time rule over it, and accepts the
 * result only when the scan has used up the whole text.
 */
#include "FHIR/Time.h"

#include "FHIR/JSON/TextScanner.h"

namespace FHIR {

std::optional<Time> Time::parse(std::string_view text) {
    std::optional<Time> result(std::in_place);
    if (!parse(text, *result))
        result.reset();
    return result;
}

bool Time::parse(std::string_view text, Time& time) {
    JSON::TextScanner scanner(text);
    auto parts = scanner.timePart();
    if (!parts || !scanner.atEnd())
        return false;
    time.text_.assign(text);
    time.hour_ = parts->hour;
    time.minute_ = parts->minute;
    time.second_ = parts->second;
    return true;
}

} // namespace FHIR
