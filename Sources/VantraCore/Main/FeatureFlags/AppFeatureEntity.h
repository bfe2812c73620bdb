#pragma once
// The stored on/off switches of the optional features, kept together as one JSON record
// ("isPaymentEnabled", "isLabTestEnabled", "isMedicationEnabled"; all three required).

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"

namespace VantraCore {

struct AppFeatureEntity {
    bool isPaymentEnabled = true;
    bool isLabTestEnabled = true;
    bool isMedicationEnabled = true;

    AppFeatureEntity(bool isPaymentEnabled, bool isLabTestEnabled, bool isMedicationEnabled)
        : isPaymentEnabled(isPaymentEnabled), isLabTestEnabled(isLabTestEnabled),
          isMedicationEnabled(isMedicationEnabled) {}
    explicit AppFeatureEntity(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;

    bool operator==(const AppFeatureEntity&) const = default;
};

} // namespace VantraCore
