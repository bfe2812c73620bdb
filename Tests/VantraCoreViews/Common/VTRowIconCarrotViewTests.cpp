// The icon row: which parts each row type shows with an icon, a photo address or neither, and
// whether a download starts; a row reused for another type; identifiers; VoiceOver order and
// hints; the action button's taps; and the row's geometry.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsImageAssets.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIAccessibility.h"

namespace {

using namespace UIKit;
using SharedCellsTest::PhotoServer;
using VantraCore::VantraColor;
using VantraCore::VTRowIconCarrotView;
using VantraCore::VTRowIconCarrotViewData;
using VantraCore::VTRowViewType;

// Serves both as the row's text and as the suffix of the part identifiers, so "titleLabel-Annual
// physical" is how a test finds the title label.
const std::string title = "Annual physical";

// One picture for every row, so a test can tell it is the one shown.
const std::shared_ptr<UIImage>& icon() {
    // The static keeps one image object for all calls, which lets a test compare the shown image
    // with icon() directly.
    static const auto phone = VantraCore::image(VantraCore::VTAppointmentDetailsImageAssets::phone);
    return phone;
}

// All three texts are filled, so a hidden label in a test comes from a change that test made.
// Picture and address are both absent unless given.
std::shared_ptr<VTRowIconCarrotViewData> rowData(VTRowViewType type, std::shared_ptr<UIImage> image = nullptr,
                                                 std::optional<std::string> url = std::nullopt) {
    return std::make_shared<VTRowIconCarrotViewData>(title, "Yearly check-up", "30 minutes", std::move(image),
                                                     std::move(url), std::move(type));
}

// The test framework builds a new fixture for each test, so the row starts without data and
// nothing carries over between tests; reuse is tested by setting data several times within one
// test.
class VTRowIconCarrotViewTest : public ::testing::Test {
protected:
    std::shared_ptr<VTRowIconCarrotView> row = make<VTRowIconCarrotView>();
    std::shared_ptr<UIView> host = UIView::make();
    // Created late, in SetUp, because it needs the host with the row already placed in it.
    std::unique_ptr<TestDriver> driver;

    void SetUp() override {
        // As in a table row: a fixed width, the height the content needs.
        host->addSubview(row);
        // If this stayed on, constraints made from the row's zero frame would conflict with the
        // ones below.
        row->setTranslatesAutoresizingMaskIntoConstraints(false);
        // There is no bottom or height constraint, so the row's height comes from its content. The
        // 390 width is the base of the frame checks further down.
        NSLayoutConstraint::activate({row->topAnchor().constraintEqualTo(host->topAnchor(), 100),
                                      row->leadingAnchor().constraintEqualTo(host->leadingAnchor()),
                                      row->widthAnchor().constraintEqualToConstant(390)});
        driver = std::make_unique<TestDriver>(host);
    }
    // A missing part is recorded as a failure but does not stop the test, and null is returned.
    // The cast is unchecked, so the caller has to name the part's real class. Hidden parts are
    // found too; visibility is a separate question for shows().
    template <class T = UIView> std::shared_ptr<T> part(const std::string& identifier) const {
        auto found = driver->find(identifier);
        EXPECT_TRUE(found) << identifier;
        return std::static_pointer_cast<T>(found);
    }
    // The suffix must match the title of the data set last. The view is looked up again on each
    // call because its identifier changes with the data.
    std::shared_ptr<UIImageView> circle(const std::string& suffix = title) const {
        return part<UIImageView>("imageView-" + suffix);
    }
    // The icon view is taken to be the circle's first subview; the circle's own image is kept for
    // photos.
    std::shared_ptr<UIImageView> innerIcon() const {
        return std::static_pointer_cast<UIImageView>(circle()->subviews().at(0));
    }
    // Asked from the row and not looked up by identifier, because the button's identifier depends
    // on the button title and stays behind when a later type hides it.
    std::shared_ptr<VantraCore::SecondaryButton> button() const {
        return std::static_pointer_cast<VantraCore::SecondaryButton>(row->getRowButtonSource());
    }
    // A null view counts as not shown, so a failed lookup does not crash here.
    bool shows(const std::shared_ptr<UIView>& view) const { return view && driver->isVisible(*view); }
};

TEST_F(VTRowIconCarrotViewTest, EachRowTypeShowsItsPartsAndOnlyAPhotoAddressStartsADownload) {
    PhotoServer photos;
    enum Source { iconImage, urlOnly, neither };
    const std::pair<VTRowViewType, const char*> types[] = {
        {VTRowViewType::iconLink("Change"), "iconLink"},
        {VTRowViewType::iconButton("Change"), "iconButton"},
        {VTRowViewType::icon(), "icon"},
        {VTRowViewType::iconCarrot(), "iconCarrot"},
        {VTRowViewType::noIconCarrot(), "noIconCarrot"},
    };
    int photoNumber = 0;
    std::size_t photoRequests = 0;
    // One row for every case, as a table reuses it.
    for (const auto& [type, name] : types) {
        // Five types times three sources make fifteen cases on the same row, each starting from
        // whatever the case before left behind.
        for (const Source source : {iconImage, urlOnly, neither}) {
            SCOPED_TRACE(std::string(name) + " source " + std::to_string(source));
            // A fresh address each time, so no case is served from the memory cache.
            const auto url = photos.url("/a.png?n=" + std::to_string(++photoNumber));
            // The icon case passes the address as well, so it also proves that an icon suppresses
            // the download; only the last source leaves the address out.
            row->setViewData(rowData(type, source == iconImage ? icon() : nullptr,
                                     source == neither ? std::nullopt : std::optional(url)));
            const bool hasLeftColumn = type.kind() != VTRowViewType::Case::noIconCarrot;
            const bool hasButton = type.buttonTitle().has_value();
            const bool hasChevron = type.kind() == VTRowViewType::Case::iconCarrot ||
                                    type.kind() == VTRowViewType::Case::noIconCarrot;
            // The type plays no part here: a noIconCarrot row with only an address still starts
            // the download although its left column is hidden. That is why the total below is five
            // and not four.
            const bool downloads = source == urlOnly;

            // Checked before the loop runs, while a started download is still pending; afterwards
            // it might already have finished.
            EXPECT_EQ(ImageLoader::pendingURL(*circle()).has_value(), downloads);
            driver->runLoop();
            // With neither picture nor address the circle goes away, but the left column around it
            // stays visible and empty.
            EXPECT_EQ(shows(circle()), hasLeftColumn && source != neither);
            EXPECT_EQ(shows(circle()->superview()), hasLeftColumn); // the left column
            EXPECT_EQ(shows(button()), hasButton);
            EXPECT_EQ(shows(part("carrotImageView-" + title)), hasChevron);
            EXPECT_EQ(innerIcon()->image() != nullptr, source == iconImage);
            for (const char* label : {"titleLabel-", "subtitleLabel-", "infoLabel-"})
                EXPECT_TRUE(shows(part(label + title))) << label;
            // The next row data cancels a pending download: wait until this one has been asked
            // for, so the count below does not depend on how fast the request went out.
            if (downloads) {
                // The expected total is raised before the wait: the first address case waits for
                // one request, the fifth for five.
                EXPECT_TRUE(photos.server.waitForRequests(++photoRequests));
            }
        }
    }
    // A photo is asked for once per address-bearing case, an icon never causes a request.
    photos.server.waitForRequests(5);
    // The count goes by path, so the differing queries add up. Of the addresses numbered 1 to 15,
    // only 2, 5, 8, 11 and 14 are fetched.
    EXPECT_EQ(photos.server.requestCount("/a.png"), 5u);
}

TEST_F(VTRowIconCarrotViewTest, APhotoFillsTheCircleAndAnIconSitsSmallInsideItWithoutADownload) {
    PhotoServer photos;
    row->setViewData(rowData(VTRowViewType::iconCarrot(), nullptr, photos.url("/a.png")));
    // The photo has to have arrived before the clock is moved on, since the fade starts from its
    // arrival.
    ASSERT_TRUE(SharedCellsTest::settle(*circle()));
    driver->advance(1); // the fade-in
    driver->runLoop();
    // This is the photo's own size; the view showing it stays at 48 by 48, as checked below.
    EXPECT_EQ(circle()->image()->size(), (CGSize{240, 240}));
    EXPECT_FALSE(innerIcon()->image());
    // The row's padding is 20 points at the side and 16 at the top. A corner radius of 24, half
    // the side of 48, makes the square a full circle, and masking cuts the photo to it.
    EXPECT_EQ(circle()->convert(circle()->bounds(), row.get()), (CGRect{20, 16, 48, 48}));
    EXPECT_EQ(circle()->layer()->cornerRadius(), 24);
    EXPECT_TRUE(circle()->layer()->masksToBounds());
    EXPECT_EQ(circle()->backgroundColor(), VantraColor::ultraLightGray());

    // Both given: the icon wins, the photo goes and nothing more is fetched.
    row->setViewData(rowData(VTRowViewType::iconCarrot(), icon(), photos.url("/b.png")));
    driver->runLoop();
    EXPECT_EQ(innerIcon()->image(), icon());
    EXPECT_FALSE(circle()->image());
    // An icon of 24 points centred in the 48-point circle leaves (48 - 24) / 2 = 12 points on each
    // side.
    EXPECT_EQ(innerIcon()->frame(), (CGRect{12, 12, 24, 24}));
    EXPECT_EQ(innerIcon()->contentMode(), UIViewContentMode::scaleAspectFit);
    EXPECT_EQ(photos.server.requestCount("/b.png"), 0u);
}

TEST_F(VTRowIconCarrotViewTest, AReusedRowShowsExactlyThePartsOfItsNewType) {
    row->setViewData(rowData(VTRowViewType::iconLink("Change")));
    driver->runLoop();
    ASSERT_TRUE(shows(part("rowButton-Change")));
    EXPECT_EQ(button()->titleColor(UIControl::State::normal), VantraColor::primary());
    EXPECT_EQ(button()->layer()->borderColor(), UIColor::clear()->cgColor()); // the link look
    // The link keeps the 2-point border and only makes it clear, so switching between link and
    // outlined button changes a colour and not the border's width.
    EXPECT_EQ(button()->layer()->borderWidth(), 2);

    row->setViewData(rowData(VTRowViewType::iconCarrot(), icon()));
    driver->runLoop();
    EXPECT_FALSE(shows(button()));
    EXPECT_TRUE(shows(part("carrotImageView-" + title)));
    // Hiding the button does not reset it, so its identifier or data say nothing about whether the
    // current row has an action; visibility does.
    EXPECT_EQ(button()->accessibilityIdentifier(), "rowButton-Change"); // kept while hidden
    EXPECT_EQ(button()->buttonData()->title, "Change");

    row->setViewData(rowData(VTRowViewType::iconButton("Change")));
    driver->runLoop();
    EXPECT_TRUE(shows(button()));
    EXPECT_FALSE(shows(part("carrotImageView-" + title)));
    EXPECT_EQ(button()->layer()->borderColor(), VantraColor::primary()->cgColor()); // outlined

    // An icon is supplied on purpose: the type alone must hide the left column. The next row then
    // has to bring back both the circle and the column around it, as either one left hidden would
    // keep the icon away.
    row->setViewData(rowData(VTRowViewType::noIconCarrot(), icon()));
    driver->runLoop();
    EXPECT_FALSE(shows(circle()));
    row->setViewData(rowData(VTRowViewType::iconCarrot(), icon()));
    driver->runLoop();
    EXPECT_TRUE(shows(circle()));
    EXPECT_TRUE(shows(circle()->superview()));

    row->setViewData(rowData(VTRowViewType::icon(), icon()));
    driver->runLoop();
    EXPECT_FALSE(shows(button()));
    EXPECT_FALSE(shows(part("carrotImageView-" + title)));
}

TEST_F(VTRowIconCarrotViewTest, DefaultDataShowsOnlyTheChevronAndNoDataKeepsTheRow) {
    EXPECT_TRUE(row->subviews().empty()); // nothing arranged before data comes
    // Default data has no title, so the identifiers end at the hyphen, and its type is one that
    // shows the chevron.
    row->setViewData(std::make_shared<VTRowIconCarrotViewData>());
    driver->runLoop();
    for (const char* name : {"imageView-", "titleLabel-", "subtitleLabel-", "infoLabel-"})
        EXPECT_FALSE(shows(part(name))) << name;
    EXPECT_TRUE(shows(part("carrotImageView-")));
    EXPECT_FALSE(shows(button()));
    EXPECT_EQ(button()->accessibilityIdentifier(), "secondaryButton-small");
    // Counted after the first data, which is when the parts are arranged. Later data must reuse
    // that arrangement, so both counts have to be the same at the end.
    const auto arranged = row->subviews().size();
    const auto constraints = row->constraints().size();

    row->setViewData(rowData(VTRowViewType::iconCarrot()));
    // A full row comes directly before this one, so the subtitle label has to be hidden again and
    // not merely left unset.
    auto emptyTitle = rowData(VTRowViewType::iconCarrot());
    emptyTitle->setSubtitle(std::nullopt);
    row->setViewData(emptyTitle);
    driver->runLoop();
    EXPECT_FALSE(shows(part("subtitleLabel-" + title)));
    EXPECT_TRUE(shows(part("infoLabel-" + title)));

    // None: the texts stay, the identifiers lose their suffix; nothing is arranged twice.
    row->setViewData(nullptr);
    driver->runLoop();
    // Null data clears the identifier suffix but not the text, so the label is found under the
    // bare prefix while it still shows the old title.
    EXPECT_EQ(part<UILabel>("titleLabel-")->text(), title);
    EXPECT_TRUE(shows(part("titleLabel-")));
    EXPECT_EQ(row->subviews().size(), arranged);
    EXPECT_EQ(row->constraints().size(), constraints); // the main stack's edges, once

    auto blank = rowData(VTRowViewType::iconCarrot());
    // Empty and missing differ: the default data above has no title and hides the label, while an
    // empty string keeps it.
    blank->setTitle("");
    row->setViewData(blank);
    driver->runLoop();
    EXPECT_TRUE(shows(part("titleLabel-"))); // an empty title still has its line
}

TEST_F(VTRowIconCarrotViewTest, VoiceOverReadsThePartsInOrderWithTheHintsOfTheRowType) {
    using VantraCore::VTAppointmentDetailsImageAssets;
    struct Case {
        VTRowViewType type;
        std::vector<std::string> order;
    };
    const std::vector<std::string> texts{"titleLabel-" + title, "subtitleLabel-" + title,
                                         "infoLabel-" + title};
    // Builds the expected reading order as picture, three texts, then the trailing control. The
    // first list is taken by value and extended, so the shared texts stay unchanged for the next
    // case.
    const auto with = [&](std::vector<std::string> front, std::vector<std::string> back) {
        front.insert(front.end(), texts.begin(), texts.end());
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    const Case cases[] = {
        {VTRowViewType::iconLink("change the visit"),
         with({"imageView-" + title}, {"rowButton-change the visit"})},
        {VTRowViewType::iconButton("add"), with({"imageView-" + title}, {"rowButton-add"})},
        {VTRowViewType::icon(), with({"imageView-" + title}, {})},
        {VTRowViewType::iconCarrot(), with({"imageView-" + title}, {"carrotImageView-" + title})},
        {VTRowViewType::noIconCarrot(), with({}, {"carrotImageView-" + title})},
    };
    for (const auto& c : cases) {
        // The icon makes the circle visible; with neither picture nor address it would be hidden
        // and drop out of the reading order.
        row->setViewData(rowData(c.type, icon()));
        driver->runLoop();
        std::vector<std::string> read;
        for (const auto& element : UIAccessibility::elements(row))
            read.push_back(element->accessibilityIdentifier());
        EXPECT_EQ(read, c.order);
        // The row must not be an element itself, since that would hide its parts from VoiceOver.
        // The table cell makes the opposite choice for its card.
        EXPECT_FALSE(row->isAccessibilityElement());
        // Looked up for each type, also those that hide the chevron; the checks on it are made
        // only in the chevron cases.
        const auto chevron = part("carrotImageView-" + title);
        switch (c.type.kind()) {
        case VTRowViewType::Case::iconLink:
        case VTRowViewType::Case::iconButton:
            // The button title is put into the sentence as it stands: "change the visit" gives
            // "Double tap to change the visit."
            EXPECT_EQ(button()->accessibilityHint(), "Double tap to " + *c.type.buttonTitle() + ".");
            EXPECT_EQ(circle()->accessibilityLabel(), ""); // nothing left from the iconCarrot row before
            break;
        case VTRowViewType::Case::iconCarrot:
            // Only this type is checked for the title on its picture; it then shares the chevron
            // checks with the type that has no left column.
            EXPECT_EQ(circle()->accessibilityLabel(), title);
            [[fallthrough]];
        case VTRowViewType::Case::noIconCarrot:
            EXPECT_EQ(chevron->accessibilityLabel(), "Show more");
            EXPECT_EQ(chevron->accessibilityHint(), "Double tap to open " + title + ".");
            break;
        case VTRowViewType::Case::icon:
            break;
        }
    }
    // Without a title the chevron's hint is filled with the empty text.
    row->setViewData(std::make_shared<VTRowIconCarrotViewData>());
    // No loop has run since the data was set, so the hint has to be in place as soon as
    // setViewData returns.
    EXPECT_EQ(part("carrotImageView-")->accessibilityHint(), "Double tap to open .");
}

TEST_F(VTRowIconCarrotViewTest, EachTapOfTheActionButtonCallsTheCallbackOnce) {
    row->setViewData(rowData(VTRowViewType::iconButton("Change")));
    driver->runLoop();
    // The tap reports true because it reached the button, even though there is nothing to call
    // yet.
    EXPECT_TRUE(driver->tap("rowButton-Change")); // no callback: nothing happens
    int taps = 0;
    // Set once, after the data; the two taps below then have to add exactly one each.
    row->setRowButtonActionCallback([&] { ++taps; });
    EXPECT_TRUE(driver->tap("rowButton-Change"));
    EXPECT_TRUE(driver->tap("rowButton-Change"));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(button()->contentHorizontalAlignment(), UIControl::ContentHorizontalAlignment::trailing);
    EXPECT_EQ(button()->frame().height(), 32);

    // Long texts wrap beside the button; its title keeps its full width.
    auto data = rowData(VTRowViewType::iconButton("Directions"));
    // The long subtitle competes with the button for the row's width, so the text has to give way
    // and wrap while the button keeps at least its natural width.
    data->setSubtitle("233 Newbury Street, Boston, MA 02116, on the second floor behind the pharmacy");
    row->setViewData(data);
    driver->runLoop();
    EXPECT_GE(button()->frame().width(), button()->intrinsicContentSize().width);
}

TEST_F(VTRowIconCarrotViewTest, StylesLineLimitAndCustomSpacesComeFromTheData) {
    const std::string longText =
        "A long subtitle that certainly needs more than two lines of text to be shown "
        "in full in a row of this width, and then some more words to be sure.";
    // After the type come the subtitle's line limit, then a colour and a typography each for
    // title, subtitle and information, then the alignment, the gap below the title and the gap
    // below the subtitle. The pairs differ from one another, so swapped arguments would show up in
    // the checks.
    auto data = std::make_shared<VTRowIconCarrotViewData>(
        longText, longText, longText, nullptr, std::nullopt, VTRowViewType::iconCarrot(), 2,
        VantraColor::primary(), VantraCore::VantraTypography::bodyText(), VantraColor::accent(),
        VantraCore::VantraTypography::tag(), VantraColor::dark(), VantraCore::VantraTypography::header5(),
        UIStackView::Alignment::top, 8, 4);
    row->setViewData(data);
    driver->runLoop();
    auto titleLabel = part<Typorum::TypographyLabel>("titleLabel-" + longText);
    auto subtitle = part<Typorum::TypographyLabel>("subtitleLabel-" + longText);
    auto info = part<Typorum::TypographyLabel>("infoLabel-" + longText);
    EXPECT_EQ(titleLabel->textColor(), VantraColor::primary());
    EXPECT_EQ(titleLabel->typography(), VantraCore::VantraTypography::bodyText());
    EXPECT_EQ(subtitle->textColor(), VantraColor::accent());
    EXPECT_EQ(subtitle->typography(), VantraCore::VantraTypography::tag());
    EXPECT_EQ(info->typography(), VantraCore::VantraTypography::header5());
    EXPECT_EQ(subtitle->numberOfLines(), 2);
    EXPECT_EQ(subtitle->lineBreakMode(), NSLineBreakMode::byTruncatingTail);
    // Exactly 40 points, so the text fills both permitted lines and is cut there, while the same
    // text without a limit exceeds 44 points in the other labels.
    EXPECT_EQ(subtitle->frame().height(), 2 * 20);   // two lines of the tag style
    EXPECT_GT(titleLabel->frame().height(), 2 * 22); // title and information wrap without a limit
    EXPECT_GT(info->frame().height(), 2 * 22);
    EXPECT_EQ(subtitle->frame().minY() - titleLabel->frame().maxY(), 8);
    EXPECT_EQ(info->frame().minY() - subtitle->frame().maxY(), 4);
    // No circle: the empty left column keeps its 16-point gap; the chevron sits at the top of its
    // column.
    EXPECT_EQ(titleLabel->convert(titleLabel->bounds(), row.get()).minX(), 20 + 16);
    auto chevron = part("carrotImageView-" + longText);
    // The chevron's left edge is at 390 - 20 - 24 = 346. The wrapped texts make the row much
    // taller than the chevron, so a top of 16 tells top alignment from centring.
    EXPECT_EQ(chevron->convert(chevron->bounds(), row.get()), (CGRect{390 - 20 - 24, 16, 24, 24}));
}

} // namespace
