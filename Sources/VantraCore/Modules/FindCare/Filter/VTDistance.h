#pragma once
// The search distances of the find-care filter: shown by their display text, sent by their value
// ("-" sets no limit). The texts are shown as they stand, not localised.

#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDataSource.h"
#include "VantraCore/Utilities/RawRepresentable.h"

#include <memory>
#include <string>
#include <vector>

namespace VantraCore {

enum class VTDistance { miles25, miles50, miles100, anywhere };

template <> struct RawValues<VTDistance> {
    static constexpr std::pair<VTDistance, std::string_view> cases[] = {
        {VTDistance::miles25, "25"},
        {VTDistance::miles50, "50"},
        {VTDistance::miles100, "100"},
        {VTDistance::anywhere, "-"},
    };
};

inline std::string value(VTDistance distance) {
    return rawValue(distance);
}
// The position in allCases, which the distance list ticks.
inline std::int64_t index(VTDistance distance) {
    return static_cast<std::int64_t>(distance);
}
std::string display(VTDistance distance);

// A distance as a row of the distance drop-down list: itemId is its value, itemText its display.
class VTDistanceItem final : public DropDownListViewDataSource {
public:
    explicit VTDistanceItem(VTDistance distance) : distance(distance) {}
    std::string itemId() const override { return value(distance); }
    std::string itemText() const override { return display(distance); }

    const VTDistance distance;

    // One item per distance, in allCases order.
    static std::vector<std::shared_ptr<DropDownListViewDataSource>> allItems();
};

} // namespace VantraCore
