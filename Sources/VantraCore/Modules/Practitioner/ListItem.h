#pragma once
// An item of the practitioner screen's list: a section's header row, which carries the whole
// section and is the parent of its rows in the outline, or one row.

#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSection.h"

#include <variant>

namespace VantraCore {

class ListItem {
public:
    static ListItem header(VTPractitionerDetailSection section) { return ListItem(std::move(section)); }
    static ListItem item(VTPractitionerDetailSectionItem item) { return ListItem(std::move(item)); }

    // The payload of the case, or nullptr for the other case.
    const VTPractitionerDetailSection* headerSection() const {
        return std::get_if<VTPractitionerDetailSection>(&value_);
    }
    const VTPractitionerDetailSectionItem* sectionItem() const {
        return std::get_if<VTPractitionerDetailSectionItem>(&value_);
    }

    // Same case and equal payloads.
    bool operator==(const ListItem&) const = default;
    // The case number (header 0, item 1), then the payload.
    std::size_t hash() const;

private:
    explicit ListItem(VTPractitionerDetailSection section) : value_(std::move(section)) {}
    explicit ListItem(VTPractitionerDetailSectionItem item) : value_(std::move(item)) {}

    std::variant<VTPractitionerDetailSection, VTPractitionerDetailSectionItem> value_;
};

} // namespace VantraCore

template <> struct std::hash<VantraCore::ListItem> {
    std::size_t operator()(const VantraCore::ListItem& item) const { return item.hash(); }
};
