#pragma once
// One table section of the home dashboard; the view model gives each section one row.

#include "VantraCore/Modules/Home/HomeRow.h"

#include <vector>

namespace VantraCore {

struct HomeSection {
    const std::vector<HomeRow> rows;
};

} // namespace VantraCore
