/*
 * Checks the two ways of filling a cell that has a title and a second line. Filled through
 * configData, it capitalises the title's words and becomes one VoiceOver element whose label joins
 * both texts; filled through configure, it keeps the texts as given and offers its two labels as
 * separate elements. The cells are built without a table, and a walk through the content view
 * finds the labels, title first, so the checks depend on the order of the views.
 */
#include "Foundation/String.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCell.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

struct Clinic : VTSecondaryCellProtocol {
    std::string name, place;
    // Inside the parentheses the names mean the parameters, which hide the members of the same
    // name.
    Clinic(std::string name, std::string place) : name(std::move(name)), place(std::move(place)) {}
    std::string title() const override { return name; }
    std::string subTitle() const override { return place; }
};

std::shared_ptr<VTSecondaryTableViewCell> makeCell() {
    return UIKit::make<VTSecondaryTableViewCell>(UIKit::UITableViewCell::CellStyle::default_, "secondary");
}

// The two labels, title first.
std::vector<std::shared_ptr<UIKit::UILabel>> labels(UIKit::UITableViewCell& cell) {
    std::vector<std::shared_ptr<UIKit::UILabel>> found;
    // A std::function, because the lambda has to call itself by name. It goes depth first and adds
    // a label before visiting its subviews, so the result follows the view order.
    std::function<void(UIKit::UIView&)> visit = [&](UIKit::UIView& view) {
        for (const auto& sub : view.subviews()) {
            if (auto label = std::dynamic_pointer_cast<UIKit::UILabel>(sub))
                found.push_back(label);
            visit(*sub);
        }
    };
    visit(*cell.contentView());
    return found;
}

// Fills the localised format with both texts, so a change of its wording does not break the tests.
std::string cardLabel(const std::string& title, const std::string& subTitle) {
    return Foundation::String::format(localizedAccessibility("LOCATIONS_CARD_AL"), {title, subTitle});
}

} // namespace

TEST(VTSecondaryTableViewCell, LocationRowIsOneElementWhateverTheSearchFlag) {
    // Each flag value gets a new cell and the same expectations, so nothing can carry over from
    // the first round.
    for (bool isFromSearch : {false, true}) {
        SCOPED_TRACE(isFromSearch);
        auto cell = makeCell();
        // The Clinic is a temporary that ends with this statement, so the cell has to hold its own
        // copy of the texts.
        cell->configData(Clinic("MERCY family CLINIC", "Springfield, IL"), isFromSearch);
        cell->setupAutomationIdentifiers("2");
        auto shown = labels(*cell);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->text(), "Mercy Family Clinic") << "each word capitalised";
        EXPECT_EQ(shown[1]->text(), "Springfield, IL");
        EXPECT_EQ(shown[0]->accessibilityIdentifier(), "secondaryTitleLabel-2");
        EXPECT_EQ(shown[1]->accessibilityIdentifier(), "secondaryDescriptionLabel-2");
        EXPECT_EQ(cell->accessibilityIdentifier(), "") << "the cell's own identifier is not touched";
        EXPECT_TRUE(cell->isAccessibilityElement());
        EXPECT_EQ(cell->accessibilityLabel(), cardLabel("Mercy Family Clinic", "Springfield, IL"));
        EXPECT_EQ(cell->accessibilityHint(), localizedAccessibility("LOCATIONS_CARD_AH"));
    }

    auto empty = makeCell();
    empty->configData(Clinic("Lakeside", ""));
    // Accepts a label with no text as well as one with empty text.
    EXPECT_EQ(labels(*empty)[1]->text().value_or(""), "");
    EXPECT_EQ(empty->accessibilityLabel(), cardLabel("Lakeside", "")) << "an empty second argument";
}

TEST(VTSecondaryTableViewCell, ProfileRowKeepsTextsAndListsBothLabels) {
    auto cell = makeCell();
    // Set beforehand to show that configure leaves the cell's own label and hint untouched.
    cell->setAccessibilityLabel("earlier row");
    cell->setAccessibilityHint("earlier hint");
    cell->configure(VTSecondaryTableViewCellItem{"EMAIL ID", "ana.berg@example.org"});
    auto shown = labels(*cell);
    EXPECT_EQ(shown[0]->text(), "EMAIL ID") << "no change of case";
    EXPECT_EQ(shown[1]->text(), "ana.berg@example.org");
    // The cell has to step back as an element, or its labels would be hidden from VoiceOver.
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), "earlier row");
    EXPECT_EQ(cell->accessibilityHint(), "earlier hint");
    auto elements = cell->accessibilityElements();
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 2u);
    EXPECT_EQ((*elements)[0], shown[0]);
    EXPECT_EQ((*elements)[1], shown[1]);
    EXPECT_TRUE(shown[0]->isAccessibilityElement());
    EXPECT_TRUE(shown[1]->isAccessibilityElement());
}

TEST(VTSecondaryTableViewCell, RowIsSixteenPointsAroundItsTwoLines) {
    auto cell = makeCell();
    cell->configure(VTSecondaryTableViewCellItem{"Phone", "(555) 010-4477"});
    // The width of 375 is required, while the height of 0 has the lowest fitting priority, so the
    // content decides the height: 74 points.
    const auto size = cell->contentView()->systemLayoutSizeFitting(
        {375, 0}, UIKit::UILayoutPriority::required(), UIKit::UILayoutPriority::fittingSizeLevel());
    EXPECT_EQ(size.height, 16 + 22 + 20 + 16);
    EXPECT_EQ(cell->selectionStyle(), UIKit::UITableViewCell::SelectionStyle::none);
}
