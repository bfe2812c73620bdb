#pragma once
// Reads numbers written the way a locale writes them ("1.5" in en_US, "1,5" in de_DE), with the
// platform's default number style: digits, one decimal separator, an optional exponent, no
// grouping. The whole text must be a number; "NaN" and infinities are not numbers here.

#include "Foundation/Locale.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {

class NumberFormatter {
public:
    NumberFormatter();
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    Locale locale() const;
    void setLocale(const Locale& locale);

    // number(from:)
    std::optional<double> number(const std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Foundation
