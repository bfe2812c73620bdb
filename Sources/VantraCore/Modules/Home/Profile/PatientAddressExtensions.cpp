/*
 * Joins the parts of a patient's first address into one line of text, from the street lines to the
 * postal code.
 */
#include "VantraCore/Modules/Home/Profile/PatientAddressExtensions.h"

#include <vector>

namespace VantraCore {

std::string checkfullAddress(bool isEmptyText, const std::string& addressType) {
    return isEmptyText ? addressType : ", " + addressType;
}

std::string addressToDisplay(const FHIR::STU3::Patient& patient) {
    if (patient.address.empty())
        return "-";
    const auto& address = patient.address.front();
    std::vector<std::string> lines;
    for (const auto& line : address.line)
        if (line.value)
            lines.push_back(*line.value);
    std::string text;
    // The first line is recognised by its place in memory, not its text, so a repeated line still
    // gets its separator.
    for (const auto& line : lines)
        text += (&line == &lines.front() ? "" : ", ") + line;
    for (const auto* part :
         {&address.city, &address.district, &address.state, &address.country, &address.postalCode})
        if (part->value)
            text += checkfullAddress(text.empty(), *part->value);
    const auto first = text.find_first_not_of(" \t");
    // Blank text gives an empty string; the dash is kept for a patient without addresses.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace VantraCore
