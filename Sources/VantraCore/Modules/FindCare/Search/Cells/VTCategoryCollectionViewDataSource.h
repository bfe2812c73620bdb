#pragma once
// What the category bar shows: how many chips, each chip's text and whether it is drawn selected.

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <string>

namespace VantraCore {

class VTCategoryCollectionViewDataSource {
public:
    virtual ~VTCategoryCollectionViewDataSource() = default;
    virtual std::string dataFor(const Foundation::IndexPath& indexPath) const = 0;
    virtual bool isSelected(const Foundation::IndexPath& indexPath) const = 0;
    virtual std::int64_t numberOfItems() const = 0;
};

} // namespace VantraCore
