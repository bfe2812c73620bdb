#pragma once
// The two sections of the practitioner screen, in their order; also which cell shows an item.

namespace VantraCore {

enum class VTPractitionerDetailSectionType { about, locations };

} // namespace VantraCore
