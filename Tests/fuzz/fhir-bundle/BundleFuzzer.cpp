// Feeds arbitrary bytes to the R4 Bundle decoder. Anything may be rejected with FHIR::Error; nothing
// may crash, and whatever decodes must re-encode to JSON that decodes to the same encoding again.

#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "FHIR/R4/Bundle.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FHIR::JSONDecoder decoder;
    std::string_view json(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<FHIR::R4::Bundle> bundle;
    try {
        bundle = decoder.decode<FHIR::R4::Bundle>(json);
    } catch (const FHIR::Error&) {
        return 0;
    }
    std::string encoded = FHIR::JSONEncoder::encode(*bundle);
    try {
        auto again = decoder.decode<FHIR::R4::Bundle>(encoded);
        if (FHIR::JSONEncoder::encode(*again) != encoded)
            std::abort();
    } catch (const FHIR::Error&) {
        std::abort(); // our own output must always decode
    }
    return 0;
}
