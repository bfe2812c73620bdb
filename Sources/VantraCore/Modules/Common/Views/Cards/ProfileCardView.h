#pragma once
// A practitioner card: a 160-point square photo with rounded corners, the name on one line and
// the specialization under it. Its parts' identifiers end in the card's `index`.

#include "VantraCore/Modules/Common/Views/Cards/PhotoCardView.h"

namespace VantraCore {

class ProfileCardDataSource;

class ProfileCardView : public PhotoCardView {
public:
    ProfileCardView();
    // The photo request (the placeholder until it arrives), the name and the specialization.
    virtual void configureView(const ProfileCardDataSource& dataSource);
};

} // namespace VantraCore
