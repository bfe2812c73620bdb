/*
 * Defines a small card as a fixed Look for PhotoCardView, and passes the data source's three
 * strings on to show().
 */
#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"

namespace VantraCore {

// The photo's radius is the one SmallCardCollectionViewCell gives the whole card, so change both
// together. The side insets of 16 points leave 270 - 2 * 16 = 238 points for the text.
SmallCardView::SmallCardView()
    : PhotoCardView(Look{
          .photoSize = {270, 112},
          .photoCornerRadius = Spacing::Horizontal::medium,
          .onlyTopCornersRounded = true,
          .nameLineBreakMode = UIKit::NSLineBreakMode::byWordWrapping,
          .subtitleLineBreakMode = UIKit::NSLineBreakMode::byWordWrapping,
          .subtitleLines = 2,
          .textInsets = {Spacing::Vertical::none, Spacing::Horizontal::medium, Spacing::Vertical::medium,
                         Spacing::Horizontal::medium},
          .subtitle = Look::Subtitle::address,
      }) {}

void SmallCardView::configureView(const SmallCardCollectionViewDataSource& dataSource) {
    show(dataSource.cardImageURLString(), dataSource.cardTitle(), dataSource.cardSubTitle());
}

} // namespace VantraCore
