/*
 * Hashes a section from its title, item count, items in order and kind, the same members its
 * defaulted equality compares.
 */
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSection.h"

#include "VantraCore/Utilities/HashCombine.h"

namespace VantraCore {

std::size_t VTPractitionerDetailSection::hash() const {
    std::size_t seed = 0;
    hashCombine(seed, title);
    hashCombine(seed, items.size());
    for (const auto& item : items)
        hashCombine(seed, item);
    hashCombine(seed, sectionType);
    return seed;
}

} // namespace VantraCore
