#pragma once
// What a location card shows: the picture's address, the name and the address lines.

#include <string>

namespace VantraCore {

class SmallCardCollectionViewDataSource {
public:
    virtual ~SmallCardCollectionViewDataSource() = default;
    virtual std::string cardImageURLString() const = 0;
    virtual std::string cardTitle() const = 0;
    virtual std::string cardSubTitle() const = 0;
};

} // namespace VantraCore
