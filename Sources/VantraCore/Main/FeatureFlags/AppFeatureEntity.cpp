/*
 * Reads and writes the three switches under matching keys; renaming a key on one side only would
 * break the round trip.
 */
#include "VantraCore/Main/FeatureFlags/AppFeatureEntity.h"

namespace VantraCore {

// Each field is set from its key, so the in-class defaults play no part.
AppFeatureEntity::AppFeatureEntity(const Foundation::Decoder& decoder)
    : isPaymentEnabled(decoder.decode<bool>("isPaymentEnabled")),
      isLabTestEnabled(decoder.decode<bool>("isLabTestEnabled")),
      isMedicationEnabled(decoder.decode<bool>("isMedicationEnabled")) {}

void AppFeatureEntity::encode(Foundation::Encoder& encoder) const {
    encoder.encode("isPaymentEnabled", isPaymentEnabled);
    encoder.encode("isLabTestEnabled", isLabTestEnabled);
    encoder.encode("isMedicationEnabled", isMedicationEnabled);
}

} // namespace VantraCore
