#pragma once
// Encodes typed values as JSON text (see Encoder for the rules a type follows). Defaults as
// the platform's: compact, members in encoding order, "/" written as "\/".

#include "Foundation/Data.h"
#include "Foundation/DateEncodingStrategy.h"
#include "Foundation/Encoder.h"
#include "Foundation/JSONValue.h"

#include <string>

namespace Foundation {

class JSONEncoder {
public:
    struct OutputFormatting {
        static constexpr unsigned prettyPrinted = 1;
        static constexpr unsigned sortedKeys = 2;
        static constexpr unsigned withoutEscapingSlashes = 4;
    };

    unsigned outputFormatting() const { return outputFormatting_; }
    void setOutputFormatting(unsigned options) { outputFormatting_ = options; }
    const DateEncodingStrategy& dateEncodingStrategy() const { return dateEncodingStrategy_; }
    void setDateEncodingStrategy(DateEncodingStrategy strategy) {
        dateEncodingStrategy_ = std::move(strategy);
    }

    // Throws EncodingError.
    template <class T> JSONValue encodeToValue(const T& value) const {
        JSONValue result;
        Encoder(result, &dateEncodingStrategy_).encode(value);
        return result;
    }
    template <class T> std::string encodeToString(const T& value) const {
        return write(encodeToValue(value));
    }
    template <class T> Data encode(const T& value) const { return Data(encodeToString(value)); }

    std::string write(const JSONValue& value) const;

private:
    unsigned outputFormatting_ = 0;
    DateEncodingStrategy dateEncodingStrategy_;
};

} // namespace Foundation
