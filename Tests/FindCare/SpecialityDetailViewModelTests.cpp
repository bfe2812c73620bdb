// The speciality page's view model: the payloads the filters make, the chips and their removal,
// only the newest search's answer applied (answers out of order), the indicator running until
// that search ends, a failed search keeping the rows and reported once, and a search answered
// with nothing emptying the list.

#include "FindCareTestSupport.h"
#include "TestSupport/Settle.h"

#include "Foundation/IndexPath.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewBehaviour.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

using Providers = VTPractitionerServiceProtocol::PractitionerList;
using Strings = std::optional<std::vector<std::string>>;

// What the view model asks of its screen, with the rows it had at each refresh.
class RecordingSpecialityView final : public VTSpecialityDetailViewBehaviour {
public:
    // The row count is passed in as a callback and read inside reloadUI, so each recorded number
    // is what a table would have found at that very refresh, not what the list holds when the test
    // looks later.
    explicit RecordingSpecialityView(std::function<std::int64_t()> rows) : rows_(std::move(rows)) {}
    void serviceStarted() override { ++started; }
    void serviceEnded() override { ++ended; }
    void reloadUI() override { rowsAtReload.push_back(rows_()); }
    void showError(const std::exception_ptr&) override { ++errors; }
    // A search overtaken by a newer one raises started but not ended, so the two counts need not
    // match when everything has settled.
    int started = 0, ended = 0, errors = 0;
    // One entry per refresh in order: the size tells how often the screen was refreshed, the
    // values how many rows it had each time.
    std::vector<std::int64_t> rowsAtReload;

private:
    std::function<std::int64_t()> rows_;
};

// Each filter is a code, the text shown on its chip and its section. Genders leave in the payload
// as "male" and "female", while languages and availability leave as their codes ("es", "newpt").
VTFindCareFilter male{"M", "Male", VTFilterSection::gender()};
VTFindCareFilter female{"F", "Female", VTFilterSection::gender()};
VTFindCareFilter spanish{"es", "Spanish", VTFilterSection::languages()};
VTFindCareFilter french{"fr", "French", VTFilterSection::languages()};
VTFindCareFilter newPatients{"newpt", "Accepting new patients", VTFilterSection::availability()};
// A distance reaches neither the payload nor the chips; it is only kept in filters(), which
// several tests below rely on.
VTFindCareFilter tenMiles{"10", "10 miles", VTFilterSection::distance()};

struct SpecialityDetailViewModelTest : ::testing::Test {
    // The members below are already built when this body runs, so the script and the screen are in
    // place before a test starts its first search.
    SpecialityDetailViewModelTest() {
        service->script.answers = {
            Providers{{practitioner("pr-1", "anna berg"), practitioner("pr-2", "li chen")}}};
        viewModel->setView(view);
    }
    // Waits until `answered` searches (by default every one started so far) have answered and
    // their answers have been handled on the main queue (the others are still held).
    void settle(std::optional<std::size_t> answered = std::nullopt) {
        // calls() is read again at each poll, so a search reaching the service during the wait
        // raises the target. With a given number the target is fixed: settle(1) is content with
        // one finished call while another is held. An ASSERT here leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(eventually(
            [&] { return service->script.finished() >= answered.value_or(service->script.calls()); }));
        // Only the held calls may keep a worker busy: one still running must end and be handled.
        ASSERT_TRUE(TestSupport::settle(service->script.waiting()));
    }
    // Reads the rows through the same index path calls a table would make, in order. A
    // practitioner without an id shows up as an empty string.
    std::vector<std::string> rowIDs() {
        std::vector<std::string> ids;
        for (std::int64_t row = 0; row < viewModel->numberOfRowsInSection(); ++row)
            ids.push_back(
                viewModel->fetchPractitionerAt(Foundation::IndexPath(row, 0))->id.get().value_or(""));
        return ids;
    }

    // Members are built in the order they are declared, and the view model takes the service, so
    // the service has to stay first.
    std::shared_ptr<FakePractitionerService> service = std::make_shared<FakePractitionerService>();
    std::shared_ptr<VTSpecialityDetailViewModel> viewModel =
        UIKit::make<VTSpecialityDetailViewModel>(service, "207N00000X");
    // The lambda captures the fixture, not the view model, so it counts the rows of whatever
    // viewModel points to at the time, and the screen does not hold the view model alive.
    std::shared_ptr<RecordingSpecialityView> view =
        std::make_shared<RecordingSpecialityView>([this] { return viewModel->numberOfRowsInSection(); });
};

// All cases run one after another on the same view model, so each also proves that new filters
// replace the former ones instead of adding to them.
TEST_F(SpecialityDetailViewModelTest, PayloadsCarryTheSpecialityAndTheChosenFilters) {
    struct Case {
        const char* name;
        std::vector<VTFindCareFilter> filters;
        // Absent and empty differ here: before any filter update the lists are nullopt, while
        // after one a group with nothing chosen is sent as an empty list.
        Strings genders, languages;
        std::optional<std::string> availability;
        std::vector<std::string> chips;
    };
    // Lists and chips keep the order in which the filters were given: {female, male} gives
    // "female", "male". In the last case {tenMiles, male} yields the single chip "Male".
    const std::vector<Case> cases = {
        {"languages only",
         {spanish, french},
         std::vector<std::string>{},
         std::vector<std::string>{"es", "fr"},
         std::nullopt,
         {"Spanish", "French"}},
        {"both genders in order",
         {female, male},
         std::vector<std::string>{"female", "male"},
         std::vector<std::string>{},
         std::nullopt,
         {"Female", "Male"}},
        {"new patients",
         {newPatients},
         std::vector<std::string>{},
         std::vector<std::string>{},
         "newpt",
         {"Accepting new patients"}},
        {"distance kept without a chip",
         {tenMiles, male},
         std::vector<std::string>{"male"},
         std::vector<std::string>{},
         std::nullopt,
         {"Male"}},
    };

    viewModel->fetchPractitionersWithSpeciality();
    settle();
    auto first = service->script.payloads().at(0);
    EXPECT_EQ(first.speciality, std::optional<std::string>("207N00000X"));
    // Tests whether the optionals hold a value at all, so even an empty list in the unfiltered
    // payload would fail.
    EXPECT_FALSE(first.name || first.genders || first.communication || first.availability);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Updating the filters starts a search by itself; no fetch call is needed. Settling first
        // makes back() the payload of this case and not of the one before.
        viewModel->didUpdateFilterData(c.filters);
        settle();
        auto payload = service->script.payloads().back();
        EXPECT_EQ(payload.speciality, std::optional<std::string>("207N00000X"));
        EXPECT_FALSE(payload.name);
        EXPECT_EQ(payload.genders, c.genders);
        EXPECT_EQ(payload.communication, c.languages);
        EXPECT_EQ(payload.availability, c.availability);
        std::vector<std::string> chips;
        for (std::int64_t i = 0; i < viewModel->numberOfFilters(); ++i)
            chips.push_back(viewModel->filterAt(Foundation::IndexPath(i, 0)));
        EXPECT_EQ(chips, c.chips);
        EXPECT_EQ(viewModel->filters(), c.filters); // handed back to the filter screen whole
    }
}

TEST_F(SpecialityDetailViewModelTest, RemovingAChipDropsEveryFilterWithItsCodeAndSearchesAgain) {
    // It has the code of `spanish` but another display text, which shows that removal goes by code
    // and not by the text on the chip.
    VTFindCareFilter spanishAgain{"es", "Español", VTFilterSection::languages()};
    viewModel->didUpdateFilterData({tenMiles, spanish, male, spanishAgain});
    settle();
    const auto reloads = view->rowsAtReload.size();
    const auto calls = service->script.calls();

    // The index counts chips, not filters. The filters are {tenMiles, spanish, male, spanishAgain}
    // and the chips Spanish, Male, Español, so 0 means Spanish although tenMiles comes first in
    // filters(). Both "es" filters go.
    viewModel->removeDataAt(0);                    // Spanish
    EXPECT_GT(view->rowsAtReload.size(), reloads); // the chips follow at once
    settle();
    // Two filters were dropped, yet only one search follows.
    EXPECT_EQ(service->script.calls(), calls + 1);
    EXPECT_EQ(viewModel->filters(), (std::vector<VTFindCareFilter>{tenMiles, male}));
    EXPECT_EQ(service->script.payloads().back().communication, std::vector<std::string>{});
    EXPECT_EQ(service->script.payloads().back().genders, std::vector<std::string>{"male"});

    // Only the Male chip is left, so index 5 is out of range and has to be ignored.
    viewModel->removeDataAt(5); // no such chip
    EXPECT_EQ(viewModel->numberOfFilters(), 1);
    viewModel->removeDataAt(0);
    settle();
    // The chip strip hides once no chips are left, even though the distance is still among the
    // filters.
    EXPECT_TRUE(viewModel->shouldHideFilters());
    EXPECT_EQ(viewModel->filters(), std::vector<VTFindCareFilter>{tenMiles});
}

TEST_F(SpecialityDetailViewModelTest, OnlyTheNewestSearchIsAppliedAndTheIndicatorRunsUntilItEnds) {
    for (bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "newest answers first" : "oldest answers first");
        // Fresh objects for each round, so call numbers start at 0 again and the counters at zero.
        service = std::make_shared<FakePractitionerService>();
        service->script.answers = {Providers{{practitioner("old-1", "a"), practitioner("old-2", "b")}},
                                   Providers{{practitioner("new-1", "c")}}};
        viewModel = UIKit::make<VTSpecialityDetailViewModel>(service, "207N00000X");
        view =
            std::make_shared<RecordingSpecialityView>([this] { return viewModel->numberOfRowsInSection(); });
        viewModel->setView(view);
        // Holds go by call number: 0 is the plain fetch, 1 the search started by the filter
        // change. Both are set before any search starts, so neither can slip through early.
        service->script.hold(0);
        service->script.hold(1);
        viewModel->fetchPractitionersWithSpeciality();
        // Answers go by arrival at the service: the first search must arrive first.
        ASSERT_TRUE(eventually([&] { return service->script.calls() == 1; }));
        viewModel->didUpdateFilterData({female});
        ASSERT_TRUE(eventually([&] { return service->script.calls() == 2; }));
        // The filter change refreshes the chips before any answer is in, so those refreshes are
        // set aside and only later ones are checked.
        const std::size_t reloadsBefore = view->rowsAtReload.size(); // the chip change
        EXPECT_EQ(view->started, 2);

        service->script.release(newestFirst ? 1 : 0);
        settle(1);
        // If the newest answers first, the indicator stops at once. If the oldest does, its answer
        // is dropped and ended stays 0, because the newest search is still running.
        EXPECT_EQ(view->ended, newestFirst ? 1 : 0);
        service->script.release(newestFirst ? 0 : 1);
        settle();

        EXPECT_EQ(rowIDs(), std::vector<std::string>{"new-1"});
        // Two searches were started but one end is reported, in either order of answers.
        EXPECT_EQ(view->ended, 1);
        // One refresh for the answer, showing its row count as it was applied.
        EXPECT_EQ(std::vector<std::int64_t>(view->rowsAtReload.begin() + long(reloadsBefore),
                                            view->rowsAtReload.end()),
                  std::vector<std::int64_t>{1});
    }
}

TEST_F(SpecialityDetailViewModelTest, AFailedSearchKeepsTheRowsAndIsReportedOnceAndNothingEmptiesThem) {
    // Answers go by call number: one row, an empty list, then no value at all. The failure set for
    // call 1 wins over the empty list at that place, or the row would have been lost.
    service->script.answers = {Providers{{practitioner("pr-1", "anna berg")}}, Providers{}, std::nullopt};
    service->script.failures[1] = "network down";
    viewModel->fetchPractitionersWithSpeciality();
    settle();
    ASSERT_EQ(rowIDs(), std::vector<std::string>{"pr-1"});
    EXPECT_FALSE(viewModel->isEmpty());

    viewModel->fetchPractitionersWithSpeciality();
    settle();
    EXPECT_EQ(rowIDs(), std::vector<std::string>{"pr-1"});
    EXPECT_EQ(view->errors, 1);
    // A failed search stops the indicator just like an answered one.
    EXPECT_EQ(view->ended, 2);
    EXPECT_EQ(view->rowsAtReload.back(), 1);

    viewModel->fetchPractitionersWithSpeciality(); // answered with nothing
    settle();
    EXPECT_TRUE(viewModel->isEmpty());
    // An answer without a value empties the list but does not count as an error, so the count
    // stays at the one real failure.
    EXPECT_EQ(view->errors, 1);
    EXPECT_EQ(view->rowsAtReload.back(), 0);
}

TEST_F(SpecialityDetailViewModelTest, AStaleFailureIsDropped) {
    service->script.failures[0] = "timed out";
    service->script.hold(0);
    viewModel->fetchPractitionersWithSpeciality();
    // Each search reaches the service from its own task: the held failure must be the first's.
    ASSERT_TRUE(eventually([&] { return service->script.calls() == 1; }));
    viewModel->fetchPractitionersWithSpeciality();
    // One finished search is enough here: the second has answered while the first is still held.
    settle(1);
    EXPECT_EQ(view->ended, 1);
    service->script.release(0);
    settle();
    // The failure belongs to a search already overtaken, so it is neither shown nor allowed to
    // touch the rows of the second.
    EXPECT_EQ(view->errors, 0);
    EXPECT_EQ(rowIDs(), (std::vector<std::string>{"pr-1", "pr-2"}));
}

} // namespace
