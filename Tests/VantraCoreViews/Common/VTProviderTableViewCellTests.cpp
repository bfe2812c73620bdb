// The practitioner row: which lines show, what VoiceOver reads, the photo's fixed size, the row's
// geometry, reuse without an old photo, and a golden picture of a short list.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Models/Protocols/VTProviderCellProtocol.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewDataSource.h"

namespace {

using namespace UIKit;
using SharedCellsTest::PhotoServer;
using VantraCore::VTProviderTableViewCell;

// A missing text and an empty one are different inputs here: the first hides its line, the second
// does not. The URL is a plain string, and empty means no photo.
struct Provider : VantraCore::VTProviderCellProtocol {
    std::optional<std::string> name, speciality, status;
    std::string url;
    Provider(std::optional<std::string> name, std::optional<std::string> speciality,
             std::optional<std::string> status, std::string url = "")
        : name(std::move(name)), speciality(std::move(speciality)), status(std::move(status)),
          url(std::move(url)) {}
    std::optional<std::string> providerName() const override { return name; }
    std::optional<std::string> providerSpeciality() const override { return speciality; }
    std::string imageURL() const override { return url; }
    std::optional<std::string> providerStatus() const override { return status; }
};

// Builds a cell outside a table, for tests that need its content but not a row's layout.
std::shared_ptr<VTProviderTableViewCell> makeCell() {
    return make<VTProviderTableViewCell>(UITableViewCell::CellStyle::default_, "VTProviderTableViewCell");
}

// The name, speciality and status labels, in order.
std::vector<std::shared_ptr<UIView>> textLines(const VTProviderTableViewCell& cell) {
    // The labels are reached by structure: the first stack view holds the photo and then the text
    // column, whose arranged subviews are the lines. Hidden lines stay in that list, so the
    // indexes do not shift when a text is missing.
    auto row = SharedCellsTest::firstStackView(cell.contentView());
    return std::static_pointer_cast<UIStackView>(row->arrangedSubviews().at(1))->arrangedSubviews();
}

// A plain table of provider rows.
class Rows : public UITableViewDataSource {
public:
    // The rows are read when the table asks for them, so the list is filled before the driver
    // loads the table.
    std::vector<Provider> providers;
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t) override {
        return std::int64_t(providers.size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                  const Foundation::IndexPath& path) override {
        auto cell = std::static_pointer_cast<VTProviderTableViewCell>(
            table.dequeueReusableCell("VTProviderTableViewCell", path));
        // A dequeued cell may have served another row, so the data and the identifier are both set
        // on each request.
        cell->configData(providers.at(std::size_t(path.row())));
        cell->setupAutomationIdentifiers(std::to_string(path.row()));
        return cell;
    }
};

std::shared_ptr<UITableView> providerTable(const std::shared_ptr<Rows>& rows) {
    auto table = make<UITableView>(CGRect{0, 0, 390, 600}, UITableView::Style::plain);
    // The cell class is registered under the same string that the data source dequeues, and this
    // has to happen before the table first loads.
    table->registerCell<VTProviderTableViewCell>("VTProviderTableViewCell");
    table->setSeparatorStyle(UITableViewCell::SeparatorStyle::none);
    table->setDataSource(rows);
    return table;
}

// Absent texts hide their labels, while an empty status keeps its label visible.
TEST(VTProviderTableViewCellTest, LinesWithoutTextAreHiddenAndEmptyTextsStay) {
    struct Case {
        std::optional<std::string> name, speciality, status;
        std::vector<bool> hidden;
    };
    // The order matters as well as the values: the third case must show the status that the second
    // one hid, and the last must bring back three lines after a case that hid them all.
    const Case cases[] = {
        {"Anna Berg", "Family Medicine", "Accepting new patients", {false, false, false}},
        {"Anna Berg", "Family Medicine", std::nullopt, {false, false, true}}, // a care-team row
        {"Anna Berg", std::nullopt, "Accepting", {false, true, false}},
        {std::nullopt, std::nullopt, std::nullopt, {true, true, true}},
        {"Anna Berg", "Family Medicine", "", {false, false, false}},
    };
    auto cell = makeCell(); // one cell for every case, as a table reuses it
    for (const auto& c : cases) {
        cell->configData(Provider(c.name, c.speciality, c.status));
        const auto lines = textLines(*cell);
        const std::optional<std::string> texts[] = {c.name, c.speciality, c.status};
        for (std::size_t i = 0; i < 3; ++i) {
            auto label = std::static_pointer_cast<UILabel>(lines[i]);
            EXPECT_EQ(label->isHidden(), c.hidden[i]) << c.name.value_or("-") << " line " << i;
            // The text is checked on hidden lines too, so a label may not keep the previous
            // practitioner's words behind its hidden flag.
            EXPECT_EQ(label->text().value_or(""), texts[i].value_or("")) << "line " << i;
        }
    }
}

TEST(VTProviderTableViewCellTest, VoiceOverReadsOneButtonWithThePresentTextsJoined) {
    struct Case {
        std::optional<std::string> name, speciality, status;
        std::string label;
    };
    // The label joins the texts with commas and leaves out both missing and empty ones. "Anna
    // Berg", "Family Medicine" and "" give no trailing comma, although the empty line itself stays
    // visible. With nothing to join, the prefix remains with its space.
    const Case cases[] = {
        {"A", "B", "C", "Practitioner: A, B, C"},
        {"Anna Berg", std::nullopt, "Accepting", "Practitioner: Anna Berg, Accepting"},
        {"Anna Berg", "Family Medicine", "", "Practitioner: Anna Berg, Family Medicine"},
        {std::nullopt, std::nullopt, std::nullopt, "Practitioner: "},
    };
    // The same cell is used throughout, so a part of the previous label that was carried over
    // would fail the next case.
    auto cell = makeCell();
    for (const auto& c : cases) {
        cell->configData(Provider(c.name, c.speciality, c.status));
        EXPECT_TRUE(cell->isAccessibilityElement());
        EXPECT_EQ(cell->accessibilityTraits(), UIAccessibilityTraits::button);
        EXPECT_EQ(cell->accessibilityLabel(), c.label);
        EXPECT_EQ(cell->accessibilityHint(), "Double tap to see the practitioner's details.");
    }
    cell->setupAutomationIdentifiers("1-4");
    // The suffix is appended to the class name after a dash, and it is free text, here a pair of
    // numbers.
    EXPECT_EQ(cell->accessibilityIdentifier(), "VTProviderTableViewCell-1-4");
    EXPECT_EQ(cell->selectionStyle(), UITableViewCell::SelectionStyle::none);
}

TEST(VTProviderTableViewCellTest, APhotoIs64PointsRoundFromA320PointCellAndKeepsItsSizeInAWiderRow) {
    auto rows = std::make_shared<Rows>();
    rows->providers = {Provider("Anna Berg", "Family Medicine", "Accepting new patients")};
    auto table = providerTable(rows);
    TestDriver driver(table);
    // The cell exists and has its final frames only after the table has been loaded and laid out,
    // so the lookup by index path follows.
    driver.runLoop();
    auto cell =
        std::static_pointer_cast<VTProviderTableViewCell>(table->cellForRow(Foundation::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    auto photo = SharedCellsTest::firstImageView(cell->contentView());
    // A radius of 32 is half of 64, and together with clipping it makes the square photo a circle.
    EXPECT_EQ(photo->layer()->cornerRadius(), 32);
    EXPECT_TRUE(photo->clipsToBounds());
    const auto content = cell->contentView()->bounds();
    EXPECT_EQ(content.width(), 390);
    // The photo touches the leading edge of the content and starts 12 points down. Its size must
    // not stretch with the 390-point row.
    EXPECT_EQ(photo->convert(photo->bounds(), cell->contentView().get()), (CGRect{0, 12, 64, 64}));
    // 12 above, the taller of the photo and the lines (22 + 20 + 8 + 20), 20, the hairline, 8 below.
    EXPECT_EQ(content.height(), 12 + 70 + 20 + 0.5 + 8);
    // The text column ends 48 points before the trailing edge: the gap and the 24-point arrow.
    auto row = SharedCellsTest::firstStackView(cell->contentView()); // the photo and the text column
    // The row ends at 342, which leaves room for the 24-point arrow and a gap of 24.
    EXPECT_EQ(row->frame().maxX(), 390 - 48);
    auto arrow = cell->contentView()->subviews().back();
    EXPECT_EQ(arrow->frame().size, (CGSize{24, 24}));
    // The arrow is centred on the photo and text, not on the whole cell, whose lower part holds
    // the spacing and the hairline.
    EXPECT_EQ(arrow->frame().midY(), row->frame().midY());
    // The hairline starts at 110.5 - 8.5 = 102 and is 0.5 high, which leaves the 8 points below
    // it. It is the second subview, and the arrow is the last.
    EXPECT_EQ(cell->contentView()->subviews().at(1)->frame(), (CGRect{0, content.height() - 8.5, 390, 0.5}));
}

// Covers two ways an old photo could survive reuse: the picture already shown is not cleared, or a
// download begun for the former row finishes after the cell has changed hands.
TEST(VTProviderTableViewCellTest, AReusedRowWithoutAPhotoShowsThePlaceholderAndALateDownloadNeverLands) {
    PhotoServer photos;
    auto cell = makeCell();
    TestDriver driver; // for its clock: the row needs no window to load its photo
    auto photo = SharedCellsTest::firstImageView(cell->contentView());

    cell->configData(Provider("Anna Berg", "Family Medicine", std::nullopt, photos.url("/a.png")));
    // The download has to finish first. Otherwise the placeholder checks would pass on a photo
    // that had never been shown.
    ASSERT_TRUE(SharedCellsTest::settle(*photo));
    ASSERT_GT(photo->image()->size().width, 0); // the first practitioner's photo

    // Three kinds of URL that give no photo: an empty one, a text that is no URL, and a
    // well-formed one with the ftp scheme.
    for (const std::string& noPhoto :
         {std::string(), std::string("not a url"), std::string("ftp://h/p.png")}) {
        // The first practitioner is set again in each round, so the row always goes from a request
        // for a photo to a URL without one.
        cell->configData(Provider("Anna Berg", "Family Medicine", std::nullopt, photos.url("/a.png")));
        cell->configData(Provider("Mark Chen", "Cardiology", std::nullopt, noPhoto));
        // This is read straight after configData, with no wait between, so the placeholder must be
        // in place when the call returns.
        EXPECT_EQ(photo->image()->size(), (CGSize{0, 0})) << noPhoto; // the empty placeholder
    }

    // A slow photo for one row, then the row is reused for another practitioner.
    cell->configData(Provider("Anna Berg", std::nullopt, std::nullopt, photos.url("/slow.png")));
    // The reuse is passed in as a callback, which lets the helper place it while the slow download
    // is still under way. The second practitioner has no photo, so a late picture would have
    // nothing to hide behind.
    SharedCellsTest::expectLateDownloadNeverLands(photos, driver, *photo, 2, [&] {
        cell->configData(Provider("Mark Chen", std::nullopt, std::nullopt, ""));
    });
}

TEST(VTProviderTableViewCellTest, GoldenShortListWithPhotos) {
    PhotoServer photos;
    auto& screen = UIScreen::main();
    // The main screen is shared by the process, so the test clears what earlier tests may have set
    // before it chooses the scale of the golden picture.
    screen.reset();
    screen.setScale(2);
    auto rows = std::make_shared<Rows>();
    // The three rows mix the cases that change the look: a full row with a photo, one with neither
    // status nor photo, and one without a speciality.
    rows->providers = {
        Provider("Dr. Anna Berg, MD", "Family Medicine", "Accepting new patients", photos.url("/a.png")),
        Provider("Dr. Mark Chen", "Cardiovascular Disease", std::nullopt, ""),
        Provider("Dr. Priya Raman", std::nullopt, "Not accepting new patients", photos.url("/a.png"))};
    auto table = providerTable(rows);
    // Three rows of the full height of 110.5 would need 331.5, so 340 points hold the list without
    // cutting a row off. The frame is set before the driver lays the table out.
    table->setFrame({0, 0, 390, 340});
    table->setBackgroundColor(UIColor::white());
    auto host = UIView::make();
    host->addSubview(table);
    TestDriver driver(host);
    driver.runLoop();
    // Rendering waits for the visible photos, since the picture would otherwise depend on how fast
    // they load.
    ASSERT_TRUE(SharedCellsTest::settleVisibleRows(driver, *table));
    auto shot = ViewRenderer::render(*table);
    auto match = TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                                     "Tests/VantraCoreViews/golden/ProviderRows.png");
    EXPECT_TRUE(match.matches) << match.message;
    screen.reset();
}

} // namespace
