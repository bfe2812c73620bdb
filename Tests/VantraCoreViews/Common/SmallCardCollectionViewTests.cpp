// The location carousel: 270-point tiles 16 apart with a picture across their rounded top, taps
// reported as (strip, item), identifiers and VoiceOver per item, reuse without the previous
// clinic's picture, a golden.

#include "AppTestSupport/TextContrast.h"

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"

#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using VantraCore::SmallCardCollectionView;
using VantraCore::SmallCardCollectionViewCell;

// Clinic items go into a hosted strip of location tiles, and the tests check the resulting frames,
// corners, spoken text and reported taps. The run loop has to turn after setCellDataSource,
// because cell() and the driver's lookups expect tiles that are already laid out. Each test gets
// its own layout, strip, host and driver from the fixture. Picture loading is tried on a lone cell
// for reuse and on the whole strip for the golden, both against a local PhotoServer.
struct Clinic : VantraCore::SmallCardCollectionViewDataSource {
    std::string url, name, address;
    // The arguments are taken by value and moved into the members. Leaving out the last one gives
    // a clinic without a picture.
    Clinic(std::string name, std::string address, std::string url = "")
        : url(std::move(url)), name(std::move(name)), address(std::move(address)) {}
    std::string cardImageURLString() const override { return url; }
    std::string cardTitle() const override { return name; }
    std::string cardSubTitle() const override { return address; }
};

struct TapRecorder : VantraCore::SmallCardCollectionViewDelegate {
    std::vector<std::pair<UICollectionView*, IndexPath>> taps;
    void didSelectItemAt(UICollectionView& view, const IndexPath& path) override {
        taps.emplace_back(&view, path);
    }
};

// The index in the title makes each tile's text unique, so a label read from the wrong tile shows
// up. The line break in the address fills both lines of its label.
SmallCardCollectionView::Items clinics(std::size_t count, const std::string& url = "") {
    SmallCardCollectionView::Items items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(std::make_shared<Clinic>("Back Bay Primary Care " + std::to_string(i),
                                                 "233 Newbury Street\nBoston, MA 02116", url));
    return items;
}

class SmallCardCollectionViewTest : public ::testing::Test {
protected:
    std::shared_ptr<UICollectionViewFlowLayout> layout = std::make_shared<UICollectionViewFlowLayout>();
    // Relies on layout being declared above it, since the constructor is given that pointer. The
    // frame is still empty here and is set in SetUp.
    std::shared_ptr<SmallCardCollectionView> strip = make<SmallCardCollectionView>(CGRect{}, layout);
    std::shared_ptr<UIView> host = UIView::make();
    std::unique_ptr<TestDriver> driver;

    void SetUp() override {
        // In 390 points the first tile spans 16 to 286 and the second starts at 302. A third would
        // start at 588, out of view, so the tests look up only items 0 and 1.
        strip->setFrame({0, 100, 390, 230});
        host->addSubview(strip);
        driver = std::make_unique<TestDriver>(host);
    }
    // Gives null for an item that has no cell, and the cast does not check the type.
    std::shared_ptr<SmallCardCollectionViewCell> cell(std::int64_t item) const {
        return std::static_pointer_cast<SmallCardCollectionViewCell>(strip->cellForItem(IndexPath(item, 0)));
    }
    // Frames are compared in the host's coordinates, so a tile and the views nested in it can be
    // measured against each other directly.
    CGRect inHost(const UIView& view) const { return view.convert(view.bounds(), host.get()); }
};

TEST_F(SmallCardCollectionViewTest, TilesAre270PointsWide16ApartWithAPictureAcrossTheirRoundedTop) {
    EXPECT_EQ(strip->numberOfItemsInSection(0), 0);
    strip->setCellDataSource(clinics(3));
    driver->runLoop();
    EXPECT_EQ(layout->minimumLineSpacing(), 16);
    // A non-zero estimate turns on self-sizing in the flow layout. The 1 by 1 is only a starting
    // value; the 270-point width measured below comes from the tile's own layout.
    EXPECT_EQ(layout->estimatedItemSize(), (CGSize{1, 1}));
    EXPECT_EQ(strip->contentInset(), (UIEdgeInsets{0, 16, 0, 16}));

    auto first = inHost(*cell(0));
    auto second = inHost(*cell(1));
    EXPECT_EQ(first.minX(), 16);
    EXPECT_EQ(first.width(), 270);
    // 302 - 286 = 16, the line spacing, which in a horizontal strip runs between neighbouring
    // tiles.
    EXPECT_EQ(second.minX() - first.maxX(), 16);

    auto tile = cell(0)->smallCardView();
    EXPECT_EQ(tile->accessibilityIdentifier(), "smallCardView");
    EXPECT_EQ(tile->backgroundColor(), VantraCore::VantraColor::greyLight());
    EXPECT_EQ(tile->layer()->cornerRadius(), 16);
    EXPECT_EQ(tile->layer()->maskedCorners(), CACornerMask::all);
    auto picture = driver->find("imageView-0");
    // The picture touches the tile's top and both sides, which is why its own top corners are
    // rounded too. Its lower edge meets the text and stays square.
    EXPECT_EQ(inHost(*picture), (CGRect{first.minX(), first.minY(), 270, 112}));
    EXPECT_EQ(picture->layer()->maskedCorners(),
              CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
    auto name = std::static_pointer_cast<UILabel>(driver->find("nameLabel-0"));
    auto address = std::static_pointer_cast<UILabel>(driver->find("addressLabel-0"));
    EXPECT_EQ(name->numberOfLines(), 1);
    EXPECT_EQ(address->numberOfLines(), 2);
    // The title starts 128 points below the tile's top: 112 of picture and 16 of margin.
    EXPECT_EQ(inHost(*name).minY(), first.minY() + 112 + 16);
    // 270 less a 16-point margin on each side.
    EXPECT_EQ(inHost(*name).width(), 238);
    // No fixed height is expected: the tile ends 16 points below the address, so it grows with its
    // text.
    EXPECT_EQ(first.maxY(), inHost(*address).maxY() + 16);
}

TEST_F(SmallCardCollectionViewTest, TappingTheSecondCardReportsTheStripAndItemOne) {
    auto recorder = std::make_shared<TapRecorder>();
    // Set before the items, so this also shows that assigning a list keeps the delegate.
    strip->setViewDelegate(recorder);
    strip->setCellDataSource(clinics(3));
    driver->runLoop();
    ASSERT_TRUE(driver->tap(cell(1)));
    ASSERT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(recorder->taps[0].first, strip.get());
    EXPECT_EQ(recorder->taps[0].second, IndexPath(1, 0));
}

TEST_F(SmallCardCollectionViewTest, ACardReadsAsOneButtonWithItsTitleThenItsAddress) {
    strip->setCellDataSource(clinics(2));
    driver->runLoop();
    for (const char* name : {"imageView-0", "nameLabel-0", "addressLabel-0", "addressLabel-1"})
        EXPECT_TRUE(driver->find(name)) << name;
    auto tile = cell(1)->smallCardView();
    EXPECT_TRUE(tile->isAccessibilityElement());
    EXPECT_EQ(tile->accessibilityTraits(), UIAccessibilityTraits::button);
    // Title and address are joined with a comma and a space, and the address keeps its line break
    // in the spoken label.
    EXPECT_EQ(tile->accessibilityLabel(), "Back Bay Primary Care 1, 233 Newbury Street\nBoston, MA 02116");
    EXPECT_EQ(tile->accessibilityHint(), "Double tap to see the location's details.");
    EXPECT_EQ(driver->find("imageView-1")->accessibilityLabel(), "Photo of Back Bay Primary Care 1");
}

TEST_F(SmallCardCollectionViewTest, AReusedCardWithoutAPictureShowsThePlaceholderAndALatePictureNeverLands) {
    SharedCellsTest::PhotoServer photos;
    // One cell configured several times stands in for a tile that the strip reuses.
    auto card = make<SmallCardCollectionViewCell>(CGRect{0, 0, 270, 200});
    auto picture = card->smallCardView()->imageView();
    card->configureCell(Clinic("Back Bay", "Boston", photos.url("/b.png")));
    ASSERT_TRUE(SharedCellsTest::settle(*picture));
    // The served picture has twice the tile's 270 by 112 points; the placeholder is 160 square, so
    // the size shows which one is on display.
    EXPECT_EQ(picture->image()->size(), (CGSize{540, 224}));
    card->configureCell(Clinic("Fenway", "Boston", ""));
    // Read straight after configureCell, so the old picture must be gone at once and not when some
    // later load ends.
    EXPECT_EQ(picture->image()->size(), (CGSize{160, 160}));

    card->configureCell(Clinic("Back Bay", "Boston", photos.url("/slow.png")));
    // /b.png was the first request and the empty address made none, so the second is /slow.png.
    // Going on earlier could replace the load before it had started, and the test would prove
    // nothing.
    ASSERT_TRUE(photos.server.waitForRequests(2));
    // An address with a scheme but no host has to end at the placeholder, just as an empty one
    // does.
    card->configureCell(Clinic("Fenway", "Boston", "http://"));
    // Moves past the server's delay, so the slow answer is due before the loop is drained and the
    // picture checked.
    driver->advance(SharedCellsTest::PhotoServer::slowDelay + 1);
    photos.server.stop();
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(picture->image()->size(), (CGSize{160, 160}));
}

TEST_F(SmallCardCollectionViewTest, Golden) {
    SharedCellsTest::PhotoServer photos;
    auto& screen = UIScreen::main();
    // The screen is shared between tests, so it is reset before its scale is set and again at the
    // end.
    screen.reset();
    screen.setScale(2);
    auto items = clinics(2, photos.url("/b.png"));
    // The second tile has a title too long for one line, a long first address line and no picture,
    // so the golden covers cut-off text and the placeholder.
    items[1] = std::make_shared<Clinic>("Massachusetts General Hospital Outpatient Center",
                                        "55 Fruit Street, Suite 100, Building 4\nBoston, MA 02114", "");
    strip->setCellDataSource(items);
    strip->setBackgroundColor(UIColor::white());
    driver->runLoop();
    // Only the first tile has an address to load from.
    ASSERT_TRUE(SharedCellsTest::settle(*cell(0)->smallCardView()->imageView()));
    driver->advance(1);
    driver->runLoop();
    // Compared with an empty list instead of by count, so a failure prints the entries themselves.
    EXPECT_EQ(TextContrast::failures(*strip), std::vector<std::string>{});
    auto shot = ViewRenderer::render(*strip);
    auto match =
        TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                            "Tests/VantraCoreViews/golden/SmallCardCollectionView.png");
    // A mismatch is recorded without leaving the test, so the screen is still reset.
    EXPECT_TRUE(match.matches) << match.message;
    screen.reset();
}

} // namespace
