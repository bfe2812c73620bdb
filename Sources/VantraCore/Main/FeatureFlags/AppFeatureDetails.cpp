/*
 * Passes the flag record to and from the standard user defaults through the storage helpers,
 * keeping no copy of its own.
 */
#include "VantraCore/Main/FeatureFlags/AppFeatureDetails.h"

#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

namespace VantraCore {

void AppFeatureDetails::save(const AppFeatureEntity& appFeatureEntity) {
    setAppFeatureEntity(Foundation::UserDefaults::standard(), appFeatureEntity);
}

std::optional<AppFeatureEntity> AppFeatureDetails::fetch() {
    return appFeatureEntity(Foundation::UserDefaults::standard());
}

} // namespace VantraCore
