#pragma once
// Decodes JSON text into typed values (see Decoder for the rules a type follows). Invalid JSON
// or invalid UTF-8 is a dataCorrupted DecodingError; so is any other failure, with its path.

#include "Foundation/Data.h"
#include "Foundation/DateDecodingStrategy.h"
#include "Foundation/Decoder.h"
#include "Foundation/JSONValue.h"

#include <string_view>

namespace Foundation {

class JSONDecoder {
public:
    const DateDecodingStrategy& dateDecodingStrategy() const { return dateDecodingStrategy_; }
    void setDateDecodingStrategy(DateDecodingStrategy strategy) {
        dateDecodingStrategy_ = std::move(strategy);
    }

    template <class T> T decode(const JSONValue& value) const {
        return Decoder(value, &dateDecodingStrategy_).decode<T>();
    }
    template <class T> T decode(std::string_view json) const { return decode<T>(JSONValue::parse(json)); }
    template <class T> T decode(const char* json) const { return decode<T>(std::string_view(json)); }
    template <class T> T decode(const Data& data) const {
        return decode<T>(std::string_view(reinterpret_cast<const char*>(data.data()), data.count()));
    }

private:
    DateDecodingStrategy dateDecodingStrategy_;
};

} // namespace Foundation
