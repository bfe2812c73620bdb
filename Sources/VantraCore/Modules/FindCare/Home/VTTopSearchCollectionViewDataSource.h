#pragma once
// The tiles of the top-search grid: how many, and each one's text.

#include <cstdint>
#include <string>

namespace Foundation {
class IndexPath;
}

namespace VantraCore {

class VTTopSearchCollectionViewDataSource {
public:
    virtual ~VTTopSearchCollectionViewDataSource() = default;
    virtual std::string dataAt(const Foundation::IndexPath& indexPath) const = 0;
    virtual std::int64_t numberOfData() const = 0;
};

} // namespace VantraCore
