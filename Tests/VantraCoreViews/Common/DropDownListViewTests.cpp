// The drop-down list: a tap moves the check mark and the heavier text to its row and hands the
// item to the delegate; an index past the end checks nothing; replacing the items keeps the
// index; rows stay 56.5 points high at the largest text size; identifiers carry the item text.

#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListView.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDataSource.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDelegate.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewTableCell.h"

#include "Typorum/Elements/TypographyLabel.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::DropDownListView;
using VantraCore::DropDownListViewDataSource;
using VantraCore::VantraTypography;

// Id and text are kept apart so that a test can tell which of the two reached the delegate.
class Distance : public DropDownListViewDataSource {
public:
    Distance(std::string code, std::string text) : code_(std::move(code)), text_(std::move(text)) {}
    std::string itemId() const override { return code_; }
    std::string itemText() const override { return text_; }

private:
    std::string code_, text_;
};

// Records the calls in order. The view is stored as a bare address and is used for comparison
// alone.
class Owner : public VantraCore::DropDownListViewDelegate {
public:
    std::vector<std::pair<DropDownListView*, std::string>> chosen;
    void didSelectItem(DropDownListView& view,
                       const std::shared_ptr<DropDownListViewDataSource>& item) override {
        chosen.push_back({&view, item->itemId()});
    }
};

DropDownListView::Items distances(std::vector<std::string> texts = {"25 miles", "50 miles", "100 miles",
                                                                    "Anywhere"}) {
    DropDownListView::Items items;
    // Each id is the text with "id " in front, so "25 miles" gets "id 25 miles".
    for (const auto& text : texts)
        items.push_back(std::make_shared<Distance>("id " + text, text));
    return items;
}

// A ready list of four rows. Members are initialised in the order they are declared, so `view` has
// to stay above `driver`, which takes it.
struct List {
    std::shared_ptr<DropDownListView> view = make<DropDownListView>(CGRect{0, 0, 358, 300});
    // Held here so that a test can let the delegate go by resetting this pointer.
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    TestDriver driver{view};
    List() {
        view->setDelegate(owner);
        view->setItems(distances());
        // The rows exist after this layout pass, and the lookups by identifier depend on them.
        driver.runLoop();
    }
    // Which rows show the check mark, by item text.
    std::vector<std::string> checkedRows() const {
        // Collects all the visible marks in item order instead of stopping at the first, so a mark
        // left behind on an old row shows up as an extra entry. A row whose mark is not found
        // counts as unchecked.
        std::vector<std::string> checked;
        for (const auto& item : view->items()) {
            auto mark = driver.find("dropdownCheckBoxImage-" + item->itemText());
            if (mark && driver.isVisible(*mark))
                checked.push_back(item->itemText());
        }
        return checked;
    }
    // Gives null both when no view has the identifier and when the view found is not a typography
    // label.
    std::shared_ptr<Typorum::TypographyLabel> title(const std::string& text) const {
        return std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("dropdownTitleLabel-" + text));
    }
};

TEST(DropDownListViewTest, TappingTheThirdOfFourRowsChecksItAndTellsTheDelegateEachTime) {
    List list;
    EXPECT_TRUE(list.checkedRows().empty());
    EXPECT_EQ(list.driver.find("dropdownStackView-50 miles")->accessibilityHint(), "Not selected");

    ASSERT_TRUE(list.driver.tap("dropdownStackView-100 miles"));
    // Indices start at 0, so the third row is 2.
    EXPECT_EQ(list.view->selectedIndex(), 2);
    EXPECT_EQ(list.checkedRows(), std::vector<std::string>{"100 miles"});
    // The chosen row changes to the header style while its neighbour keeps the body style. Both
    // are the fixed variants, which the test at the largest text size depends on.
    EXPECT_EQ(list.title("100 miles")->typography(), VantraTypography::header5().fixed());
    EXPECT_EQ(list.title("50 miles")->typography(), VantraTypography::bodyText().fixed());
    auto stack = list.driver.find("dropdownStackView-100 miles");
    EXPECT_TRUE(stack->isAccessibilityElement());
    EXPECT_EQ(stack->accessibilityLabel(), "100 miles");
    EXPECT_EQ(stack->accessibilityHint(), "Selected");
    ASSERT_EQ(list.owner->chosen.size(), 1u);
    // The delegate gets the item itself, here seen through its id, along with the view that was
    // tapped.
    EXPECT_EQ(list.owner->chosen[0], (std::pair{list.view.get(), std::string("id 100 miles")}));

    ASSERT_TRUE(list.driver.tap("dropdownStackView-100 miles")); // the chosen row again
    // A second tap does not toggle the row off. It is reported again and the mark stays.
    EXPECT_EQ(list.owner->chosen.size(), 2u);
    EXPECT_EQ(list.checkedRows(), std::vector<std::string>{"100 miles"});

    list.owner.reset(); // a gone delegate: the mark still moves, nobody is told
    // Goes from the third row to the first, so the mark has to leave one row as well as appear on
    // another.
    ASSERT_TRUE(list.driver.tap("dropdownStackView-25 miles"));
    EXPECT_EQ(list.checkedRows(), std::vector<std::string>{"25 miles"});
}

TEST(DropDownListViewTest, AnIndexPastTheEndChecksNothingAndNewItemsKeepTheIndex) {
    List list;
    // Four items have the indices 0 to 3, so 4 is the first one past the end.
    list.view->setSelectedIndex(4);
    list.driver.runLoop();
    EXPECT_TRUE(list.checkedRows().empty());
    list.view->setSelectedIndex(1);
    // The selection follows the position and not the item: index 1 stood for "50 miles" and now
    // marks "10 miles".
    list.view->setItems(distances({"5 miles", "10 miles"}));
    list.driver.runLoop();
    EXPECT_EQ(list.view->selectedIndex(), 1);
    EXPECT_EQ(list.checkedRows(), std::vector<std::string>{"10 miles"});
    // An empty list must take the old rows away, even though an index was set.
    list.view->setItems({});
    list.driver.runLoop();
    EXPECT_FALSE(list.driver.find("dropdownStackView-5 miles"));
}

TEST(DropDownListViewTest, RowsKeepTheirHeightAndTextSizeAtTheLargestTextSize) {
    // Changes the text size of the shared main screen and puts it back on leaving the test, also
    // when an ASSERT returns early. It is declared before the list, so the rows are built under
    // the large size.
    struct LargestTextSize {
        // This initialiser runs before the constructor's body, so it still reads the old size.
        UIContentSizeCategory before = UIScreen::main().traitCollection().preferredContentSizeCategory();
        LargestTextSize() {
            UIScreen::main().setPreferredContentSizeCategory(
                UIContentSizeCategory::accessibilityExtraExtraExtraLarge);
        }
        ~LargestTextSize() { UIScreen::main().setPreferredContentSizeCategory(before); }
    } largest;
    List list;
    // One row is chosen, so the loop measures the heavier text as well as the normal one.
    list.view->setSelectedIndex(0);
    list.driver.runLoop();
    for (const auto& item : list.view->items()) {
        SCOPED_TRACE(item->itemText());
        auto title = list.title(item->itemText());
        ASSERT_TRUE(title);
        // Climbs from the label to its table cell. The loop ends with null if there is no cell
        // above, and the ASSERT below catches that.
        UIView* cell = title.get();
        while (cell && !dynamic_cast<UITableViewCell*>(cell))
            cell = cell->superview().get();
        ASSERT_TRUE(cell);
        EXPECT_DOUBLE_EQ(cell->frame().height(), 56.5);
        // An upper bound instead of an exact size, since the chosen row uses a different style
        // from the others.
        EXPECT_LE(title->font()->pointSize(), 16);
        auto mark = list.driver.find("dropdownCheckBoxImage-" + item->itemText());
        // Checked for the unchosen rows too: their mark is in the view tree and keeps its 24
        // points although it is not shown.
        EXPECT_EQ(mark->frame().size, (CGSize{24, 24}));
    }
}

} // namespace
