// The location detail's rows and header: identifier lines that never keep another location's
// value, the header's hide rules, and the contact row's two buttons reaching the delegate.

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactTableViewCell.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailHeaderView.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailsTableViewCell.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// Hosts the location detail's rows and header outside their screen, feeds them hand-built values,
// and reads labels, visibility and frames back by accessibility identifier. The details cell and
// the header are each configured repeatedly on one instance, so a value left from one case fails
// the next. The contact row instead goes through a table view, because its height comes from
// self-sizing and its delegate is wired while the row is served. Configured content is read only
// after the run loop has turned.
struct Identifiers : VTLocationDetailsTableViewCellProtocol {
    std::optional<std::string> npi, bca;
    std::string locationDetailTitle() const override { return "Identifier"; }
    std::optional<std::string> locationNPIValue() const override { return npi; }
    std::optional<std::string> locationBCAValue() const override { return bca; }
};

struct Contact : VTLocationContactCellProtocol {
    std::string addressText, phone;
    std::string address() const override { return addressText; }
    std::string phoneNumber() const override { return phone; }
};

// Counts calls instead of setting flags, so a button that reports twice for one tap fails the
// expected count of 1.
struct RecordingContactDelegate : VTLocationContactCellDelegate {
    void didSelectDirection() override { ++directions; }
    // The name has to match the interface letter for letter, since override refuses to compile
    // otherwise.
    void didSelctPhoneNumber() override { ++phoneCalls; }
    int directions = 0, phoneCalls = 0;
};

// Hosts a view at a row's width, as tall as its content.
std::unique_ptr<UIKit::TestDriver> host(const std::shared_ptr<UIKit::UIView>& view) {
    auto container = UIKit::UIView::make();
    container->addSubview(view);
    // Turned off so that only the constraints below size the view. They fix top, leading edge and
    // width but no height, which leaves the height to the content.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    UIKit::NSLayoutConstraint::activate({view->topAnchor().constraintEqualTo(container->topAnchor(), 100),
                                         view->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
                                         view->widthAnchor().constraintEqualToConstant(390)});
    auto driver = std::make_unique<UIKit::TestDriver>(container);
    driver->runLoop();
    return driver;
}

std::string text(const UIKit::TestDriver& driver, const std::string& identifier) {
    auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.find(identifier));
    return label ? label->text().value_or("") : "<none>";
}

TEST(VTLocationDetailsTableViewCell, EachConfigurationSetsEveryLineSoAReusedRowKeepsNoOldValue) {
    auto cell =
        UIKit::make<VTLocationDetailsTableViewCell>(UIKit::UITableViewCell::CellStyle::default_, "id");
    auto driver = host(cell);
    // The order matters: the second row drops the BCA value the first one set, so a config that
    // skipped absent values would still show "BCA: BCA-1001". Absent and empty differ too: an
    // absent value blanks the line, an empty one keeps its prefix.
    const struct {
        std::optional<std::string> npi, bca;
        std::string npiLine, bcaLine;
    } rows[] = {
        {"1234567890", "BCA-1001", "NPI: 1234567890", "BCA: BCA-1001"},
        {"1234567890", std::nullopt, "NPI: 1234567890", ""},
        {std::nullopt, std::nullopt, "", ""},
        {std::nullopt, "BCA-2002", "", "BCA: BCA-2002"},
        {"", "", "NPI: ", "BCA: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.npiLine + "|" + row.bcaLine);
        Identifiers data;
        data.npi = row.npi;
        data.bca = row.bca;
        cell->config(data);
        driver->runLoop();
        EXPECT_EQ(text(*driver, "cellTitleLabel"), "Identifier");
        EXPECT_EQ(text(*driver, "npiLabel"), row.npiLine);
        EXPECT_EQ(text(*driver, "bcaLabel"), row.bcaLine);
    }
}

TEST(VTLocationDetailHeaderView, AnAbsentTextHidesItsLabelAndAnEmptyOneKeepsIt) {
    auto header = UIKit::make<VTLocationDetailHeaderView>();
    auto driver = host(header);
    // Each label is hidden in one row and has to come back in the next: the type between rows one
    // and two, the name between rows three and four.
    const struct {
        std::optional<std::string> name, type;
        bool nameShown, typeShown;
    } rows[] = {
        {"Back Bay Primary Care", std::nullopt, true, false},
        {"Back Bay Primary Care", "", true, true},
        {std::nullopt, "Clinic", false, true},
        {"", std::nullopt, true, false},
    };
    for (const auto& row : rows) {
        header->config(row.name, row.type);
        driver->runLoop();
        EXPECT_EQ(driver->find("locationNameLabel")->isHidden(), !row.nameShown);
        EXPECT_EQ(driver->find("locationTypeLabel")->isHidden(), !row.typeShown);
        // Checked for hidden names too: row three expects "" although row two showed "Back Bay
        // Primary Care", so hiding the label is not enough without clearing its text.
        EXPECT_EQ(text(*driver, "locationNameLabel"), row.name.value_or(""));
    }
}

// One self-sizing contact row, configured as the detail screen does.
struct ContactList : UIKit::UITableViewDataSource {
    Contact data;
    std::shared_ptr<VTLocationContactCellDelegate> delegate;
    std::int64_t numberOfRowsInSection(UIKit::UITableView&, std::int64_t) override { return 1; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& table,
                                                         const Foundation::IndexPath& path) override {
        // The cast relies on "contact" being registered with this cell class, as the test does
        // before setting the data source.
        auto cell = std::dynamic_pointer_cast<VTLocationContactTableViewCell>(
            table.dequeueReusableCell("contact", path));
        cell->config(data);
        cell->setDelegate(delegate);
        return cell;
    }
};

TEST(VTLocationContactTableViewCell, EachButtonTellsTheDelegateOnceAndNothingWithoutOne) {
    auto list = std::make_shared<ContactList>();
    list->data.addressText = "233 Newbury Street\nBoston, MA 02116";
    list->data.phone = ""; // an empty number still leaves the button its place and its action
    auto delegate = std::make_shared<RecordingContactDelegate>();
    // Set before the driver first lays out the table, because the row receives its delegate only
    // when cellForRowAt serves it.
    list->delegate = delegate;
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 390, 600});
    table->registerCell<VTLocationContactTableViewCell>("contact");
    table->setRowHeight(UIKit::UITableView::automaticDimension);
    // Far below the real height, so a row that kept its estimate would fail the height check at
    // the end.
    table->setEstimatedRowHeight(40);
    table->setDataSource(list);
    UIKit::TestDriver driver(table);
    driver.runLoop();

    ASSERT_TRUE(driver.tap("directionButton"));
    ASSERT_TRUE(driver.tap("phoneNumberButton"));
    EXPECT_EQ(delegate->directions, 1);
    EXPECT_EQ(delegate->phoneCalls, 1);
    // The list and the test each own the delegate, so both references must go before the row's
    // weak one can expire.
    list->delegate.reset();
    delegate.reset(); // the row holds it weakly: gone, and a tap does nothing
    EXPECT_TRUE(driver.tap("directionButton"));

    // Two address lines: the directions button starts 12 points under the second, and the row
    // is the sum of its vertical chain.
    auto address = driver.find("addressLabel");
    auto directions = driver.find("directionButton");
    EXPECT_GT(address->frame().height(), 40);
    EXPECT_EQ(directions->frame().minY(), address->frame().maxY() + 12);
    auto cell = table->cellForRow({0, 0});
    // Apart from the address, the terms add up to 104.5 points, so an address 48 points tall would
    // need a row of 152.5, give or take half a point.
    EXPECT_NEAR(cell->frame().height(), 8 + address->frame().height() + 12 + 20 + 20 + 20 + 24 + 0.5, 0.5);
}

} // namespace
