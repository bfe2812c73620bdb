/*
 * Defines a profile card purely as a set of choices for PhotoCardView: the constructor passes a
 * fixed Look, and configureView() hands the data source's three strings to show().
 */
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"

namespace VantraCore {

// The photo's side is twice the spacing constant, 2 * 80 = 160 points. The designated initializers
// must stay in the order in which Look declares its members.
ProfileCardView::ProfileCardView()
    : PhotoCardView(Look{
          .photoSize = {2 * Spacing::Vertical::extraExtraExtraLarge,
                        2 * Spacing::Vertical::extraExtraExtraLarge},
          .photoCornerRadius = Spacing::Horizontal::small,
          .onlyTopCornersRounded = false,
          .nameLineBreakMode = UIKit::NSLineBreakMode::byTruncatingTail,
          .subtitleLineBreakMode = UIKit::NSLineBreakMode::byTruncatingTail,
          .subtitleLines = 0,
          .textInsets = {},
          .subtitle = Look::Subtitle::specialization,
      }) {}

void ProfileCardView::configureView(const ProfileCardDataSource& dataSource) {
    show(dataSource.imageURLString(), dataSource.title(), dataSource.subTitle());
}

} // namespace VantraCore
