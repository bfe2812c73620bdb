// The icon-row card cell: one VoiceOver button per row with the shared hint (the visit-type
// row with its own), the card's inset and gap, no selection highlight, reuse without the
// previous row's photo, and a golden list of the five row kinds.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsImageAssets.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIAccessibility.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewDataSource.h"

namespace {

using namespace UIKit;
using SharedCellsTest::PhotoServer;
using VantraCore::VTRowIconCarrotTableCell;
using VantraCore::VTRowIconCarrotView;
using VantraCore::VTRowIconCarrotViewData;
using VantraCore::VTRowViewType;

// A plain table of card rows, registered and dequeued by type as the list screens do.
class Rows : public UITableViewDataSource {
public:
    // The section argument is ignored, so the table must keep to one section; a second one would
    // repeat the same rows.
    std::vector<std::shared_ptr<const VTRowIconCarrotViewData>> rows;
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t) override {
        return std::int64_t(rows.size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                  const Foundation::IndexPath& path) override {
        // The typed dequeue depends on rowTable having registered this cell class on the same
        // table first.
        auto cell = VantraCore::dequeueReusableCell<VTRowIconCarrotTableCell>(table, path);
        // The row count comes from this same vector, so at() stays in range as long as rows is not
        // shortened after the table has asked for its count; past the end it throws instead of
        // reading stray memory.
        cell->configureCell(rows.at(std::size_t(path.row())));
        return cell;
    }
};

// The default width of 390 is the number the inset test subtracts from, so changing it here
// changes that expectation too. Callers keep their own pointer to the data source for the whole
// test.
std::shared_ptr<UITableView> rowTable(const std::shared_ptr<Rows>& rows, CGRect frame = {0, 0, 390, 600}) {
    auto table = make<UITableView>(frame, UITableView::Style::plain);
    VantraCore::registerCell<VTRowIconCarrotTableCell>(*table);
    table->setSeparatorStyle(UITableViewCell::SeparatorStyle::none);
    table->setDataSource(rows);
    return table;
}

// Fills only the title and perhaps the photo address, with a type that shows a chevron and no left
// column. The result is not const, so a test can change the type or subtitle before it configures
// a cell.
std::shared_ptr<VTRowIconCarrotViewData> reason(std::optional<std::string> title,
                                                std::optional<std::string> url = std::nullopt) {
    return std::make_shared<VTRowIconCarrotViewData>(std::move(title), std::nullopt, std::nullopt, nullptr,
                                                     std::move(url), VTRowViewType::noIconCarrot());
}

// Relies on the card being the first subview of the content view. The cast is unchecked, so a view
// put in front of the card would be read as the wrong type, while an empty content view makes
// at(0) throw.
std::shared_ptr<VTRowIconCarrotView> card(const UITableViewCell& cell) {
    return std::static_pointer_cast<VTRowIconCarrotView>(cell.contentView()->subviews().at(0));
}

TEST(VTRowIconCarrotTableCellTest, VoiceOverReadsEachCardAsOneButtonWithTheSharedHint) {
    auto cell = make<VTRowIconCarrotTableCell>();
    EXPECT_EQ(cell->selectionStyle(), UITableViewCell::SelectionStyle::none);
    // The missing title comes second on the same cell, so its label has to go back to empty text
    // instead of keeping "Follow-up visit".
    const std::optional<std::string> titles[] = {"Follow-up visit", std::nullopt};
    for (const auto& title : titles) {
        auto data = reason(title);
        // The link type brings a visible action button, which the bare row view exposes as an
        // element of its own. The count of one below therefore shows that the card hides its
        // parts.
        data->setRowViewType(VTRowViewType::iconLink("Change"));
        data->setSubtitle("Twenty minutes");
        cell->configureCell(data);
        const auto elements = UIAccessibility::elements(cell);
        ASSERT_EQ(elements.size(), 1u); // the card, none of its parts
        EXPECT_EQ(elements[0], card(*cell));
        EXPECT_EQ(elements[0]->accessibilityTraits(), UIAccessibilityTraits::button);
        EXPECT_EQ(elements[0]->accessibilityLabel(), title.value_or(""));
        EXPECT_EQ(elements[0]->accessibilityHint(), "Double tap to select.");
    }
    // No data: the card keeps what the last configuration gave it.
    cell->configureCell(nullptr);
    // The last configuration in the loop had no title but did set the hint, so the hint is what
    // shows that null data left the card alone.
    EXPECT_TRUE(card(*cell)->isAccessibilityElement());
    EXPECT_EQ(card(*cell)->accessibilityHint(), "Double tap to select.");

    // The visit-type row is the same card with its own hint.
    auto visitType = make<VantraCore::VTAppointmentTypeTableViewCell>();
    EXPECT_EQ(visitType->selectionStyle(), UITableViewCell::SelectionStyle::none);
    visitType->configureCell(reason("Office Visit"));
    const auto elements = UIAccessibility::elements(visitType);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0], visitType->rowIconCarrotView());
    EXPECT_EQ(elements[0]->accessibilityLabel(), "Office Visit");
    EXPECT_EQ(elements[0]->accessibilityHint(), "Double tap to choose this type of visit.");
}

TEST(VTRowIconCarrotTableCellTest, CardsAreInset20PointsWithA12PointGapAndAGreyBorder) {
    auto rows = std::make_shared<Rows>();
    rows->rows = {reason("Follow-up visit"), reason("New patient visit")};
    auto table = rowTable(rows);
    TestDriver driver(table);
    // Cells exist only once the table has been laid out, so cellForRow needs this pass first.
    driver.runLoop();
    auto first = table->cellForRow(Foundation::IndexPath(0, 0));
    auto second = table->cellForRow(Foundation::IndexPath(1, 0));
    ASSERT_TRUE(first && second);
    // Both frames are converted to the table's coordinates, because each card's own frame is
    // relative to its cell and the two could not be compared.
    const auto firstCard = card(*first)->convert(card(*first)->bounds(), table.get());
    const auto secondCard = card(*second)->convert(card(*second)->bounds(), table.get());
    EXPECT_EQ(firstCard.minX(), 20);
    EXPECT_EQ(firstCard.maxX(), 390 - 20);
    EXPECT_EQ(firstCard.minY(), 0);
    // With a card height of 56, the first card runs from 0 to 56 and the second starts at 68.
    EXPECT_EQ(secondCard.minY() - firstCard.maxY(), 12);
    EXPECT_EQ(firstCard.height(), 16 + 24 + 16); // one title line beside the chevron
    const auto layer = card(*first)->layer();
    EXPECT_EQ(layer->borderWidth(), 2);
    EXPECT_EQ(layer->borderColor(), VantraCore::VantraColor::greyLight()->cgColor());
    EXPECT_EQ(layer->cornerRadius(), 16);
    EXPECT_TRUE(card(*first)->clipsToBounds());
    EXPECT_EQ(card(*first)->backgroundColor(), VantraCore::VantraColor::white());
}

TEST(VTRowIconCarrotTableCellTest,
     AReusedCellWithoutAUsablePhotoShowsThePlaceholderAndALateDownloadNeverLands) {
    PhotoServer photos;
    auto cell = make<VTRowIconCarrotTableCell>();
    TestDriver driver; // for its clock
    const auto withPhoto = [&](const std::optional<std::string>& url) {
        auto data = reason("Dr. Anna Berg", url);
        // The photo sits in the left column, which the type set by reason() hides, so the type is
        // changed to one that shows it.
        data->setRowViewType(VTRowViewType::iconCarrot());
        return data;
    };
    cell->configureCell(withPhoto(photos.url("/a.png")));
    // This one image view is held through all the reuses below, so the checks also depend on the
    // cell keeping its view instead of building a new one.
    auto photo = SharedCellsTest::firstImageView(card(*cell));
    // The first download has to arrive before anything else is checked; otherwise an image view
    // that never showed a photo would pass the placeholder checks.
    ASSERT_TRUE(SharedCellsTest::settle(*photo));
    ASSERT_GT(photo->image()->size().width, 0);

    // An empty address, text that is no address, a scheme other than a web one, and no address at
    // all.
    const std::optional<std::string> noPhotos[] = {"", "not a url", "ftp://h/p.png", std::nullopt};
    for (const auto& noPhoto : noPhotos) {
        // The usable address goes in before each bad one, so every case follows a photo row and
        // not the previous bad row.
        cell->configureCell(withPhoto(photos.url("/a.png")));
        cell->configureCell(withPhoto(noPhoto));
        ASSERT_TRUE(photo->image()) << noPhoto.value_or("none");
        // The placeholder is a real image object of zero size, so a null check alone could not
        // tell it from a photo. The assertion before it guards the dereference.
        EXPECT_EQ(photo->image()->size(), (CGSize{0, 0}))
            << noPhoto.value_or("none"); // the empty placeholder
    }

    // The callback is the reuse: it gives the cell a row with an empty address after /slow.png has
    // been requested, and the photo must then stay out of the image view.
    cell->configureCell(withPhoto(photos.url("/slow.png")));
    SharedCellsTest::expectLateDownloadNeverLands(photos, driver, *photo, 2,
                                                  [&] { cell->configureCell(withPhoto("")); });
}

TEST(VTRowIconCarrotTableCellTest, GoldenTheFiveRowKinds) {
    PhotoServer photos;
    auto& screen = UIScreen::main();
    screen.reset();
    // The screen object is shared by the tests in this process, so the scale is set from a known
    // state before any view is built and put back at the end. At scale 2 the 390 by 640 table
    // covers 780 by 1280 pixels.
    screen.setScale(2);
    using Assets = VantraCore::VTAppointmentDetailsImageAssets;
    const auto row = [](std::string title, std::optional<std::string> subtitle,
                        std::optional<std::string> info, std::shared_ptr<UIImage> image,
                        std::optional<std::string> url, VTRowViewType type) {
        return std::make_shared<VTRowIconCarrotViewData>(std::move(title), std::move(subtitle),
                                                         std::move(info), std::move(image), std::move(url),
                                                         std::move(type));
    };
    auto rows = std::make_shared<Rows>();
    // The rows also vary the picture source: the first has a photo address, the next three a
    // bundled icon and the last neither. Changing a text, an icon or the order changes the golden
    // picture.
    rows->rows = {
        row("Dr. Anna Berg", "Family Medicine", "Back Bay Primary Care", nullptr, photos.url("/a.png"),
            VTRowViewType::iconLink("Change")),
        row("Back Bay Primary Care", "233 Newbury Street, Boston, MA 02116", std::nullopt,
            VantraCore::image(Assets::reviewLocation), std::nullopt, VTRowViewType::iconButton("Directions")),
        row("(617) 555-0134", std::nullopt, std::nullopt, VantraCore::image(Assets::phone), std::nullopt,
            VTRowViewType::icon()),
        row("Notes", "Bring your current medication list and insurance card.", std::nullopt,
            VantraCore::image(Assets::notes), std::nullopt, VTRowViewType::iconCarrot()),
        row("Follow-up visit", std::nullopt, std::nullopt, nullptr, std::nullopt,
            VTRowViewType::noIconCarrot()),
    };
    auto table = rowTable(rows, {0, 0, 390, 640});
    table->setBackgroundColor(UIColor::white());
    // The driver works on the host, while the picture below is taken of the table alone.
    auto host = UIView::make();
    host->addSubview(table);
    TestDriver driver(host);
    driver.runLoop();
    // The first row's photo arrives asynchronously, so a picture taken before it settles could
    // show the placeholder instead.
    ASSERT_TRUE(SharedCellsTest::settleVisibleRows(driver, *table));
    auto shot = ViewRenderer::render(*table);
    auto match =
        TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                            "Tests/VantraCoreViews/golden/VTRowIconCarrotTableCell.png");
    EXPECT_TRUE(match.matches) << match.message;
    screen.reset();
}

} // namespace
