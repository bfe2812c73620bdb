#pragma once
// Which option lists a filter screen offers: the practitioner lists (gender, availability,
// languages), the location-type list, or all four.

namespace VantraCore {

enum class VTFilterScreenType { provider, location, all };

} // namespace VantraCore
