#pragma once
// One row of the practitioner screen: a title and its text, an optional second pair beside them
// (two-column about rows), a picture address (location rows) and how the row is drawn. Every
// item made gets a new random identity, so two items built from the same data are different
// rows of the list while a copy is the same row.

#include "Foundation/UUID.h"
#include "UIKit/NSTextAlignment.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionType.h"

#include <cstddef>
#include <optional>
#include <string>

namespace VantraCore {

struct VTPractitionerDetailSectionItem {
    VTPractitionerDetailSectionItem(
        std::string title, std::string description, std::optional<std::string> secondaryTitle,
        std::optional<std::string> secondaryDescription, std::optional<std::string> imageURL,
        std::optional<UIKit::NSTextAlignment> alignment, bool isDescriptionTapable = false,
        bool isAboutDescription = false,
        VTPractitionerDetailSectionType sectionType = VTPractitionerDetailSectionType::about);

    Foundation::UUID uuid() const { return uuid_; }

    std::string title;
    std::string description;
    std::optional<std::string> secondaryTitle;
    std::optional<std::string> secondaryDescription;
    std::optional<std::string> imageURL;
    // Absent: the cell's own (left).
    std::optional<UIKit::NSTextAlignment> alignment;
    // Shown in the primary colour; a look only, the row does nothing on a tap.
    bool isDescriptionTapable = false;
    // The practitioner's free-text paragraph.
    bool isAboutDescription = false;
    VTPractitionerDetailSectionType sectionType = VTPractitionerDetailSectionType::about;

    bool operator==(const VTPractitionerDetailSectionItem& other) const;
    std::size_t hash() const;

private:
    Foundation::UUID uuid_;
};

} // namespace VantraCore

template <> struct std::hash<VantraCore::VTPractitionerDetailSectionItem> {
    std::size_t operator()(const VantraCore::VTPractitionerDetailSectionItem& item) const {
        return item.hash();
    }
};
