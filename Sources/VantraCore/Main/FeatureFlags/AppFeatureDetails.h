#pragma once
// Stores and fetches the feature-flag record in the standard user defaults ("appFeatureEntity").

#include "VantraCore/Main/FeatureFlags/AppFeatureEntity.h"

#include <optional>

namespace VantraCore {

class AppFeatureDetails {
public:
    // Replaces any earlier record.
    static void save(const AppFeatureEntity& appFeatureEntity);
    // Nothing when no record is stored or the stored one does not decode.
    static std::optional<AppFeatureEntity> fetch();
};

} // namespace VantraCore
