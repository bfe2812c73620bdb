// The location row: the active and muted styles by status code, identifiers by index, the fixed
// photo and icon sizes, and a reused row that never keeps the previous clinic's photo.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Modules/Common/Views/VTLocationView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UILabel.h"

namespace {

using namespace UIKit;
using VantraCore::VantraColor;
using VantraCore::VTLocationView;

// The defaults describe an active clinic without a photo URL, and a test changes just the field it
// is about.
struct Location : VantraCore::VTLocationViewDataSource {
    std::string title = "Back Bay Primary Care", subtitle = "233 Newbury Street\nBoston, MA 02116",
                hours = "Hours: 8:00 AM - 5:00 PM - Mon, Tue", url, status = "active";
    std::string locationTitle() const override { return title; }
    std::string locationSubtitle() const override { return subtitle; }
    std::string locationHoursOfOperation() const override { return hours; }
    std::string locationImageUrl() const override { return url; }
    std::string locationStatus() const override { return status; }
};

// The view gets a top, a leading edge and a width of 350 but no height, so its content decides how
// tall it is. The driver is created last, once the view is in the host and its constraints are
// active.
class VTLocationViewTest : public ::testing::Test {
protected:
    std::shared_ptr<VTLocationView> view = make<VTLocationView>();
    std::shared_ptr<UIView> host = UIView::make();
    std::unique_ptr<TestDriver> driver;

    void SetUp() override {
        // As in a table row: a fixed width, the height the content needs.
        host->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        NSLayoutConstraint::activate({view->topAnchor().constraintEqualTo(host->topAnchor(), 100),
                                      view->leadingAnchor().constraintEqualTo(host->leadingAnchor()),
                                      view->widthAnchor().constraintEqualToConstant(350)});
        driver = std::make_unique<TestDriver>(host);
    }
    // The cast is unchecked, so the caller must name a type that the part really has. An
    // identifier that is not found comes back as null.
    template <class T = UIView> std::shared_ptr<T> part(const std::string& identifier) const {
        return std::static_pointer_cast<T>(driver->find(identifier));
    }
};

// One view goes through the cases in order, as a reused row would, so a colour or a hidden line
// left from the case before shows up as a failure.
TEST_F(VTLocationViewTest, OnlyTheStatusCodeActiveShowsTheActiveStyleAndAReusedRowSwitchesBothWays) {
    struct Case {
        std::string status;
        bool active;
    };
    // "Active" with a capital must get the muted style, which pins the comparison as
    // case-sensitive. The closing "active" follows three muted cases and checks that the hours,
    // the colours and the full opacity come back.
    const Case cases[] = {
        {"active", true}, {"Active", false}, {"", false}, {"inactive", false}, {"active", true}};
    for (const auto& c : cases) {
        Location location;
        location.status = c.status;
        view->configureView(location);
        driver->runLoop();
        // The identifiers end in a bare dash because this test never sets an index.
        auto title = part<UILabel>("titleLabel-");
        auto subtitle = part<UILabel>("subtitleLabel-");
        auto hours = part<UILabel>("infoLabel-");
        SCOPED_TRACE("status \"" + c.status + "\"");
        EXPECT_EQ(view->backgroundColor(), c.active ? VantraColor::white() : VantraColor::ultraLightGray());
        EXPECT_EQ(title->textColor(), c.active ? VantraColor::dark() : VantraColor::greyDark());
        EXPECT_EQ(subtitle->textColor(), c.active ? VantraColor::greyDark() : VantraColor::coolGrey());
        EXPECT_EQ(hours->textColor(), VantraColor::greyDark());
        EXPECT_EQ(driver->isVisible(*hours), c.active);
        EXPECT_EQ(driver->isVisible(*part("infoImageView-")), c.active);
        EXPECT_TRUE(driver->isVisible(*subtitle));
        // The tolerance allows for 0.7 having no exact binary value.
        EXPECT_NEAR(part("imageView-")->alpha(), c.active ? 1.0 : 0.7, 1e-6);
    }
}

TEST_F(VTLocationViewTest, IdentifiersCarryTheIndexAndEmptyTextsKeepTheirLines) {
    for (const char* name : {"imageView-", "titleLabel-", "subtitleLabel-", "infoLabel-",
                             "subtitleImageView-", "infoImageView-"})
        EXPECT_TRUE(driver->find(name)) << name;
    // The same six parts that were found with a bare dash must now answer to the index, with the
    // parts' names unchanged.
    view->setIndex("3");
    for (const char* name : {"imageView-3", "titleLabel-3", "subtitleLabel-3", "infoLabel-3",
                             "subtitleImageView-3", "infoImageView-3"})
        EXPECT_TRUE(driver->find(name)) << name;

    Location empty;
    // The status stays "active", so the hours line is expected to show although its text is empty.
    // Only the muted style hides it, not a missing text.
    empty.title = empty.subtitle = empty.hours = "";
    view->configureView(empty);
    driver->runLoop();
    EXPECT_TRUE(driver->isVisible(*part("infoLabel-3")));
    EXPECT_TRUE(driver->isVisible(*part("subtitleImageView-3")));
    EXPECT_EQ(part<UILabel>("titleLabel-3")->text().value_or(""), "");
}

TEST_F(VTLocationViewTest, ThePhotoStays64PointsAtTheTopAndTheIcons16WhileALongAddressWraps) {
    Location location;
    location.subtitle = "1 Very Long Street Name That Goes On And On, Building C, Floor 4\nBoston, MA 02116";
    view->configureView(location);
    driver->runLoop();
    auto photo = part("imageView-");
    // The frame is converted to the row's own coordinates, so the check holds however deeply the
    // photo is nested. It also fixes the photo at the top, where a centred one would move down as
    // the address wraps.
    EXPECT_EQ(photo->convert(photo->bounds(), view.get()), (CGRect{12, 12, 64, 64}));
    EXPECT_EQ(part("subtitleImageView-")->bounds().size, (CGSize{16, 16}));
    EXPECT_EQ(part("infoImageView-")->bounds().size, (CGSize{16, 16}));
    EXPECT_EQ(photo->layer()->cornerRadius(), 8);
    // The line break in the address gives two lines by itself, so a height above 3 * 17 = 51 needs
    // the street part to wrap as well.
    EXPECT_GT(part("subtitleLabel-")->bounds().height(), 3 * 17.0); // wraps over more than two lines
    auto title = part("titleLabel-");
    // The text starts at 92: the leading margin of 12, the photo's 64 and a gap of 16.
    EXPECT_EQ(title->convert(title->bounds(), view.get()).minX(), 12 + 64 + 16);
}

TEST_F(VTLocationViewTest, AReusedRowWithoutAPhotoShowsThePlaceholder) {
    SharedCellsTest::PhotoServer photos;
    auto photo = part<UIImageView>("imageView-");
    Location first;
    first.url = photos.url("/b.png");
    view->configureView(first);
    // The first photo must have arrived before its size is read and before the row is reused,
    // otherwise the second half would have no old photo to replace.
    ASSERT_TRUE(SharedCellsTest::settle(*photo));
    EXPECT_EQ(photo->image()->size(), (CGSize{540, 224}));

    // This keeps the first clinic's downloaded picture, so the pointer comparison below shows that
    // the row has let go of it.
    const auto placeholder = photo->image();
    Location second;
    second.url = "";
    // No run loop turns between this call and the checks, so the row has to swap the picture
    // within configureView itself.
    view->configureView(second);
    EXPECT_NE(photo->image(), placeholder);
    EXPECT_EQ(photo->image()->size(), (CGSize{160, 160})); // the "imagePlaceholder" picture
}

} // namespace
