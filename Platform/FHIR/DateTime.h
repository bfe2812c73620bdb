#pragma once
// A FHIR dateTime or instant: the text as written plus, when it names a moment (a time with a zone),
// that moment. Partial values ("2024", "2024-05", "2024-05-01") stay partial and name no moment.

#include "FHIR/Date.h"
#include "FHIR/Text.h"
#include "Foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace FHIR {

class DateTime {
public:
    enum class Precision { year, month, day, time };

    // Nothing when `text` is not a date with an optional "Thh:mm[:ss[.fff]][zone]" time.
    static std::optional<DateTime> parse(std::string_view text);
    // The same into `into` (a decoder reads straight into the value it keeps); false, leaving
    // `into` unspecified, when `text` is not valid.
    static bool parse(std::string_view text, DateTime& into);

    const Text& text() const { return text_; }
    Precision precision() const { return precision_; }
    // The calendar date part, at its own precision.
    const FHIR::Date& date() const { return date_; }
    bool hasTimeZone() const { return hasZone_; }
    // The moment, when the text has a time and a zone; FHIR leaves a time without a zone undefined.
    std::optional<Foundation::Date> moment() const { return moment_; }

    bool operator==(const DateTime& other) const { return text_ == other.text_; }

private:
    Text text_;
    FHIR::Date date_;
    std::optional<Foundation::Date> moment_;
    Precision precision_ = Precision::year;
    bool hasZone_ = false;
};

// An instant is a dateTime that FHIR requires to be complete; servers that send less are tolerated
// and give no moment.
using Instant = DateTime;

} // namespace FHIR
