#pragma once
// What changed between two arrangements of uniquely identified items (numbered ids per section):
// which old items went, which new ones came, which surviving items moved (the fewest moves: those
// outside the longest run kept in order), and where each survivor now sits.

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <map>
#include <vector>

namespace UIKit {

struct SnapshotDifference {
    std::vector<Foundation::IndexPath> deleted;                                 // old positions
    std::vector<Foundation::IndexPath> inserted;                                // new positions
    std::vector<std::pair<Foundation::IndexPath, Foundation::IndexPath>> moved; // old → new
    std::map<Foundation::IndexPath, Foundation::IndexPath> survivors;           // old → new, all kept items

    // Ids are unique across all sections of one arrangement.
    static SnapshotDifference between(const std::vector<std::vector<std::int64_t>>& before,
                                      const std::vector<std::vector<std::int64_t>>& after);
};

} // namespace UIKit
