/*
 * Builds a row and gives it an equality and a hash that both take in its identity as well as its
 * data. The two must cover the same fields, since a hashed container needs equal rows to have
 * equal hashes.
 */
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionItem.h"

#include "VantraCore/Utilities/HashCombine.h"

#include <tuple>

namespace VantraCore {

// uuid_ is not in the list, so its default constructor supplies the identity.
VTPractitionerDetailSectionItem::VTPractitionerDetailSectionItem(
    std::string title, std::string description, std::optional<std::string> secondaryTitle,
    std::optional<std::string> secondaryDescription, std::optional<std::string> imageURL,
    std::optional<UIKit::NSTextAlignment> alignment, bool isDescriptionTapable, bool isAboutDescription,
    VTPractitionerDetailSectionType sectionType)
    : title(std::move(title)), description(std::move(description)), secondaryTitle(std::move(secondaryTitle)),
      secondaryDescription(std::move(secondaryDescription)), imageURL(std::move(imageURL)),
      alignment(alignment), isDescriptionTapable(isDescriptionTapable),
      isAboutDescription(isAboutDescription), sectionType(sectionType) {}

bool VTPractitionerDetailSectionItem::operator==(const VTPractitionerDetailSectionItem& other) const {
    // std::tie holds references, so no string is copied. The comparison stops at the first
    // difference, which for two separately built rows is the identity.
    auto fields = [](const VTPractitionerDetailSectionItem& item) {
        return std::tie(item.uuid_, item.title, item.description, item.secondaryTitle,
                        item.secondaryDescription, item.imageURL, item.alignment, item.isDescriptionTapable,
                        item.isAboutDescription, item.sectionType);
    };
    return fields(*this) == fields(other);
}

std::size_t VTPractitionerDetailSectionItem::hash() const {
    std::size_t seed = 0;
    // A field hashed here but left out of operator== could give equal rows different hashes.
    hashCombine(seed, uuid_.uuidString());
    hashCombine(seed, title);
    hashCombine(seed, description);
    hashCombine(seed, secondaryTitle);
    hashCombine(seed, secondaryDescription);
    hashCombine(seed, imageURL);
    hashCombine(seed, alignment);
    hashCombine(seed, isDescriptionTapable);
    hashCombine(seed, isAboutDescription);
    hashCombine(seed, sectionType);
    return seed;
}

} // namespace VantraCore
