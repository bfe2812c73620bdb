// The practitioner screen's header and cells on their own: sizes taken from the width they are
// made at, what each configure call shows, hides and styles (also when a cell is reused), and
// how VoiceOver reads a location row.

#include "AppTestSupport/PractitionerDetailTestSupport.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Practitioner/Cells/VTDividerView.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerAboutCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerHeaderReusableView.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerLocationCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPrimaryCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTTitleCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSection.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace VantraCore;
using namespace PractitionerDetailTest;
using UIKit::CGRect;
using UIKit::NSTextAlignment;

namespace {

// A host for one view, laid out at its size.
struct Hosted {
    explicit Hosted(std::shared_ptr<UIKit::UIView> view) : view(std::move(view)) {
        // `this->view` is needed: the parameter of the same name has been moved from and is null
        // by now.
        host->addSubview(this->view);
        driver.runLoop();
    }
    template <class T = Typorum::TypographyLabel> std::shared_ptr<T> find(const std::string& identifier) {
        // Turns the loop first, so that changes made since the last lookup are laid out before a
        // test measures them.
        driver.runLoop();
        // Null when the view found is of another type than T, so a wrong identifier or type shows
        // up at the test's first use.
        return std::dynamic_pointer_cast<T>(driver.find(identifier));
    }
    std::shared_ptr<UIKit::UIView> view;
    std::shared_ptr<UIKit::UIView> host = UIKit::UIView::make();
    // Built from `host`, so it must stay declared after it; members are initialised in declaration
    // order.
    UIKit::TestDriver driver{host};
};

VTPractitionerDetailSectionItem item(std::string title, std::string description,
                                     std::optional<std::string> secondaryTitle = std::nullopt,
                                     std::optional<std::string> secondaryDescription = std::nullopt,
                                     bool tapable = false,
                                     std::optional<NSTextAlignment> alignment = std::nullopt) {
    // The item takes the image URL and the alignment before the tappable flag, while this helper
    // takes the flag first. The URL is left out, and the section type and about flag keep their
    // defaults.
    return {std::move(title),
            std::move(description),
            std::move(secondaryTitle),
            std::move(secondaryDescription),
            std::nullopt,
            alignment,
            tapable};
}

TEST(PractitionerHeaderView, ThePhotoIsAFifthOfTheWidthItWasMadeAtAndTheTextsShowAsGiven) {
    ShellTestSupport::ScopedHub hub;
    // A fifth of the width: 375 / 5 = 75 and 390 / 5 = 78.
    for (const auto& [width, side] : {std::pair{375.0, 75.0}, std::pair{390.0, 78.0}}) {
        SCOPED_TRACE(width);
        auto header = UIKit::make<VTPractitionerHeaderReusableView>(CGRect{0, 0, width, 40});
        header->configData(practitioner());
        Hosted hosted(header);
        auto photo = hosted.find<UIKit::UIImageView>("profileImageView");
        ASSERT_TRUE(photo);
        EXPECT_DOUBLE_EQ(photo->frame().width(), side);
        EXPECT_DOUBLE_EQ(photo->frame().height(), side);
        // Half the side makes the photo a circle, for example 37.5 for a side of 75.
        EXPECT_DOUBLE_EQ(photo->layer()->cornerRadius(), side / 2);
        // Overlapping the cover by 40 points; the cover runs 64 points above the safe area.
        auto cover = hosted.find<UIKit::UIImageView>("backgroundImageView");
        EXPECT_DOUBLE_EQ(cover->frame().minY(), header->safeAreaInsets().top - 64);
        EXPECT_DOUBLE_EQ(cover->frame().maxY() - photo->frame().minY(), 40);

        // A later width keeps the photo's size.
        header->setFrame(CGRect{0, 0, width + 100, 40});
        hosted.driver.runLoop();
        // At 475 points a fifth would be 95, yet the photo stays at 75: the side is fixed when the
        // header is made.
        EXPECT_DOUBLE_EQ(photo->frame().width(), side);
    }

    auto header = UIKit::make<VTPractitionerHeaderReusableView>(CGRect{0, 0, 390, 40});
    Hosted hosted(header);
    header->configData(practitioner({.status = "not accepting"}));
    EXPECT_EQ(hosted.find("nameLabel")->text(), "Anna Berg, MD");
    EXPECT_EQ(hosted.find("acceptingLabel")->text(), "Not Accepting");
    // Dereferenced to compare the colours themselves and not the pointers to them.
    EXPECT_EQ(*hosted.find("acceptingLabel")->textColor(), *VantraColor::accent());
    EXPECT_EQ(hosted.find("specialtiesTitleLabel")->text(), "Specialties");
    EXPECT_EQ(hosted.find("specialtiesDetailLabel")->text(), "Family Medicine");

    // Nothing to show keeps what is shown; a practitioner without roles empties the role lines.
    header->configData(nullptr);
    EXPECT_EQ(hosted.find("nameLabel")->text(), "Anna Berg, MD");
    header->configData(practitioner({.status = std::nullopt, .locationIDs = {}}));
    // Reads an absent text and an empty one alike, as either shows nothing.
    EXPECT_EQ(hosted.find("acceptingLabel")->text().value_or(""), "");
    EXPECT_EQ(hosted.find("specialtiesDetailLabel")->text().value_or(""), "");
    // The heading stays even when there are no specialties below it.
    EXPECT_EQ(hosted.find("specialtiesTitleLabel")->text(), "Specialties");
}

TEST(PractitionerPrimaryCell, EmptyTextsHideTheirLabelsAndTheTappableLookIsUndoneOnReuse) {
    auto cell = UIKit::make<VTPrimaryCollectionViewCell>(CGRect{0, 0, 390, 80});
    Hosted hosted(cell);
    // The suffix becomes part of each label's identifier, so lookups in this test depend on it.
    cell->setupAutomationIdentifiers("0-3");
    struct Case {
        const char* name;
        VTPractitionerDetailSectionItem item;
        std::vector<bool> hidden; // primary title, primary value, secondary title, secondary value
        bool tapable;
    };
    // The order matters, as one cell goes through all the cases. The tappable case comes first so
    // that the next one proves its colour and font are taken back, and the title hidden in the
    // second case has to reappear in the third. Absent and empty second pairs hide their labels
    // alike.
    const Case cases[] = {
        {"two pairs, tappable",
         item("Group Affiliations", "1 PLACE", "Hospital Affiliations", "3 HOSPITALS", true),
         {false, false, false, false},
         true},
        {"an empty title shows only its value",
         item("", "Female", "Languages", "English"),
         {true, false, false, false},
         false},
        {"no second pair", item("Gender", "Female"), {false, false, true, true}, false},
        {"empty second pair and first value",
         item("Years in Practice", "", "", ""),
         {false, true, true, true},
         false},
    };
    const char* labels[] = {"primaryTitleLabel-0-3", "primaryDescriptionLabel-0-3", "secondaryTitleLabel-0-3",
                            "secondaryDescriptionLabel-0-3"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->configure(c.item);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(hosted.find(labels[i])->isHidden(), c.hidden[i]) << labels[i];
        // The tappable look belongs to the two value labels; the title's colour is checked
        // separately and stays the same in every case.
        for (const char* value : {labels[1], labels[3]}) {
            auto label = hosted.find(value);
            EXPECT_EQ(*label->textColor(), c.tapable ? *VantraColor::primary() : *VantraColor::dark());
            EXPECT_EQ(label->typography(),
                      c.tapable ? VantraTypography::buttonText() : VantraTypography::bodyText());
            EXPECT_EQ(label->textAlignment(), NSTextAlignment::left);
        }
        EXPECT_EQ(*hosted.find(labels[0])->textColor(), *VantraColor::coolGrey());
    }
}

TEST(PractitionerAboutCell, TheParagraphShowsTheDescriptionInTheItemsAlignment) {
    auto cell = UIKit::make<VTPractitionerAboutCollectionViewCell>(CGRect{0, 0, 390, 80});
    Hosted hosted(cell);
    cell->setupAutomationIdentifiers("0-1");
    cell->configData(item("unused title", "Sees families.", std::nullopt, std::nullopt, false,
                          NSTextAlignment::justified));
    // The paragraph is shown in the label identified as the primary title, but its text is the
    // item's description; the item's title appears nowhere in it.
    auto label = hosted.find("primaryTitleLabel-0-1");
    EXPECT_EQ(label->text(), "Sees families.");
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::justified);
    cell->configData(item("", "Plain."));
    // An item without an alignment goes back to left, so a reused cell does not keep the justified
    // text of the item before.
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::left);
}

TEST(PractitionerLocationCell, ThePictureComesFromTheWidthAndVoiceOverReadsOneButton) {
    ShellTestSupport::ScopedHub hub;
    auto cell = UIKit::make<VTPractitionerLocationCollectionViewCell>(CGRect{0, 0, 375, 80});
    Hosted hosted(cell);
    cell->setupAutomationIdentifiers("1-1");
    cell->configData({"Clinic A", "1 Main Street\nBoston, MA 02114", std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, false, false, VTPractitionerDetailSectionType::locations});
    auto picture = hosted.find<UIKit::UIImageView>("locationImageView-1-1");
    // 63.75 is 0.17 of the 375 point width, and the corner radius of 11.25 is 0.03 of it.
    EXPECT_DOUBLE_EQ(picture->frame().width(), 63.75);
    EXPECT_DOUBLE_EQ(picture->frame().height(), 63.75);
    EXPECT_DOUBLE_EQ(picture->layer()->cornerRadius(), 11.25);
    EXPECT_EQ(hosted.find("locationNameLabel-1-1")->text(), "Clinic A");
    EXPECT_EQ(*hosted.find("locationAddressLabel-1-1")->textColor(), *VantraColor::greyDark());

    const auto& content = cell->contentView();
    // The content view is a single element, so VoiceOver reads name and address in one go instead
    // of stopping at each label.
    EXPECT_TRUE(content->isAccessibilityElement());
    EXPECT_EQ(content->accessibilityTraits(), UIKit::UIAccessibilityTraits::button);
    // Name and address are joined by a comma, and the line break inside the address is kept.
    EXPECT_EQ(content->accessibilityLabel(), "Location: Clinic A, 1 Main Street\nBoston, MA 02114");
    EXPECT_EQ(content->accessibilityHint(), "Double tap to see the location's details.");
}

TEST(PractitionerTitleCell, OnlyTheAboutHeaderFoldsAndItsArrowTurnsAtOnce) {
    auto cell = UIKit::make<VTTitleCollectionViewCell>(CGRect{0, 0, 390, 55});
    Hosted hosted(cell);
    cell->setupAutomationIdentifiers("0-0");
    // The arrow is looked for among the cell's direct subviews, not inside its content view. The
    // lambda runs at once and gives null when there is no image view, which the assertion below
    // catches.
    auto arrow = [&] {
        for (const auto& subview : cell->subviews())
            if (auto image = std::dynamic_pointer_cast<UIKit::UIImageView>(subview))
                return image;
        return std::shared_ptr<UIKit::UIImageView>();
    }();
    ASSERT_TRUE(arrow);

    cell->configure({"About", {}, VTPractitionerDetailSectionType::about});
    EXPECT_EQ(hosted.find("titleLabel-0-0")->text(), "About");
    EXPECT_FALSE(arrow->isHidden());
    ASSERT_EQ(cell->accessories().size(), 1u);
    const auto& disclosure = cell->accessories()[0];
    EXPECT_EQ(disclosure.displayedState(), UIKit::UICellAccessory::DisplayedState::always);
    EXPECT_EQ(disclosure.outlineOptions().style, UIKit::UICellAccessory::OutlineDisclosureStyle::header);
    // The system's disclosure mark is made invisible but still folds the section; the cell's own
    // arrow is what the patient sees.
    EXPECT_EQ(*disclosure.outlineOptions().tintColor, *UIKit::UIColor::clear());

    cell->updateArrowImage(false);
    // Compared without finishing animations first, so the turn has to be in place when the call
    // returns. False is half a turn, true the upright arrow.
    EXPECT_EQ(arrow->transform(), UIKit::CGAffineTransform::makeRotation(std::numbers::pi));
    cell->updateArrowImage(true);
    EXPECT_EQ(arrow->transform(), UIKit::CGAffineTransform::identity());

    // Reused for the locations' header: no arrow and nothing that folds.
    cell->configure({"Locations", {}, VTPractitionerDetailSectionType::locations});
    EXPECT_TRUE(arrow->isHidden());
    // The disclosure has to be removed as well as the arrow, or the locations header would still
    // fold when tapped.
    EXPECT_TRUE(cell->accessories().empty());
}

TEST(PractitionerDividerView, TheLineSitsInsideItsInsets) {
    auto divider = UIKit::make<VTDividerView>(CGRect{0, 0, 390, 17});
    Hosted hosted(divider);
    ASSERT_EQ(divider->subviews().size(), 1u);
    // Insets of 8 on both sides leave 390 - 16 = 374 points. The 1 point line starts at 12, which
    // leaves 17 - 13 = 4 points below it.
    EXPECT_EQ(divider->subviews()[0]->frame(), (CGRect{8, 12, 374, 1}));
}

} // namespace
