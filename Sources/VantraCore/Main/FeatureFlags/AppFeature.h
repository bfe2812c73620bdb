#pragma once
// The switchable features. A feature counts as enabled while no readable flag record is
// stored; every query reads the user defaults afresh.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class AppFeature { payment, labTest, medication };

template <> struct RawValues<AppFeature> {
    static constexpr std::pair<AppFeature, std::string_view> cases[] = {
        {AppFeature::payment, "payment"},
        {AppFeature::labTest, "labTest"},
        {AppFeature::medication, "medication"},
    };
};

bool isEnabled(AppFeature feature);

} // namespace VantraCore
