// Feeds arbitrary bytes to the R4 Bundle decoder. Anything may be rejected with FHIR::Error; nothing
// may crash, and whatever decodes must re-encode to JSON that decodes to the same encoding again.
// The bytes read in place from a padded buffer must give the same answer as a copy of them.
// The decoder's JSON reader must also take exactly the texts that simdjson takes as one JSON value,
// but for numbers simdjson cannot hold (kept here as their text) and nesting deeper than the
// decoder allows.

#include "FHIR/JSON/Reader.h"
#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/R4/Bundle.h"

#include <simdjson.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void compareWithSimdjson(std::string_view json) {
    std::string padded(json);
    padded.append(FHIR::JSON::padding, '\0');
    FHIR::JSON::Reader reader;
    reader.reset(padded.data(), json.size());
    bool accepted = false, tooDeep = false;
    try {
        reader.skipValue(64);
        accepted = reader.atEnd();
    } catch (const FHIR::JSON::Reader::SyntaxError& error) {
        tooDeep = error.kind == FHIR::Error::Kind::limitExceeded;
    }
    static simdjson::dom::parser parser;
    const auto error = parser.parse(json.data(), json.size()).error();
    const bool unrepresentableNumber =
        error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE;
    if (accepted && error && !unrepresentableNumber)
        std::abort();
    if (!accepted && !error && !tooDeep)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FHIR::JSONDecoder decoder;
    std::string_view json(reinterpret_cast<const char*>(data), size);
    compareWithSimdjson(json);
    std::shared_ptr<FHIR::R4::Bundle> bundle, inPlace;
    try {
        bundle = decoder.decode<FHIR::R4::Bundle>(json);
    } catch (const FHIR::Error&) {
    }
    try {
        inPlace = decoder.decode<FHIR::R4::Bundle>(FHIR::PaddedJSON(json));
    } catch (const FHIR::Error&) {
    }
    if (!bundle != !inPlace)
        std::abort();
    if (!bundle)
        return 0;
    std::string encoded = FHIR::JSONEncoder::encode(*bundle);
    if (FHIR::JSONEncoder::encode(*inPlace) != encoded)
        std::abort();
    try {
        auto again = decoder.decode<FHIR::R4::Bundle>(encoded);
        if (FHIR::JSONEncoder::encode(*again) != encoded)
            std::abort();
    } catch (const FHIR::Error&) {
        std::abort(); // our own output must always decode
    }
    return 0;
}
