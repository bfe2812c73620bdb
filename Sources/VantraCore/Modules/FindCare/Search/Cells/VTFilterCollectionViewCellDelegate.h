#pragma once
// The bar of a filter chip: hears the chip's cancel button, with the chip's tag (its position
// when it was last configured).

namespace VantraCore {

class VTFilterCollectionViewCellDelegate {
public:
    virtual ~VTFilterCollectionViewCellDelegate() = default;
    virtual void didSelectCancelButton(int tag) = 0;
};

} // namespace VantraCore
