/*
 * Builds the texts that location screens and cards show from the stored attributes of one managed
 * object and its related address and opening hours. The methods are const and read the attributes
 * anew on each call, so nothing is cached here and calls may come in any order. A missing
 * attribute contributes an empty text, except for the card picture, which falls back to a default
 * image URL.
 */
#include "VantraCore/Models/Location/VTLocationModel.h"

#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/ModelText.h"
#include "VantraCore/Modules/Home/VTHomeConstants.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Localization/Localizable.h"

#include "Foundation/String.h"

namespace VantraCore {

using Foundation::String;
using ModelText::capitalizedOrEmpty;
using ModelText::joined;
using ModelText::uppercasedOrEmpty;

namespace {

// "08:30:00" as the device shows a time of day ("8:30 AM"); nothing when it is no such text.
std::optional<std::string> displayTime(const std::optional<std::string>& fhirTime) {
    // The text is parsed with one format and printed with another, so "17:30:00" comes out as
    // "5:30 PM".
    if (!fhirTime)
        return std::nullopt;
    const auto date = dateFrom(*fhirTime, rawValue(DateTimeFormats::format8));
    if (!date)
        return std::nullopt;
    return toDateTimeString(*date, rawValue(DateTimeFormats::format7));
}

} // namespace

std::string VTLocationModel::formattedAddress() const {
    const auto theAddress = address.get();
    if (!theAddress)
        return "";
    std::vector<std::string> lines;
    // value_or returns a vector of its own, which the loop keeps alive; a reference into the
    // temporary from get() would dangle.
    for (const auto& line : theAddress->line.get().value_or(std::vector<std::string>{}))
        lines.push_back(String::capitalized(line));
    // The state is uppercased as a whole because word capitalisation would turn "il" into "Il".
    return joined(lines, ", ") + "\n" + capitalizedOrEmpty(theAddress->city) + ", " +
           uppercasedOrEmpty(theAddress->state) + " " + capitalizedOrEmpty(theAddress->postalCode);
}

// The name as stored, whereas locationName() capitalises it word by word and so lowers the later
// letters of a word.
std::string VTLocationModel::title() const {
    return name.get().value_or("");
}

std::string VTLocationModel::subTitle() const {
    std::string result;
    const auto theAddress = address.get();
    if (!theAddress)
        return result;
    if (const auto city = theAddress->city.get())
        result += String::capitalized(*city);
    if (const auto state = theAddress->state.get())
        result += ", " + String::uppercased(*state);
    return result;
}

std::string VTLocationModel::locationName() const {
    return capitalizedOrEmpty(name);
}

std::string VTLocationModel::locationImageURL() const {
    return imageURL.get().value_or("");
}

// The stored code is returned unchanged because isActive() compares it with "active"; capitalising
// it here would make that test fail.
std::string VTLocationModel::locationStatus() const {
    return status.get().value_or("");
}

std::string VTLocationModel::locationHoursOfOperation() const {
    const auto entries = hoursOfOperation.get();
    if (entries.empty())
        return "";
    // Only the first entry is shown, and it needs both times: an absent or unparsable opening or
    // closing time empties the whole text, label included.
    const auto& hours = entries.front();
    const auto opening = displayTime(hours->openingTime);
    const auto closing = displayTime(hours->closingTime);
    if (!opening || !closing)
        return "";
    std::vector<std::string> days;
    for (const auto& day : hours->daysOfWeek.get().value_or(std::vector<std::string>{}))
        days.push_back(String::capitalized(day));
    return localized(std::string("ATTENDING_HOURS")) + *opening + " - " + *closing + " - " +
           joined(days, ", ");
}

std::string VTLocationModel::cardImageURLString() const {
    const auto url = imageURL.get();
    // A URL that is present but empty also selects the default picture; locationImageURL() returns
    // the empty text in that case.
    return url && !url->empty() ? *url : defaultImageURL(VTHomeConstants::defaultClinicImageURL);
}

} // namespace VantraCore
