#pragma once
// A section of the practitioner screen: its title (the header row's text), its rows and its kind.

#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionItem.h"

#include <string>
#include <vector>

namespace VantraCore {

struct VTPractitionerDetailSection {
    std::string title;
    std::vector<VTPractitionerDetailSectionItem> items;
    VTPractitionerDetailSectionType sectionType = VTPractitionerDetailSectionType::about;

    bool operator==(const VTPractitionerDetailSection&) const = default;
    std::size_t hash() const;
};

} // namespace VantraCore

template <> struct std::hash<VantraCore::VTPractitionerDetailSection> {
    std::size_t operator()(const VantraCore::VTPractitionerDetailSection& section) const {
        return section.hash();
    }
};
