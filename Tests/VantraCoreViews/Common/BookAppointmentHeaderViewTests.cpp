// The booking header: its insets with and without padding and the gap that follows the caption.

#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Modules/Common/Views/BookAppointmentHeaderView.h"

#include <gtest/gtest.h>

namespace {

using VantraCore::BookAppointmentHeaderView;

// Puts a header into a 390 by 844 root and gives the tests the laid-out frames of its two labels.
struct Hosted {
    UIKit::TestDriver driver;
    std::shared_ptr<BookAppointmentHeaderView> header;

    explicit Hosted(std::shared_ptr<BookAppointmentHeaderView> view) : header(std::move(view)) {
        auto host = UIKit::make<UIKit::UIView>(UIKit::CGRect{0, 0, 390, 844});
        // The header joins the host before it is constrained, because constraints between two
        // views need a common ancestor.
        host->addSubview(header);
        // The bottom edge stays free, so the header's height comes from its own content. The
        // height sums below rely on that.
        PlinthUI::constrainEdges(header, PlinthUI::EdgeSets::notBottom());
        driver.load(host);
        driver.runLoop();
    }
    // Both getters go by subview order, title first and caption second. The frames are in the
    // header's coordinates, and `at` throws if a label is missing.
    UIKit::CGRect title() const { return header->subviews().at(0)->frame(); }
    UIKit::CGRect caption() const { return header->subviews().at(1)->frame(); }
};

TEST(BookAppointmentHeaderViewTest, PaddedInsetsAndTheGapFollowTheCaption) {
    // Comes before the header is made, so that its text is measured with the app's font.
    CoreTestSupport::registerAppFonts();
    Hosted hosted(UIKit::make<BookAppointmentHeaderView>());
    EXPECT_TRUE(hosted.header->needsPadding());
    // The insets hold even before any text is set: 40 at the top and 24 at each side, which leaves
    // 390 - 48 = 342 for the title.
    EXPECT_EQ(hosted.title().origin, (UIKit::CGPoint{24, 40}));
    EXPECT_EQ(hosted.title().width(), 390 - 48);
    EXPECT_EQ(hosted.caption().minY(), hosted.title().maxY());
    EXPECT_EQ(hosted.caption().maxY(), hosted.header->frame().height() - 24);

    hosted.header->setTitle("Choose a time");
    hosted.driver.runLoop();
    EXPECT_EQ(hosted.caption().minY(), hosted.title().maxY()); // an empty caption leaves no gap
    EXPECT_GT(hosted.title().height(), 0);

    hosted.header->setCaption("Times are shown in your time zone, and the list updates as slots are booked.");
    hosted.driver.runLoop();
    EXPECT_EQ(hosted.header->caption(),
              "Times are shown in your time zone, and the list updates as slots are booked.");
    // The 12 points between the labels appear once the caption has text.
    EXPECT_EQ(hosted.caption().minY(), hosted.title().maxY() + 12);
    EXPECT_GT(hosted.caption().height(), 22); // wraps
    // The fixed parts add up to 40 + 12 + 24 = 76, and the two labels supply the rest.
    EXPECT_EQ(hosted.header->frame().height(),
              40 + hosted.title().height() + 12 + hosted.caption().height() + 24);

    // Clearing the caption has to take the gap away again, not just the text.
    hosted.header->setCaption("");
    hosted.driver.runLoop();
    EXPECT_EQ(hosted.caption().minY(), hosted.title().maxY());
}

TEST(BookAppointmentHeaderViewTest, WithoutPaddingTheLabelsAreFlushWithTheView) {
    CoreTestSupport::registerAppFonts();
    // Passing false drops the outer insets, so the title starts at the origin and gets the full
    // 390.
    Hosted hosted(UIKit::make<BookAppointmentHeaderView>(false));
    hosted.header->setTitle("Choose a time");
    hosted.header->setCaption("Tuesday");
    hosted.driver.runLoop();
    EXPECT_EQ(hosted.title().origin, (UIKit::CGPoint{0, 0}));
    EXPECT_EQ(hosted.title().width(), 390);
    EXPECT_EQ(hosted.caption().minX(), 0);
    EXPECT_EQ(hosted.caption().width(), 390);
    EXPECT_EQ(hosted.caption().maxY(), hosted.header->frame().height());
}

} // namespace
