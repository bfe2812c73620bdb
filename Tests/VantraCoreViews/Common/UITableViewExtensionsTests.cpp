/*
 * Exercises table-view helpers for typed registration and dequeue, for sizing header and footer
 * views, and for reloading with a completion. The sizing and reload tests use a driver to run the
 * loop, since their results depend on layout passes.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewDataSource.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

class NoteCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
};
class OtherCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
};
class SectionHeader : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
};

// Rows of NoteCell dequeued by type; counts how often the table asked for cells.
class Notes : public UIKit::UITableViewDataSource {
public:
    // Zero until a test raises it, so the first layout asks for no cells.
    std::int64_t rows = 0;
    int cellsMade = 0;
    std::int64_t numberOfRowsInSection(UIKit::UITableView&, std::int64_t) override { return rows; }
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& table,
                                                         const Foundation::IndexPath& path) override {
        ++cellsMade;
        return dequeueReusableCell<NoteCell>(table, path);
    }
};

// A header whose wrapping label is pinned 16 points inside it.
std::shared_ptr<UIKit::UIView> wrappingHeader() {
    auto header = UIKit::UIView::make();
    auto label =
        IOComponent::createLabel(VantraTypography::bodyText().fixed(),
                                 "Your care team: the doctors, nurses and specialists who look after you, "
                                 "with the services they still have to schedule for you.");
    header->addSubview(label);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Pinned on all four sides, so the label's wrapped height plus 32 points sets the header's
    // height. Without the bottom pin the content could not determine it.
    UIKit::NSLayoutConstraint::activate({
        label->topAnchor().constraintEqualTo(header->topAnchor(), 16),
        label->bottomAnchor().constraintEqualTo(header->bottomAnchor(), -16),
        label->leadingAnchor().constraintEqualTo(header->leadingAnchor(), 16),
        label->trailingAnchor().constraintEqualTo(header->trailingAnchor(), -16),
    });
    return header;
}

} // namespace

TEST(UITableViewExtensions, CellsAndHeadersGoByTheirBareTypeName) {
    EXPECT_EQ(reuseIndentifier<NoteCell>(), "NoteCell");
    // The UIKit namespace is stripped from the name.
    EXPECT_EQ(reuseIndentifier<UIKit::UITableViewCell>(), "UITableViewCell");
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 320, 400});
    registerCell<NoteCell>(*table);
    registerHeaderFooterView<SectionHeader>(*table);
    auto cell = dequeueReusableCell<NoteCell>(*table, Foundation::IndexPath(0, 0));
    EXPECT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "NoteCell");
    EXPECT_TRUE(dequeueReusableHeaderFooterView<SectionHeader>(*table));
}

TEST(UITableViewExtensionsDeathTest, DequeueOfAnotherTypeOrNothingStops) {
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 320, 400});
    // Another class under the expected name: the dequeue yields a cell, but not a NoteCell.
    table->registerCell<OtherCell>("NoteCell");
    EXPECT_DEATH(dequeueReusableCell<NoteCell>(*table, Foundation::IndexPath(0, 0)),
                 "Failed to dequeue cell\\.");
    // Nothing is registered for the header at all, which is the other way a dequeue can stop.
    EXPECT_DEATH(dequeueReusableHeaderFooterView<SectionHeader>(*table), "Failed to dequeue footer view\\.");
}

TEST(UITableViewExtensions, HeaderTakesTheHeightItsContentNeedsAtEachWidth) {
    // The 22-point line height checked below depends on the app's fonts being registered before
    // the label is measured.
    CoreTestSupport::registerAppFonts();
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 375, 600});
    layoutTableHeaderView(*table); // no header: nothing happens
    layoutTableFooterView(*table);
    EXPECT_FALSE(table->tableHeaderView());

    auto header = wrappingHeader();
    table->setTableHeaderView(header);
    UIKit::TestDriver driver(table);
    driver.runLoop();
    // The header is sized by this call, made again after each change of width.
    layoutTableHeaderView(*table);
    driver.runLoop();
    const auto wide = header->frame().height();
    EXPECT_EQ(header->frame().width(), 375);
    // The insets take 16 + 16 = 32 points and the rest must be whole lines: two lines give 76, and
    // 76 - 32 = 44 divides by 22.
    EXPECT_EQ(static_cast<int>(wide - 32) % 22, 0) << "whole lines of 22 points and the insets";
    // At least two lines, so the text really wraps and the measurement is not of a single line.
    EXPECT_GE(wide, 32 + 2 * 22);
    // The header must still be placed by its frame after it has been measured with constraints.
    EXPECT_TRUE(header->translatesAutoresizingMaskIntoConstraints());

    table->setFrame({0, 0, 200, 600}); // rotation or a narrower container
    driver.runLoop();
    layoutTableHeaderView(*table);
    driver.runLoop();
    EXPECT_EQ(header->frame().width(), 200);
    // The text now has 200 - 32 = 168 points of width instead of 343, so it needs more lines.
    EXPECT_GT(header->frame().height(), wide);

    auto footer = wrappingHeader();
    table->setTableFooterView(footer);
    driver.runLoop();
    layoutTableFooterView(*table);
    // The same content at the same width must give the same height. No loop runs in between, so
    // the footer's frame is already set when the call returns.
    EXPECT_EQ(footer->frame().height(), header->frame().height());
}

TEST(UITableViewExtensions, ReloadCompletionRunsOnceAfterTheRowsAreIn) {
    auto notes = std::make_shared<Notes>();
    auto table = UIKit::make<UIKit::UITableView>(UIKit::CGRect{0, 0, 320, 400});
    registerCell<NoteCell>(*table);
    table->setDataSource(notes);
    UIKit::TestDriver driver(table);
    driver.runLoop();
    // Changed after the table has settled with no rows, so new rows can only come from the reload.
    notes->rows = 3;
    int completions = 0;
    bool rowsInPlace = false;
    reloadData(*table, [&] {
        ++completions;
        // Evaluated inside the completion, so it records whether the rows were in at that moment
        // and not merely by the end of the test.
        rowsInPlace = table->numberOfRows(0) == 3 && notes->cellsMade > 0;
    });
    EXPECT_EQ(completions, 0) << "never inside the call";
    driver.runLoop();
    // Extra time and another run of the loop, so that a second completion would show in the count.
    driver.advance(1);
    driver.runLoop();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(rowsInPlace);
    // The last of the three rows has a real cell, not just a place in the row count.
    EXPECT_TRUE(table->cellForRow(Foundation::IndexPath(2, 0)));
}
