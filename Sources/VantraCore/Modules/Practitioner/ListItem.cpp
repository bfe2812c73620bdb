/*
 * Computes a list item's hash from the same two things its equality compares, the active case and
 * the payload.
 */
#include "VantraCore/Modules/Practitioner/ListItem.h"

#include "VantraCore/Utilities/HashCombine.h"

namespace VantraCore {

std::size_t ListItem::hash() const {
    std::size_t seed = 0;
    hashCombine(seed, value_.index());
    std::visit([&seed](const auto& payload) { hashCombine(seed, payload); }, value_);
    return seed;
}

} // namespace VantraCore
