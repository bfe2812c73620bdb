/*
 * Supplies each distance's shown text and the drop-down rows; allItems follows allCases, so a
 * row's position matches index().
 */
#include "VantraCore/Modules/FindCare/Filter/VTDistance.h"

namespace VantraCore {

std::string display(VTDistance distance) {
    switch (distance) {
    case VTDistance::miles25:
        return "25 miles";
    case VTDistance::miles50:
        return "50 miles";
    case VTDistance::miles100:
        return "100 miles";
    case VTDistance::anywhere:
        // Leaves the switch for the shared return below, which gives every path a text.
        break;
    }
    return "Anywhere";
}

std::vector<std::shared_ptr<DropDownListViewDataSource>> VTDistanceItem::allItems() {
    std::vector<std::shared_ptr<DropDownListViewDataSource>> items;
    for (auto distance : allCases<VTDistance>())
        items.push_back(std::make_shared<VTDistanceItem>(distance));
    return items;
}

} // namespace VantraCore
