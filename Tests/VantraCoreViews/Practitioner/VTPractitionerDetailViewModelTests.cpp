// The practitioner screen's view model: the location fetch (one request at a time, failures
// left out and told once, every write on the main queue), the about rows built from the practitioner, the
// schedule rule, the row choice, the booking record and the page model's identities.

#include "AppTestSupport/PractitionerDetailTestSupport.h"

#include "Foundation/RunLoop.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace PractitionerDetailTest;
using Foundation::IndexPath;
using Strings = std::vector<std::string>;

namespace {

// Runs the view model against a recording location service and a recording view, then compares the
// order of reported events with the page data left behind. `open` builds a view model around one
// practitioner and attaches the current `view`. The test starts the fetch, and `loaded` turns the
// main loop until that view has heard "ended". The tests share nothing, since gtest builds a new
// fixture for each; within one test, every view model opened reports to whatever `view` points at
// when `open` runs.
struct ViewModelTest : ::testing::Test {
    std::shared_ptr<VTPractitionerDetailViewModel> open(const std::shared_ptr<VTPractitionerModel>& model) {
        auto viewModel = UIKit::make<VTPractitionerDetailViewModel>(
            std::make_shared<UnusedPractitionerService>(), locations, std::nullopt, model);
        // Attached before the view model is handed out, so that "started" is recorded too. A test
        // that replaces `view` has to call `open` again, because an earlier view model keeps
        // reporting to the old one.
        viewModel->setView(view);
        return viewModel;
    }
    bool loaded() {
        // Searches the whole history of `view`, so after one finished fetch it is true at once. A
        // second fetch in the same test needs a new RecordingView to be waited for. The result is
        // false when "ended" has not come within 10 seconds.
        const bool ended = Foundation::RunLoop::main().runUntil(
            [&] {
                const auto events = view->events();
                return std::find(events.begin(), events.end(), "ended") != events.end();
            },
            10);
        Foundation::RunLoop::main().drain(); // a failure is told after the end
        return ended;
    }
    static Strings titles(const VTPractitionerDetailSection& section) {
        Strings result;
        for (const auto& item : section.items)
            result.push_back(item.title);
        return result;
    }

    // Declared first, so the hub exists before the service and the view are made and is taken down
    // after them.
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<RecordingLocationService> locations = std::make_shared<RecordingLocationService>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
};

TEST_F(ViewModelTest, LocationsAreFetchedOneAtATimeAndAFailureIsLeftOut) {
    locations->locations = {{"a", location("a")}, {"b", location("b")}, {"c", location("c")}};
    // "b" is in the map as well, so its failure comes from this list and not from a missing
    // location.
    locations->failing = {"b"};
    auto viewModel = open(practitioner({.locationIDs = {"a", "b", "c"}}));
    viewModel->fetchPractitionerDetails();
    // The sections come at once, before any location.
    ASSERT_EQ(viewModel->pageData().size(), 2u);
    // The main loop has not turned since the fetch began, and locations are written on the main
    // queue, so none can be here yet.
    EXPECT_TRUE(viewModel->pageData()[1].items.empty());
    ASSERT_TRUE(loaded());

    // "c" is still requested after "b" fails: one failure does not stop the chain.
    EXPECT_EQ(locations->requested(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(locations->maxInFlight(), 1);
    // The error follows "ended" because the failure is held back until the last request is done.
    EXPECT_EQ(view->events(), (Strings{"started", "ended", "error"}));
    EXPECT_TRUE(view->allOnMainThread());
    EXPECT_EQ(titles(viewModel->pageData()[1]), (Strings{"Clinic A", "Clinic C"}));
    EXPECT_EQ(viewModel->pageData()[1].items[1].description, "1 Main Street\nBoston, MA 02114");

    // Row 2 of the locations section is the second location fetched: the third id.
    viewModel->didSelect(IndexPath(2, 1));
    // The rows are the header, Clinic A and Clinic C. Row 2 less the header is item 1, which is
    // "c"; indexing the practitioner's ids by row instead would open "b".
    EXPECT_EQ(view->events().back(), "open c");
}

TEST_F(ViewModelTest, AnIdListedTwiceGivesTwoRowsAndNoIdsEndAtOnce) {
    locations->locations = {{"a", location("a")}};
    auto twice = open(practitioner({.locationIDs = {"a", "a", "unknown"}}));
    twice->fetchPractitionerDetails();
    ASSERT_TRUE(loaded());
    // Ids are not merged: the repeated "a" costs a second request and gives a second row.
    EXPECT_EQ(locations->requested(), (Strings{"a", "a", "unknown"}));
    EXPECT_EQ(titles(twice->pageData()[1]), (Strings{"Clinic A", "Clinic A"}));
    // The two rows have equal texts but differ in identity, which a list needs to hold both.
    EXPECT_NE(twice->pageData()[1].items[0], twice->pageData()[1].items[1]);
    EXPECT_EQ(view->events().back(), "error") << "the unknown location is told";

    // The old recorder already holds "ended", so `loaded` would return without waiting for the
    // second view model.
    view = std::make_shared<RecordingView>();
    auto none = open(practitioner({.locationIDs = {}}));
    none->fetchPractitionerDetails();
    ASSERT_TRUE(loaded());
    // With nothing to request, the start is still paired with an end, so a loading indicator would
    // not be left running.
    EXPECT_EQ(view->events(), (Strings{"started", "ended"}));
    EXPECT_TRUE(none->pageData()[1].items.empty());
}

TEST_F(ViewModelTest, HeaderRowsAboutRowsAndRowsWithoutALocationOpenNothing) {
    locations->locations = {{"a", location("a")}};
    auto viewModel = open(practitioner({.locationIDs = {"a"}}));
    viewModel->fetchPractitionerDetails();
    ASSERT_TRUE(loaded());
    // Paths are (row, section). In turn: the locations header, one past the single location, a
    // negative row, the about header, an about row, and a section that does not exist.
    for (const auto& path : {IndexPath(0, 1), IndexPath(2, 1), IndexPath(-1, 1), IndexPath(0, 0),
                             IndexPath(3, 0), IndexPath(0, 2)})
        viewModel->didSelect(path);
    EXPECT_EQ(view->events(), (Strings{"started", "ended"}));
    // The one valid row, as proof that the silence above is not a view model that never opens
    // anything.
    viewModel->didSelect(IndexPath(1, 1));
    EXPECT_EQ(view->events().back(), "open a");
}

TEST_F(ViewModelTest, TheBookingRecordCarriesThePatientThePractitionerAndTheLocationsSoFar) {
    ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
    locations->locations = {{"a", location("a")}, {"b", location("b")}};
    auto model = practitioner({.locationIDs = {"a", "b"}});
    auto viewModel = open(model);
    viewModel->fetchPractitionerDetails();
    // Taken before the main loop has turned, so it shows the record of a patient who books while
    // locations are still loading.
    const auto before = viewModel->getBookTransactionData();
    ASSERT_TRUE(loaded());
    const auto after = viewModel->getBookTransactionData();

    EXPECT_EQ(before.patientID, "pat-1001");
    EXPECT_EQ(before.practitionerData, model);
    // The list is present but empty, not absent, even before the first location arrives.
    EXPECT_EQ(before.locationList, std::vector<std::shared_ptr<VTLocationModel>>{});
    ASSERT_TRUE(after.locationList);
    EXPECT_EQ(after.locationList->size(), 2u);
    EXPECT_FALSE(after.reason || after.slotData || after.selectedLocationData || after.appointmentNotes);

    // The same view model loses the patient id once the keychain is emptied, so the id is read at
    // each call and not kept from an earlier one.
    VTKeychainWrapper::current()->removeAllKeys();
    EXPECT_FALSE(viewModel->getBookTransactionData().patientID);
}

TEST_F(ViewModelTest, AboutRowsFollowThePractitionersValues) {
    struct Case {
        const char* name;
        PractitionerData data;
        Strings descriptions, secondaryDescriptions;
    };
    // Each case overrides some of the default practitioner data. The lists hold the left and right
    // texts of the five rows in order; a missing value gives an empty text and the row stays, so
    // positions do not shift. Counts pick their noun: 1 gives "1 PLACE", 2 gives "2 PLACES".
    const Case cases[] = {
        {"every value",
         {},
         {"Dr. Berg sees families.", "Female", "", "1 PLACE", "Harvard Medical School"},
         {"", "English,spanish", "Doctor Of Medicine", "3 HOSPITALS", "Massachusetts General Hospital"}},
        {"no about, gender or qualification; two groups, one hospital",
         {.about = std::nullopt,
          .gender = std::nullopt,
          .qualification = std::nullopt,
          .groups = 2,
          .hospitals = 1},
         {"", "", "", "2 PLACES", "Harvard Medical School"},
         {"", "English,spanish", "", "1 HOSPITAL", "Massachusetts General Hospital"}},
        {"no role: no affiliation counts",
         {.status = std::nullopt, .locationIDs = {}},
         {"Dr. Berg sees families.", "Female", "", "", "Harvard Medical School"},
         {"", "English,spanish", "Doctor Of Medicine", "", "Massachusetts General Hospital"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto section = open(practitioner(c.data))->createAboutSectionSnapShot();
        const auto rows = section.items();
        // One header and five rows, whatever values are missing.
        ASSERT_EQ(rows.size(), 6u);
        const auto& header = *rows[0].headerSection();
        EXPECT_EQ(header.title, "About");
        Strings descriptions, secondary;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const auto& item = *rows[i].sectionItem();
            EXPECT_EQ(item.sectionType, VTPractitionerDetailSectionType::about);
            EXPECT_FALSE(item.imageURL);
            EXPECT_EQ(item.isAboutDescription, i == 1);
            // The affiliations row keeps its tappable flag even in the last case, where both
            // counts are empty.
            EXPECT_EQ(item.isDescriptionTapable, i == 4);
            EXPECT_EQ(item.alignment,
                      i == 1 ? std::optional(UIKit::NSTextAlignment::justified) : std::nullopt);
            descriptions.push_back(item.description);
            // Absent and empty secondary texts compare alike here; the title check further down
            // uses "-" to tell them apart.
            secondary.push_back(item.secondaryDescription.value_or(""));
        }
        EXPECT_EQ(descriptions, c.descriptions);
        EXPECT_EQ(secondary, c.secondaryDescriptions);
    }
    const auto titled = open(practitioner())->createAboutSectionSnapShot().items();
    Strings titles, secondaryTitles;
    for (std::size_t i = 1; i < titled.size(); ++i) {
        titles.push_back(titled[i].sectionItem()->title);
        secondaryTitles.push_back(titled[i].sectionItem()->secondaryTitle.value_or("-"));
    }
    EXPECT_EQ(titles, (Strings{"", "Gender", "Years in Practice", "Group Affiliations", "Medical School"}));
    EXPECT_EQ(secondaryTitles,
              (Strings{"-", "Languages", "Board Certification", "Hospital Affiliations", "Residency"}));
}

TEST_F(ViewModelTest, TheScheduleButtonShowsUnlessTheStatusIsAbsentOrExactlyNotAccepting) {
    struct Case {
        // Absent hides the button while an empty status shows it. The whole text is compared, not
        // its beginning: "not accepting new" becomes "Not Accepting New", which differs from "Not
        // Accepting", so the button shows.
        std::optional<std::string> status;
        bool shown;
    };
    // The model capitalises the role's status, so "not accepting" arrives as "Not Accepting".
    for (const auto& [status, shown] :
         {Case{std::nullopt, false}, Case{"not accepting", false}, Case{"NOT ACCEPTING", false},
          Case{"", true}, Case{"accepting", true}, Case{"not accepting new", true}}) {
        SCOPED_TRACE(status.value_or("(absent)"));
        EXPECT_EQ(open(practitioner({.status = status}))->isScheduleButtonEnabled(), shown);
    }
}

TEST_F(ViewModelTest, WithoutAPractitionerEveryAnswerIsEmpty) {
    auto viewModel = open(nullptr);
    viewModel->fetchPractitionerDetails();
    // Without a practitioner the fetch returns before "started", so no "ended" is owed.
    EXPECT_TRUE(view->events().empty());
    ASSERT_EQ(viewModel->pageData().size(), 2u);
    EXPECT_TRUE(viewModel->pageData()[0].items.empty());
    EXPECT_FALSE(viewModel->isScheduleButtonEnabled());
    EXPECT_FALSE(viewModel->practitionerDetailsHeaderViewData());
    EXPECT_FALSE(viewModel->getBookTransactionData().practitionerData);
}

TEST_F(ViewModelTest, EverySnapshotHasNewIdentitiesUnderOneExpandedHeader) {
    auto viewModel = open(practitioner());
    const auto first = viewModel->createAboutSectionSnapShot();
    const auto second = viewModel->createAboutSectionSnapShot();
    ASSERT_EQ(first.rootItems().size(), 1u);
    const auto& header = first.rootItems()[0];
    EXPECT_TRUE(first.isExpanded(header));
    // All six count as visible because the header is expanded: itself and its five children.
    EXPECT_EQ(first.visibleItems().size(), 6u);
    for (const auto& item : first.items())
        EXPECT_FALSE(second.contains(item));

    // A copy is the same row; the same texts built again are another.
    const auto items = first.items();
    const auto& row = *items[2].sectionItem();
    auto copy = row;
    EXPECT_EQ(copy, row);
    EXPECT_EQ(std::hash<VTPractitionerDetailSectionItem>{}(copy),
              std::hash<VTPractitionerDetailSectionItem>{}(row));
    // Built from the same texts as the gender row, so the identity given at construction is what
    // makes it differ.
    VTPractitionerDetailSectionItem twin(row.title, row.description, row.secondaryTitle,
                                         row.secondaryDescription, row.imageURL, row.alignment);
    EXPECT_NE(twin, row);
    EXPECT_NE(ListItem::item(row), ListItem::header({row.title, {row}}));

    const auto sections = viewModel->createDataSnapShot();
    EXPECT_EQ(sections.sectionIdentifiers(), (std::vector{VTPractitionerDetailSectionType::about,
                                                          VTPractitionerDetailSectionType::locations}));
    // This snapshot carries the order of the sections and no rows; the about rows come from the
    // section snapshot above.
    EXPECT_EQ(sections.numberOfItems(), 0);
}

} // namespace
