/*
 * Checks a table cell with one title, first inside a table that sizes its rows and then on its
 * own. In the table, the data source hands a name and a row identifier to a dequeued cell, and the
 * tests find the laid-out row again by that identifier to measure it. The standalone cell shows
 * which calls change the accessibility hint and traits and which leave them alone.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewDataSource.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTPrimaryTableViewCell.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// The smallest model the cell accepts: its title is the name as given, so a change of case could
// only come from the cell.
struct Speciality : VTPrimaryCellProtocol {
    std::string name;
    explicit Speciality(std::string name) : name(std::move(name)) {}
    std::string title() const override { return name; }
};

// A self-sizing list of specialities, each row configured as the search screen does.
class SpecialityList : public UIKit::UITableViewDataSource {
public:
    // One row is made for each name. The list has to be filled before the table loads.
    std::vector<std::string> names;
    std::int64_t numberOfRowsInSection(UIKit::UITableView&, std::int64_t) override {
        return static_cast<std::int64_t>(names.size());
    }
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& table,
                                                         const Foundation::IndexPath& path) override {
        auto cell =
            std::dynamic_pointer_cast<VTPrimaryTableViewCell>(table.dequeueReusableCell("primary", path));
        cell->configData(Speciality(names[path.row()]));
        // The suffix joins a fixed 0 and the row number, so the second row is found as
        // "primaryCell-0-1".
        cell->setupAutomationIdentifiers("0-" + std::to_string(path.row()));
        return cell;
    }
};

// Looks only at the content view's direct subviews and returns the first label, or null if there
// is none.
std::shared_ptr<UIKit::UILabel> titleLabel(UIKit::UITableViewCell& cell) {
    for (const auto& view : cell.contentView()->subviews())
        if (auto label = std::dynamic_pointer_cast<UIKit::UILabel>(view))
            return label;
    return nullptr;
}

} // namespace

TEST(VTPrimaryTableViewCell, RowGrowsWithItsTitleAndCarriesItsIdentifier) {
    CoreTestSupport::registerAppFonts();
    auto list = std::make_shared<SpecialityList>();
    list->names = {"cardiology",
                   "Allergy and immunology for children, adolescents and adults with long names"};
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 200, 600});
    table->registerCell<VTPrimaryTableViewCell>("primary");
    // Automatic height makes the table ask the cell's constraints, and the estimate of 44 only
    // stands in until a row is measured.
    table->setRowHeight(UIKit::UITableView::automaticDimension);
    table->setEstimatedRowHeight(44);
    table->setDataSource(list);
    UIKit::TestDriver driver(table);
    driver.runLoop();

    auto first = driver.find("primaryCell-0-0");
    auto second = std::dynamic_pointer_cast<VTPrimaryTableViewCell>(driver.find("primaryCell-0-1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(titleLabel(*second)->text(), list->names[1]);
    EXPECT_EQ(dynamic_cast<UIKit::UILabel&>(*driver.findText("cardiology")).text(), "cardiology")
        << "no change of case";
    // One line of 22 between paddings of 12 gives 46.
    EXPECT_EQ(first->frame().height(), 12 + 22 + 12);
    const auto secondHeight = second->frame().height();
    EXPECT_GE(secondHeight, 12 + 3 * 22 + 12) << "as many lines as the title needs";
    // Taking off the paddings must leave whole lines of 22. Three lines give 90, and 90 - 24 = 66
    // divides evenly.
    EXPECT_EQ(static_cast<int>(secondHeight - 24) % 22, 0);

    // The hairline lies on the content view's bottom edge, as wide as the title.
    auto label = titleLabel(*second);
    // The hairline is found as the last subview, so the order in which the cell adds its subviews
    // matters here.
    auto separator = second->contentView()->subviews().back();
    EXPECT_EQ(separator->frame().height(), 0.5);
    EXPECT_EQ(separator->frame().maxY(), second->contentView()->bounds().height());
    EXPECT_EQ(separator->frame().minX(), label->frame().minX());
    EXPECT_EQ(separator->frame().width(), label->frame().width());
    EXPECT_EQ(second->selectionStyle(), UIKit::UITableViewCell::SelectionStyle::none);
}

TEST(VTPrimaryTableViewCell, HintOperationsSetOnlyWhatTheyName) {
    auto cell = UIKit::make<VTPrimaryTableViewCell>(UIKit::UITableViewCell::CellStyle::default_, "primary");
    // Two traits that a button would not have make it visible whether a call keeps or replaces
    // them.
    cell->setAccessibilityTraits(UIKit::UIAccessibilityTraits::header |
                                 UIKit::UIAccessibilityTraits::selected);
    cell->configAccessibility("Shows places for this speciality.");
    EXPECT_EQ(cell->accessibilityHint(), "Shows places for this speciality.");
    EXPECT_EQ(cell->accessibilityTraits(),
              UIKit::UIAccessibilityTraits::header | UIKit::UIAccessibilityTraits::selected);
    // This call replaces both the hint and the traits, where configAccessibility changed the hint
    // alone.
    cell->setupForVoiceOver("Signs in as this patient.");
    EXPECT_EQ(cell->accessibilityHint(), "Signs in as this patient.");
    EXPECT_EQ(cell->accessibilityTraits(), UIKit::UIAccessibilityTraits::button) << "the button trait alone";
    // New data does not clear the hint, so a list that mixes rows with different hints must set it
    // again whenever it reuses a cell.
    cell->configData(Speciality("Dermatology"));
    EXPECT_EQ(cell->accessibilityHint(), "Signs in as this patient.") << "kept from the last row";
}
