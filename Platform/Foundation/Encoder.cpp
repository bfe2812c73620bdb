/*
 * Holds the non-template writes: doubles must be finite, dates go through a strategy, and failures
 * carry the current coding path.
 */
#include "Foundation/Encoder.h"

#include "Foundation/DateEncodingStrategy.h"

#include <cmath>

namespace Foundation {

void Encoder::encodeDouble(double value) {
    if (!std::isfinite(value)) {
        throwInvalidValue(std::string("Unable to encode Double.") + (std::isnan(value) ? "nan" : "infinity") +
                          " directly in JSON.");
    }
    target_ = JSONValue(value);
}

void Encoder::encodeDate(const Date& value) {
    // The fallback is built once and shared; either strategy receives this encoder, with its
    // target and path.
    static const DateEncodingStrategy defaultStrategy;
    (dateStrategy_ ? *dateStrategy_ : defaultStrategy).encode(value, *this);
}

void Encoder::throwInvalidValue(const std::string& description) const {
    throw EncodingError(codingPath(), description);
}

} // namespace Foundation
