#pragma once
// A location card, 270 points wide: a picture across its top 112 points (only its top corners
// rounded), the name on one line and up to two lines of address. Its parts' identifiers end in
// the card's `index`.

#include "VantraCore/Modules/Common/Views/Cards/PhotoCardView.h"

namespace VantraCore {

class SmallCardCollectionViewDataSource;

class SmallCardView : public PhotoCardView {
public:
    SmallCardView();
    // The photo request (the placeholder until it arrives), the name and the address.
    virtual void configureView(const SmallCardCollectionViewDataSource& dataSource);
};

} // namespace VantraCore
