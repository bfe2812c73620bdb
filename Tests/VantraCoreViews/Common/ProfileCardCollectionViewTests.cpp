// The practitioner carousel: strip settings and card geometry, taps reported as (strip, item),
// identifiers and VoiceOver per item, reuse without the previous practitioner's photo, a golden.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"

#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

namespace {

using namespace UIKit;
using Foundation::IndexPath;
using VantraCore::ProfileCardCollectionView;
using VantraCore::ProfileCardCollectionViewCell;

// Each test feeds a strip of practitioner cards that is hosted in a plain view, then reads back
// what a user would see, hear or tap. Items go in through setCellDataSource, and the driver's run
// loop has to turn before cells are looked up, because the lookups expect laid-out cells. The
// fixture owns the layout, strip, host and driver, and builds them anew for each test. The reuse
// test works on a single cell outside the strip, and together with the golden test it draws its
// photos from a local PhotoServer.
struct Doctor : VantraCore::ProfileCardDataSource {
    std::string url, name, specialization;
    // The address comes last and defaults to empty, so an item without a photo needs just two
    // arguments. Inside the initialisers the bracketed names are the parameters, which hide the
    // members of the same name.
    Doctor(std::string name, std::string specialization, std::string url = "")
        : url(std::move(url)), name(std::move(name)), specialization(std::move(specialization)) {}
    std::string imageURLString() const override { return url; }
    std::string title() const override { return name; }
    std::string subTitle() const override { return specialization; }
};

// Keeps the address of the strip that reported, not a copy, so a test can check identity. The
// pointer is valid only while the fixture's strip lives.
struct TapRecorder : VantraCore::ProfileCardCollectionViewDelegate {
    std::vector<std::pair<UICollectionView*, IndexPath>> taps;
    void didSelectItemAt(UICollectionView& view, const IndexPath& path) override {
        taps.emplace_back(&view, path);
    }
};

// Names repeat after five, so item 4 is Dr. Lena Meyer and item 5 would be Dr. Anna Berg again.
// The VoiceOver test relies on this order. All items share one specialization and one address.
ProfileCardCollectionView::Items doctors(std::size_t count, const std::string& url = "") {
    const char* names[] = {"Dr. Anna Berg", "Dr. Mark Chen", "Dr. Priya Raman", "Dr. David Okafor",
                           "Dr. Lena Meyer"};
    ProfileCardCollectionView::Items items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(std::make_shared<Doctor>(names[i % 5], "Family Medicine", url));
    return items;
}

class ProfileCardCollectionViewTest : public ::testing::Test {
protected:
    std::shared_ptr<UICollectionViewFlowLayout> layout = std::make_shared<UICollectionViewFlowLayout>();
    // Must stay below layout: members are initialised in declaration order and the strip takes the
    // layout in its constructor. The tests keep the layout to read the settings the strip gives
    // it.
    std::shared_ptr<ProfileCardCollectionView> strip = make<ProfileCardCollectionView>(CGRect{}, layout);
    std::shared_ptr<UIView> host = UIView::make();
    std::unique_ptr<TestDriver> driver;

    void SetUp() override {
        // At 390 points wide, cards start at 16, 184 and 352, so the third is partly in view and
        // has a cell without scrolling.
        strip->setFrame({0, 100, 390, 240});
        host->addSubview(strip);
        driver = std::make_unique<TestDriver>(host);
    }
    // The cast is unchecked and an item without a cell gives null, which callers dereference at
    // once. Ask only for items that are in view. IndexPath takes the item first, then the section.
    std::shared_ptr<ProfileCardCollectionViewCell> cell(std::int64_t item) const {
        return std::static_pointer_cast<ProfileCardCollectionViewCell>(
            strip->cellForItem(IndexPath(item, 0)));
    }
    // Measures in the coordinates of the strip's superview, so the content inset and any scrolling
    // are part of the result. The strip sits at x = 0, which is why the first card's 16-point
    // inset reads as minX 16.
    CGRect inStrip(const UIView& view) const { return view.convert(view.bounds(), strip->superview().get()); }
};

TEST_F(ProfileCardCollectionViewTest, CardsAre160PointsWide8ApartFrom16PointsIn) {
    EXPECT_EQ(strip->numberOfItemsInSection(0), 0);
    strip->setCellDataSource(doctors(3));
    driver->runLoop();
    EXPECT_EQ(strip->numberOfItemsInSection(0), 3);
    EXPECT_EQ(layout->scrollDirection(), UICollectionViewFlowLayout::ScrollDirection::horizontal);
    EXPECT_EQ(layout->minimumLineSpacing(), 8);
    EXPECT_FALSE(strip->showsHorizontalScrollIndicator());
    EXPECT_EQ(strip->contentInset(), (UIEdgeInsets{0, 16, 0, 16}));
    // Both sides are dereferenced to compare the colours themselves, not the pointers.
    EXPECT_EQ(*strip->backgroundColor(), *UIColor::clear());

    auto first = inStrip(*cell(0));
    auto second = inStrip(*cell(1));
    EXPECT_EQ(first.minX(), 16);
    EXPECT_EQ(first.width(), 160);
    // The first card ends at 16 + 160 = 176 and the second starts at 184.
    EXPECT_EQ(second.minX() - first.maxX(), 8);
    auto card = cell(0)->profileCardView();
    auto photo = driver->find("imageView-0");
    EXPECT_EQ(photo->bounds().size, (CGSize{160, 160}));
    EXPECT_EQ(photo->layer()->cornerRadius(), 8);
    EXPECT_EQ(inStrip(*driver->find("nameLabel-0")).minY() - inStrip(*photo).maxY(), 16);
    EXPECT_EQ(std::static_pointer_cast<UILabel>(driver->find("nameLabel-0"))->numberOfLines(), 1);

    // Assigning the same list again reloads it (a new dequeue configures the cards again).
    strip->setCellDataSource(strip->cellDataSource());
    driver->runLoop();
    // Still 3, not 6: an assignment replaces the list instead of adding to it.
    EXPECT_EQ(strip->numberOfItemsInSection(0), 3);
}

TEST_F(ProfileCardCollectionViewTest, ATapReportsTheStripAndTheItemOnlyWhileADelegateLives) {
    strip->setCellDataSource(doctors(3));
    driver->runLoop();
    ASSERT_TRUE(driver->tap(cell(1))); // no delegate yet: nothing happens
    auto recorder = std::make_shared<TapRecorder>();
    strip->setViewDelegate(recorder);
    ASSERT_TRUE(driver->tap(cell(2)));
    // A count of one also shows that the tap made before the delegate was set is not delivered
    // later.
    ASSERT_EQ(recorder->taps.size(), 1u);
    EXPECT_EQ(recorder->taps[0].first, strip.get());
    EXPECT_EQ(recorder->taps[0].second, IndexPath(2, 0));
    // This drops the only owning reference. The strip must hold its delegate weakly, or the next
    // check would still find one; the last tap then has nobody to report to.
    recorder.reset();
    EXPECT_FALSE(strip->viewDelegate());
    EXPECT_TRUE(driver->tap(cell(0)));
}

TEST_F(ProfileCardCollectionViewTest, EachItemsPartsCarryItsRowAndTheCardReadsAsOneButton) {
    strip->setCellDataSource(doctors(5));
    driver->runLoop();
    // Item 4 starts at 16 + 4 * 168 = 688, well past the 390-point width, so it has no cell until
    // the strip scrolls. The scroll is not animated, so one more turn of the loop is enough.
    strip->scrollToItem(IndexPath(4, 0), UICollectionViewScrollPosition::right, false);
    driver->runLoop();
    for (const char* name : {"imageView-4", "nameLabel-4", "specializationLabel-4"})
        EXPECT_TRUE(driver->find(name)) << name;
    auto card = cell(4)->profileCardView();
    EXPECT_EQ(card->accessibilityIdentifier(), "profileCardView");
    EXPECT_TRUE(card->isAccessibilityElement());
    EXPECT_EQ(card->accessibilityTraits(), UIAccessibilityTraits::button);
    EXPECT_EQ(card->accessibilityLabel(), "Dr. Lena Meyer, Family Medicine");
    EXPECT_EQ(card->accessibilityHint(), "Double tap to see the practitioner's details.");
    EXPECT_EQ(driver->find("imageView-4")->accessibilityLabel(), "Photo of Dr. Lena Meyer");

    // A card that was never configured has an empty name and row 0, so its label stops after the
    // prefix.
    auto fresh = make<VantraCore::ProfileCardView>();
    EXPECT_EQ(fresh->imageView()->accessibilityLabel(), "Photo of ");
    EXPECT_EQ(fresh->imageView()->accessibilityIdentifier(), "imageView-0");
}

TEST_F(ProfileCardCollectionViewTest, AReusedCardWithoutAPhotoShowsThePlaceholderAndALatePhotoNeverLands) {
    SharedCellsTest::PhotoServer photos;
    // Configuring one cell repeatedly is what reuse amounts to, without having to scroll a strip
    // to provoke it.
    auto card = make<ProfileCardCollectionViewCell>(CGRect{0, 0, 160, 220});
    auto photo = card->profileCardView()->imageView();
    const auto placeholder = photo->image();
    // Size tells the pictures apart: 160 square is the placeholder, 240 square the served photo.
    ASSERT_EQ(placeholder->size(), (CGSize{160, 160}));

    card->configureCell(Doctor("Dr. Anna Berg", "Family Medicine", photos.url("/a.png")));
    ASSERT_TRUE(SharedCellsTest::settle(*photo));
    EXPECT_EQ(photo->image()->size(), (CGSize{240, 240}));
    // Checked without waiting, so the placeholder has to be in place by the time configureCell
    // returns.
    card->configureCell(Doctor("Dr. Mark Chen", "Cardiology", "not a url"));
    EXPECT_EQ(photo->image()->size(), (CGSize{160, 160}));

    card->configureCell(Doctor("Dr. Anna Berg", "Family Medicine", photos.url("/slow.png")));
    // The count includes /a.png; the unusable address asks for nothing, so /slow.png is the second
    // request. Waiting for it ensures the load is really under way when the card is configured
    // again.
    ASSERT_TRUE(photos.server.waitForRequests(2));
    card->configureCell(Doctor("Dr. Mark Chen", "Cardiology", ""));
    driver->advance(SharedCellsTest::PhotoServer::slowDelay + 1);
    photos.server.stop();
    // Runs whatever the late answer may have queued on the main loop, so the check below would see
    // a photo that landed.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(photo->image()->size(), (CGSize{160, 160}));
}

TEST_F(ProfileCardCollectionViewTest, Golden) {
    SharedCellsTest::PhotoServer photos;
    auto& screen = UIScreen::main();
    screen.reset();
    screen.setScale(2);
    auto items = doctors(3, photos.url("/a.png"));
    // The middle card covers two cases at once: a name too long for its single line, and the
    // placeholder between two photos.
    items[1] = std::make_shared<Doctor>("Dr. Mark Chen with a very long name", "Cardiovascular Disease", "");
    strip->setCellDataSource(items);
    strip->setBackgroundColor(UIColor::white());
    driver->runLoop();
    // Items 0 and 2 are the ones with an address, so only they have a load to wait for.
    ASSERT_TRUE(SharedCellsTest::settle(*cell(0)->profileCardView()->imageView()));
    ASSERT_TRUE(SharedCellsTest::settle(*cell(2)->profileCardView()->imageView()));
    driver->advance(1);
    driver->runLoop();
    auto shot = ViewRenderer::render(*strip);
    auto match =
        TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                            "Tests/VantraCoreViews/golden/ProfileCardCollectionView.png");
    // EXPECT, not ASSERT, so a mismatch still reaches the lines that restore the background and
    // the shared screen.
    EXPECT_TRUE(match.matches) << match.message;
    strip->setBackgroundColor(UIColor::clear());
    screen.reset();
}

} // namespace
