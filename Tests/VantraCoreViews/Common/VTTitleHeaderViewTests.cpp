// The title headers: the title header's VoiceOver prefix runs into the title and its style can
// be changed at any time; the subtitle header shows only the texts its source has.

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleHeaderView.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleDataSource.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleHeaderView.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::VantraTypography;

// One header is configured twice with a style change in between. The label found after the first
// configuration is kept and checked again at the end, so reconfiguring has to update that same
// label and not swap in another.
TEST(VTTitleHeaderViewTest, ThePrefixRunsIntoTheTitleAndTheStyleAppliesAtOnce) {
    auto header = make<VantraCore::VTTitleHeaderView>("VTTitleHeaderView");
    header->setFrame({0, 0, 390, 50});
    TestDriver driver(header);
    header->config("Cardiology");
    auto title = std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("titleLabel-Cardiology"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->accessibilityLabel(), "Cardiology");
    EXPECT_EQ(title->typography(), VantraTypography::header5());

    // No configuration and no run loop turn stand between the change and the check, so the setter
    // itself has to reach the label.
    header->setTitleTypography(VantraTypography::header4());
    EXPECT_EQ(title->typography(), VantraTypography::header4());
    // The prefix goes into the VoiceOver label only; the identifier is still built from the title
    // alone.
    header->config("Clinics", VantraCore::localizedAccessibility("SERACH_RESULTS_AL"));
    EXPECT_EQ(title->accessibilityIdentifier(), "titleLabel-Clinics");
    EXPECT_EQ(title->accessibilityLabel(), "Search results, Clinics");
    EXPECT_EQ(title->typography(), VantraTypography::header4()) << "configuring keeps the style";
}

// A source with fixed texts, where nullopt means that the text is missing.
class Section : public VantraCore::VTTitleSubtitleDataSource {
public:
    Section(std::optional<std::string> title, std::optional<std::string> subtitle)
        : title_(std::move(title)), subtitle_(std::move(subtitle)) {}
    std::optional<std::string> title() const override { return title_; }
    std::optional<std::string> subtitle() const override { return subtitle_; }

private:
    std::optional<std::string> title_, subtitle_;
};

// The three sources go through one header in turn, so each case starts from what the last one
// left. The second has to drop the identifier "titleLabel-Provider" again, and the third has to
// bring both labels back.
TEST(VTTitleSubtitleHeaderViewTest, OnlyTheTextsTheSourceHasAreShownOnAReusedHeader) {
    auto header = make<VantraCore::VTTitleSubtitleHeaderView>("VTTitleSubtitleHeaderView");
    header->setFrame({0, 0, 390, 120});
    TestDriver driver(header);
    struct Case {
        std::optional<std::string> title, subtitle;
        std::string titleIdentifier, subtitleIdentifier;
    };
    for (const Case& c : std::vector<Case>{
             {"Provider", std::nullopt, "titleLabel-Provider", "subtitleLabel"},
             {std::nullopt, std::nullopt, "titleLabel", "subtitleLabel"},
             {"Provider", "Gender", "titleLabel-Provider", "subtitleLabel-Gender"},
         }) {
        SCOPED_TRACE(c.titleIdentifier + " " + c.subtitleIdentifier);
        // The Section is a temporary that ends with this statement, so a header that kept a
        // reference to it would read a dead object in the run loop turn below.
        header->configure(Section(c.title, c.subtitle));
        driver.runLoop();
        auto title = driver.find(c.titleIdentifier);
        auto subtitle = driver.find(c.subtitleIdentifier);
        // A label without text must still be found under its bare identifier; being hidden is
        // checked separately.
        ASSERT_TRUE(title && subtitle);
        EXPECT_EQ(driver.isVisible(*title), c.title.has_value());
        EXPECT_EQ(driver.isVisible(*subtitle), c.subtitle.has_value());
    }
    // Both shown: 20 points apart, 20 points in from each side.
    auto title = driver.find("titleLabel-Provider");
    // These lookups need the last case to be the one with both texts.
    auto subtitle = driver.find("subtitleLabel-Gender");
    // The frames are compared without converting them, which holds only while both labels share a
    // superview.
    EXPECT_EQ(subtitle->frame().minY() - title->frame().maxY(), 20);
    EXPECT_EQ(title->convert(title->bounds(), header.get()).minX(), 20);
}

} // namespace
