#pragma once
// What the filter chip bar shows, and who removes the filter of a chip whose cancel button was
// tapped (the bar does not reload itself; the data source's owner does).

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <string>

namespace VantraCore {

class VTFilterCollectionViewDataSource {
public:
    virtual ~VTFilterCollectionViewDataSource() = default;
    virtual std::string filterAt(const Foundation::IndexPath& indexPath) const = 0;
    virtual std::int64_t numberOfFilters() const = 0;
    virtual void removeDataAt(std::int64_t index) = 0;
};

} // namespace VantraCore
