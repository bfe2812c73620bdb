#pragma once
// One section of the location step: the active locations (choosable, no title) or the inactive
// ones (shown muted under their own title), each in the order of the practitioner's list.

#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleDataSource.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace VantraCore {

class VTLocationModel;

class VTLocationCategory final : public VTTitleSubtitleDataSource {
public:
    using Locations = std::vector<std::shared_ptr<VTLocationModel>>;
    enum class Case { active, inactive };

    static VTLocationCategory active(Locations locations) { return {Case::active, std::move(locations)}; }
    static VTLocationCategory inactive(Locations locations) { return {Case::inactive, std::move(locations)}; }

    Case kind() const { return kind_; }
    const Locations& locations() const { return locations_; }
    std::size_t count() const { return locations_.size(); }

    // Nothing for the active section; the "INACTIVE_SECTION_TITLE" text for the other.
    std::optional<std::string> title() const override;
    std::optional<std::string> subtitle() const override { return std::nullopt; }

private:
    VTLocationCategory(Case kind, Locations locations) : kind_(kind), locations_(std::move(locations)) {}

    Case kind_;
    Locations locations_;
};

} // namespace VantraCore
