// The search view model: only the newest search's answer is shown (two texts, or one text
// around a filter change), errors and lists of one answer, top results and categories, the
// payloads the filters make, the hub's place, and chip removal.

#include "FindCareTestSupport.h"
#include "TestSupport/Settle.h"

#include "UIKit/UIView.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

using Providers = VTPractitionerServiceProtocol::PractitionerList;
using Locations = FakeLocationService::LocationList;

// Both texts are strings, so their order matters: the code comes first, then the text that a chip
// shows.
VTFindCareFilter filter(const std::string& code, const std::string& display, VTFilterSection section) {
    return {code, display, std::move(section)};
}

// Takes the id before the name, while the model's constructor wants the name first. The default
// coordinates serve the tests that never look at latitude or longitude.
VTGMPlaceDetailModel place(const std::string& id, const std::string& name, const std::string& address = "",
                           double lat = 42.35, double lng = -71.06) {
    return VTGMPlaceDetailModel(name, id, address, VTGMGeometryModel(VTGMLocation(lat, lng)));
}

// Drives the view model without a screen. The fakes script what each service answers, and the
// recording view counts what the view model reports. Answers come back through the main queue, so
// a test waits for a counter or calls settle() before it checks a result.
struct FindCareViewModelTest : ::testing::Test {
    FindCareViewModelTest() { viewModel->setView(view); }

    // Waits until `calls` searches have reached the practitioner service.
    void waitForCalls(std::size_t calls) {
        // Each search calls the three services separately, so all three counters have to get
        // there. The number is the total since the fixture was built, not a count of further
        // calls.
        ASSERT_TRUE(eventually([&] {
            return practitioners->script.calls() >= calls && locations->script.calls() >= calls &&
                   specialities->script.calls() >= calls;
        }));
    }
    // Lets the answers of every search started so far reach the main queue and be handled (a
    // dropped one has nothing to show for it, so the wait is for the workers to finish).
    void settle() {
        // An answer that is still held would keep this wait from ending, so the tests that hold
        // one release it before they settle.
        ASSERT_TRUE(eventually([&] {
            return practitioners->script.finished() == practitioners->script.calls() &&
                   locations->script.finished() == locations->script.calls() &&
                   specialities->script.finished() == specialities->script.calls();
        }));
        ASSERT_TRUE(TestSupport::settle());
    }
    // Reads the whole provider list through category 2, where it is section 0 and not cut to five
    // rows. The former category is put back at the end, but changing category makes the view
    // reload, so a reload count read after this call includes those changes.
    std::vector<std::string> providerIDs() {
        std::vector<std::string> ids;
        const auto saved = viewModel->currentCategory();
        viewModel->updateCategory(2);
        // The cast to a reference throws if a row holds another model type, and a practitioner
        // without an id appears as an empty string, so the number of ids still equals the number
        // of rows.
        for (std::int64_t row = 0; row < viewModel->numberOfRowsInSections(0); ++row)
            ids.push_back(dynamic_cast<const VTPractitionerModel&>(
                              *viewModel->dataForPractitioner(Foundation::IndexPath(row, 0)))
                              .id.get()
                              .value_or(""));
        viewModel->updateCategory(rawValue(saved));
        return ids;
    }

    // The hub is declared first, so it is there before the view model is built and goes away only
    // after it. The services also have to come before the view model that takes them.
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<FakePractitionerService> practitioners = std::make_shared<FakePractitionerService>();
    std::shared_ptr<FakeSpecialityService> specialities = std::make_shared<FakeSpecialityService>();
    std::shared_ptr<FakeLocationService> locations = std::make_shared<FakeLocationService>();
    std::shared_ptr<VTFindCareViewModel> viewModel =
        UIKit::make<VTFindCareViewModel>(practitioners, specialities, locations);
    std::shared_ptr<RecordingFindCareView> view = std::make_shared<RecordingFindCareView>();
};

TEST_F(FindCareViewModelTest, StartsWithTheTwentyFiveMileDistanceAndNoChips) {
    // The distance is stored as a filter but is not counted as a chip: one filter, zero chips, and
    // so a hidden filter bar. Its code is the text "25", which distanceFilter() gives back as a
    // number.
    ASSERT_EQ(viewModel->filters().size(), 1u);
    EXPECT_EQ(viewModel->filters()[0], filter("25", "25 miles", VTFilterSection::distance()));
    EXPECT_EQ(viewModel->distanceFilter(), 25.0f);
    EXPECT_EQ(viewModel->numberOfFilters(), 0);
    EXPECT_TRUE(viewModel->shouldHideFilters());
    EXPECT_FALSE(viewModel->genderFilters());
}

TEST_F(FindCareViewModelTest, AnEmptyTextSendsNothingAndEndsTheService) {
    viewModel->fetchFindCareData("");
    settle();
    EXPECT_EQ(practitioners->script.calls(), 0u);
    // The end is reported without a start. When a running search is cleared, this same report is
    // the one that closes it.
    EXPECT_EQ(view->record().started, 0);
    EXPECT_EQ(view->record().ended, 1);
}

TEST_F(FindCareViewModelTest, AnOlderTextAnsweredLastIsDropped) {
    practitioners->script.answers = {Providers{{practitioner("old", "Stale")}},
                                     Providers{{practitioner("new", "Fresh")}}};
    // Call 0 waits while call 1 is let through, so "ann" is answered before "an".
    practitioners->script.hold(0);
    viewModel->fetchFindCareData("an");
    // The first search must have reached the services before the second begins. Otherwise "ann"
    // could become call 0 and be the one that is held.
    waitForCalls(1);
    viewModel->fetchFindCareData("ann");
    ASSERT_TRUE(eventually([&] { return view->record().ended == 1; }));
    practitioners->script.release(0);
    settle();
    EXPECT_EQ(providerIDs(), std::vector<std::string>{"new"});
    // Two starts but one end: the dropped answer neither changes the list nor reports an end of
    // its own.
    EXPECT_EQ(view->record().started, 2);
    EXPECT_EQ(view->record().ended, 1);
}

TEST_F(FindCareViewModelTest, AnAnswerForTheSameTextOvertakenByAFilterChangeIsDropped) {
    practitioners->script.answers = {Providers{{practitioner("unfiltered", "Anna")}},
                                     Providers{{practitioner("female", "Anna")}}};
    practitioners->script.hold(0);
    // Both searches have the text "anna", so comparing the answer's text with the current one
    // could not tell the stale answer from the fresh one.
    viewModel->fetchFindCareData("anna");
    waitForCalls(1);
    // There is already a text, so the filter result starts the second search by itself.
    viewModel->didUpdateFilterData({filter("F", "Female", VTFilterSection::gender())}, std::nullopt);
    ASSERT_TRUE(eventually([&] { return view->record().ended == 1; }));
    EXPECT_EQ(practitioners->script.payloads().at(1).genders, std::vector<std::string>{"female"});
    practitioners->script.release(0);
    settle();
    EXPECT_EQ(providerIDs(), std::vector<std::string>{"female"});
    EXPECT_EQ(view->record().ended, 1);
}

TEST_F(FindCareViewModelTest, ClearingTheFieldDropsTheRunningSearch) {
    practitioners->script.answers = {Providers{{practitioner("p", "Anna")}}};
    practitioners->script.hold(0);
    viewModel->fetchFindCareData("anna");
    waitForCalls(1);
    // An empty text starts no newer search that could replace the running one, yet the running one
    // must still become stale. The single end comes from this call, and the late answer adds none.
    viewModel->fetchFindCareData("");
    practitioners->script.release(0);
    settle();
    EXPECT_TRUE(viewModel->hasNoData());
    EXPECT_EQ(view->record().ended, 1);
}

TEST_F(FindCareViewModelTest, OneAnswerShowsWhatSucceededAndOnlyTheFirstError) {
    // The error shown follows a fixed order: practitioners, then specialities, then locations.
    // When all three fail only "practitioners down" is shown, and when the last two fail it is
    // "specialities down". This differs from the order of the sections, where specialities come
    // first.
    struct Case {
        const char* name;
        bool practitionerFails, specialityFails, locationFails;
        const char* shownError;
    } cases[] = {
        {"practitioners fail", true, false, false, "practitioners down"},
        {"all fail", true, true, true, "practitioners down"},
        {"specialities and locations fail", false, true, true, "specialities down"},
        {"none fail", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own services, so failures[0] always means the first search of that
        // case.
        auto p = std::make_shared<FakePractitionerService>();
        auto s = std::make_shared<FakeSpecialityService>();
        auto l = std::make_shared<FakeLocationService>();
        p->script.answers = {Providers{{practitioner("p1", "Anna")}}};
        s->script.answers = {FindCareTestSupport::specialities(2)};
        l->script.answers = {Locations{{location("l1", "Back Bay")}}};
        if (c.practitionerFails)
            p->script.failures[0] = "practitioners down";
        if (c.specialityFails)
            s->script.failures[0] = "specialities down";
        if (c.locationFails)
            l->script.failures[0] = "locations down";
        auto model = UIKit::make<VTFindCareViewModel>(p, s, l);
        auto recording = std::make_shared<RecordingFindCareView>();
        model->setView(recording);
        model->fetchFindCareData("a");
        // The three answers are reported with one end, so after it all three sections can be read.
        ASSERT_TRUE(eventually([&] { return recording->record().ended == 1; }));
        // The fixture's own services have no calls in this test, so settle() only gives the main
        // queue time to deliver a further error, if there were one.
        settle();
        // A failed service leaves its section in place with no rows, so the other sections keep
        // their numbers.
        EXPECT_EQ(model->numberOfRowsInSections(0), c.specialityFails ? 0 : 2);
        EXPECT_EQ(model->numberOfRowsInSections(1), c.practitionerFails ? 0 : 1);
        EXPECT_EQ(model->numberOfRowsInSections(2), c.locationFails ? 0 : 1);
        const auto errors = recording->record().errors;
        if (c.shownError)
            EXPECT_EQ(errors, std::vector<std::string>{c.shownError});
        else
            EXPECT_TRUE(errors.empty());
    }
}

TEST_F(FindCareViewModelTest, TopResultsShowFiveRowsAndASeeAllFooterOnlyForLongerLists) {
    // The counts lie below, at and above the limit of five. Five rows fit without a footer because
    // nothing is left to see; seven show five rows and the footer; an empty group loses its title
    // as well.
    struct Case {
        int count;
        std::int64_t rows;
        bool title, footer;
    } cases[] = {{0, 0, false, false}, {5, 5, true, false}, {7, 5, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto s = std::make_shared<FakeSpecialityService>();
        s->script.answers = {FindCareTestSupport::specialities(c.count)};
        auto model = UIKit::make<VTFindCareViewModel>(std::make_shared<FakePractitionerService>(), s,
                                                      std::make_shared<FakeLocationService>());
        auto recording = std::make_shared<RecordingFindCareView>();
        model->setView(recording);
        model->fetchFindCareData("s");
        ASSERT_TRUE(eventually([&] { return recording->record().ended == 1; }));
        // The number of sections does not depend on the results: there are three even when every
        // group is empty.
        EXPECT_EQ(model->numberOfSections(), 3);
        EXPECT_EQ(model->numberOfRowsInSections(0), c.rows);
        EXPECT_EQ(model->titleForSection(0).has_value(), c.title);
        EXPECT_EQ(model->footerForSection(0),
                  c.footer ? std::optional<std::string>("See all speciality results") : std::nullopt);
        // Section 3 is one past the last and reads as an empty section without a title.
        EXPECT_EQ(model->numberOfRowsInSections(3), 0);
        EXPECT_FALSE(model->titleForSection(3));
        // The category shows the whole list, in one section without title or footer.
        model->updateCategory(1);
        EXPECT_EQ(model->numberOfSections(), 1);
        EXPECT_EQ(model->numberOfRowsInSections(0), c.count);
        EXPECT_FALSE(model->titleForSection(0));
        EXPECT_FALSE(model->footerForSection(0));
        EXPECT_EQ(model->hasNoData(), c.count == 0);
        // A row past the list (asked for by a table that has not reloaded yet) reads as nothing.
        EXPECT_EQ(model->dataForSpeciality(Foundation::IndexPath(c.count, 0)), nullptr);
        EXPECT_EQ(model->dataForSpeciality(Foundation::IndexPath(-1, 0)), nullptr);
        EXPECT_EQ(model->dataForPractitioner(Foundation::IndexPath(0, 0)), nullptr);
        EXPECT_EQ(model->dataForLocation(Foundation::IndexPath(0, 0)), nullptr);
        EXPECT_EQ(model->filterAt(Foundation::IndexPath(0, 0)), "");
    }
}

TEST_F(FindCareViewModelTest, UpdateCategoryTakesOnlyACategorysRawValue) {
    // Valid raw values run from 0 to 3, so -1 and 4 are the nearest ones outside. They leave the
    // category as it was and cause no reload, while 2 changes it and reloads once.
    struct Case {
        std::int64_t rawValue;
        VTFindCareCategory category;
        int reloads;
    } cases[] = {{-1, VTFindCareCategory::topResults, 0},
                 {4, VTFindCareCategory::topResults, 0},
                 {2, VTFindCareCategory::provider, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawValue);
        // A new model for each case starts at top results with no reloads counted, so one case
        // cannot affect the next.
        auto model = UIKit::make<VTFindCareViewModel>(practitioners, specialities, locations);
        auto recording = std::make_shared<RecordingFindCareView>();
        model->setView(recording);
        model->updateCategory(c.rawValue);
        EXPECT_EQ(model->currentCategory(), c.category);
        EXPECT_EQ(recording->record().reloads, c.reloads);
        EXPECT_TRUE(model->isSelected(Foundation::IndexPath(rawValue(c.category), 0)));
    }
    EXPECT_EQ(viewModel->dataFor(Foundation::IndexPath(4, 0)), "");
    EXPECT_FALSE(viewModel->isSelected(Foundation::IndexPath(4, 0)));
    EXPECT_EQ(viewModel->dataFor(Foundation::IndexPath(0, 0)), "Top Results");
}

TEST_F(FindCareViewModelTest, FiltersBecomeThePayloadsOfTheNextSearch) {
    const auto languages = VTFilterSection::languages({{"es", "Spanish"}});
    const auto types = VTFilterSection::locationsTypes();
    struct Case {
        const char* name;
        std::vector<VTFindCareFilter> filters;
        std::optional<VTGMPlaceDetailModel> place;
        std::function<void(const VTPractitionerListPayload&, const VTLocationListPayload&)> check;
    } cases[] = {
        {"genders lower-cased, languages and availability by code",
         {filter("newpt", "Accepting new patients", VTFilterSection::availability()),
          filter("M", "Male", VTFilterSection::gender()), filter("F", "Female", VTFilterSection::gender()),
          filter("es", "Spanish", languages), filter("25", "25 miles", VTFilterSection::distance())},
         std::nullopt,
         [](const auto& p, const auto& l) {
             EXPECT_EQ(p.name, "anna lee");
             // Genders are sent as their display text in lower case, so "Male" with the code "M"
             // becomes "male". Languages, availability and location types are sent by code.
             EXPECT_EQ(p.genders, (std::vector<std::string>{"male", "female"}));
             EXPECT_EQ(p.communication, std::vector<std::string>{"es"});
             EXPECT_EQ(p.availability, "newpt");
             EXPECT_FALSE(p.speciality);
             // Without a type filter the list is sent empty, whereas without a place the latitude
             // and longitude are left unset.
             EXPECT_EQ(l.type, std::vector<std::string>{});
             EXPECT_EQ(l.radius, 25.0f);
             EXPECT_FALSE(l.lat);
             EXPECT_FALSE(l.long_);
         }},
        {"a place gives latitude and longitude text",
         {filter("50", "50 miles", VTFilterSection::distance()), filter("PC", "Primary care clinic", types)},
         place("p1", "Home", "", 37.5, -122.0),
         [](const auto& p, const auto& l) {
             // The cases share one view model, and a filter result replaces the former filters
             // instead of adding to them: the availability and genders of the first case are gone
             // here.
             EXPECT_FALSE(p.availability);
             EXPECT_EQ(p.genders, std::vector<std::string>{});
             EXPECT_EQ(l.type, std::vector<std::string>{"PC"});
             EXPECT_EQ(l.lat, "37.5");
             // The text keeps its decimal place even for a whole number: -122.0 is sent as
             // "-122.0", not "-122".
             EXPECT_EQ(l.long_, "-122.0");
             EXPECT_EQ(l.radius, 50.0f);
         }},
        {"anywhere sets no radius",
         {filter("-", "Anywhere", VTFilterSection::distance())},
         place("p1", "Home"),
         [](const auto&, const auto& l) { EXPECT_FALSE(l.radius); }},
        {"a distance code that is no number sets no radius",
         {filter("far", "Far", VTFilterSection::distance())},
         std::nullopt,
         [](const auto&, const auto& l) { EXPECT_FALSE(l.radius); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A filter result searches the current text again, once there is one.
        const auto expected = practitioners->script.calls() + (viewModel->currentSearchText() ? 2 : 1);
        viewModel->didUpdateFilterData(c.filters, c.place);
        viewModel->fetchFindCareData("anna lee");
        // The totals waited for are 1, 3, 5 and 7. In the first case only the fetch searches; in
        // each later one the filter result searches too. Both of those searches have the same text
        // and filters, so it does not matter which payload is the last.
        waitForCalls(expected);
        c.check(practitioners->script.payloads().back(), locations->script.payloads().back());
    }
}

TEST_F(FindCareViewModelTest, AFilterResultBeforeAnyTextSearchesNothing) {
    viewModel->didUpdateFilterData({filter("F", "Female", VTFilterSection::gender())}, std::nullopt);
    settle();
    EXPECT_EQ(practitioners->script.calls(), 0u);
    // The filter is kept and shown as a chip even though no search ran, and the view is told to
    // reload.
    EXPECT_EQ(viewModel->numberOfFilters(), 1);
    EXPECT_GE(view->record().reloads, 1);
}

TEST_F(FindCareViewModelTest, TheHubsPlaceIsWrittenOnlyWhenTheResultsPlaceDiffers) {
    auto& hub = VantraCoreServices::shared();
    hub.userPreferredLocation.store(place("p1", "Home", "1 Old Street"));
    // Same id and name: the same place, so the hub keeps its own record.
    viewModel->didUpdateFilterData({}, place("p1", "Home", "changed address"));
    EXPECT_EQ(hub.userPreferredLocation.load()->formattedAddress, "1 Old Street");
    viewModel->didUpdateFilterData({}, place("p2", "Work", "2 New Street"));
    EXPECT_EQ(hub.userPreferredLocation.load()->formattedAddress, "2 New Street");
    // A result without a place counts as different from the stored one, so it clears the hub's
    // place.
    viewModel->didUpdateFilterData({}, std::nullopt);
    EXPECT_FALSE(hub.userPreferredLocation.load());
}

TEST_F(FindCareViewModelTest, RemovingAChipRemovesEveryFilterWithItsCodeAndSearchesAgain) {
    auto& hub = VantraCoreServices::shared();
    hub.userPreferredLocation.store(place("p1", "Home"));
    viewModel->fetchFindCareData("anna");
    waitForCalls(1);
    // Two filters from different sections share the code "X" on purpose, to show that removal goes
    // by code and not by section or row.
    viewModel->didUpdateFilterData({filter("F", "Female", VTFilterSection::gender()),
                                    filter("X", "Xhosa", VTFilterSection::languages()),
                                    filter("X", "X-ray clinic", VTFilterSection::locationsTypes()),
                                    filter("25", "25 miles", VTFilterSection::distance())},
                                   place("p1", "Home"));
    waitForCalls(2);
    // Four filters make three chips, since the distance is not one.
    ASSERT_EQ(viewModel->numberOfFilters(), 3);
    EXPECT_EQ(viewModel->filterAt(Foundation::IndexPath(1, 0)), "Xhosa");
    // Chip 1 is Xhosa with the code "X", so the X-ray clinic goes with it. Female is left as the
    // only chip, and Female and the distance as the two filters.
    viewModel->removeDataAt(1);
    waitForCalls(3);
    EXPECT_EQ(viewModel->numberOfFilters(), 1);
    EXPECT_EQ(viewModel->filters().size(), 2u);
    EXPECT_EQ(practitioners->script.payloads().back().communication, std::vector<std::string>{});
    EXPECT_EQ(locations->script.payloads().back().type, std::vector<std::string>{});
    // Removing a chip must leave the place alone; a filter result without a place would have
    // cleared it.
    EXPECT_EQ(hub.userPreferredLocation.load()->placeId, "p1");
}

TEST_F(FindCareViewModelTest, ARowTellsTheViewWhereToGo) {
    practitioners->script.answers = {Providers{{practitioner("p1", "Anna")}}};
    specialities->script.answers = {FindCareTestSupport::specialities(1)};
    locations->script.answers = {Locations{{location("l1", "Back Bay")}}};
    viewModel->fetchFindCareData("a");
    ASSERT_TRUE(eventually([&] { return view->record().ended == 1; }));
    // Top results have sections 0 to 2, so section 3 opens nothing and these four selections
    // record three navigations.
    for (std::int64_t section : {0, 1, 2, 3})
        viewModel->didSelect(Foundation::IndexPath(0, section));
    viewModel->updateCategory(3);
    // In a single category the section number is not used to choose the list: with locations
    // selected, section 7 still opens the first location. This is the second "location:l1" below.
    viewModel->didSelect(Foundation::IndexPath(0, 7));
    EXPECT_EQ(view->record().navigations,
              (std::vector<std::string>{"speciality:code-0", "provider:p1", "location:l1", "location:l1"}));
}

} // namespace
