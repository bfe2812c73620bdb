// Feeds arbitrary bytes to the R4 Bundle decoder. Anything may be rejected with FHIR::Error; nothing
// may crash, and whatever decodes must re-encode to JSON that decodes to the same encoding again.
// The bytes read in place from a padded buffer must give the same answer as a copy of them.

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/R4/Bundle.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FHIR::JSONDecoder decoder;
    std::string_view json(reinterpret_cast<const char*>(data), size);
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
