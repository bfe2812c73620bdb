/*
 * Answers whether a feature is on by picking its switch from the stored flag record.
 */
#include "VantraCore/Main/FeatureFlags/AppFeature.h"

#include "VantraCore/Main/FeatureFlags/AppFeatureDetails.h"

namespace VantraCore {

bool isEnabled(AppFeature feature) {
    auto entity = AppFeatureDetails::fetch();
    if (!entity)
        return true;
    switch (feature) {
    case AppFeature::payment:
        return entity->isPaymentEnabled;
    case AppFeature::labTest:
        return entity->isLabTestEnabled;
    case AppFeature::medication:
        return entity->isMedicationEnabled;
    }
    // Reached only for a value outside the enumerators; each listed feature returns from its case.
    return true;
}

} // namespace VantraCore
