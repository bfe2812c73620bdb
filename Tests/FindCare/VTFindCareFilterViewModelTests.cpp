// The filter view model: sections per screen type (a failed list leaves its section empty),
// toggling and the descending code order, the distance replacing the previous one, the area,
// and whether anything changed.

#include "FindCareTestSupport.h"

#include "UIKit/UIView.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewBehaviour.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

class CountingFilterView final : public VTFindCareFilterViewBehaviour {
public:
    void serviceStarted() override { ++started; }
    void serviceEnded() override { ++ended; }
    // Atomic, so the counts can be polled while another thread raises them.
    std::atomic<int> started{0}, ended{0};
};

VTFindCareFilter distance25() {
    return {"25", "25 miles", VTFilterSection::distance()};
}

// Keeps the order of the filters, so a comparison checks the sorting as well as the content.
std::vector<std::string> codes(const std::vector<VTFindCareFilter>& filters) {
    std::vector<std::string> result;
    for (const auto& filter : filters)
        result.push_back(filter.code);
    return result;
}

struct FindCareFilterViewModelTest : ::testing::Test {
    // Gives back a model whose lists have been fetched. The wait uses EXPECT because ASSERT cannot
    // be used in a function that returns a value, so a timeout is reported and the test carries
    // on.
    std::shared_ptr<VTFindCareFilterViewModel> open(VTFilterScreenType type,
                                                    std::vector<VTFindCareFilter> filters = {distance25()}) {
        auto model = UIKit::make<VTFindCareFilterViewModel>(service, std::move(filters), type);
        model->setView(view);
        // Several models share one view within a test, so the count is taken before each fetch.
        // Waiting for ended > 0 would pass at once from the second model on.
        const int before = view->ended;
        model->fetchFilterData();
        EXPECT_TRUE(eventually([&] { return view->ended > before; }));
        return model;
    }
    // The row of the option with this text.
    static Foundation::IndexPath row(const VTFindCareFilterViewModel& model, const std::string& text) {
        // Goes through the sections in order and returns the first row with exactly this text.
        for (std::int64_t section = 0; section < model.numberOfSections(); ++section)
            for (std::int64_t row = 0; row < model.numberOfRowsInSections(section); ++row)
                if (model.titleForRow(Foundation::IndexPath(row, section)) == text)
                    return Foundation::IndexPath(row, section);
        // Marks the test as failed but does not stop it; the caller goes on with a default index
        // path.
        ADD_FAILURE() << "no row " << text;
        return {};
    }

    ShellTestSupport::ScopedHub hub;
    // Shared by the models of a test; changes to its lists or failures have to be made before
    // open, which fetches them.
    std::shared_ptr<FakeFilterService> service = std::make_shared<FakeFilterService>();
    std::shared_ptr<CountingFilterView> view = std::make_shared<CountingFilterView>();
};

TEST_F(FindCareFilterViewModelTest, EachScreenTypeOffersItsSectionsAndAFailedListLeavesItsSectionEmpty) {
    using Kind = VTFilterSection::Kind;
    // `kinds` and `rows` run in parallel, one entry per section. With failing languages the
    // section stays with 0 rows, so the sections keep their number and order.
    struct Case {
        VTFilterScreenType type;
        bool failLanguages;
        std::vector<Kind> kinds;
        std::vector<std::int64_t> rows;
    } cases[] = {
        {VTFilterScreenType::provider, false, {Kind::gender, Kind::availability, Kind::languages}, {2, 1, 2}},
        {VTFilterScreenType::provider, true, {Kind::gender, Kind::availability, Kind::languages}, {2, 1, 0}},
        {VTFilterScreenType::location, false, {Kind::locationsTypes}, {2}},
        {VTFilterScreenType::all,
         false,
         {Kind::gender, Kind::availability, Kind::languages, Kind::locationsTypes},
         {2, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        // Both values go into one number, so two cases of the same type differ by 1 in the trace.
        SCOPED_TRACE(int(c.type) * 10 + c.failLanguages);
        // Set before open, since the fetch inside it is what has to fail. That open still returns
        // shows that a failed list ends the indicator too.
        service->failLanguages = c.failLanguages;
        auto model = open(c.type);
        std::vector<Kind> kinds;
        std::vector<std::int64_t> rows;
        for (std::int64_t section = 0; section < model->numberOfSections(); ++section) {
            kinds.push_back(model->dataFor(section).kind());
            rows.push_back(model->numberOfRowsInSections(section));
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(rows, c.rows);
    }
    // Row 1 of section 2, the second language. The row's text is the language's name with "
    // speaking" added.
    EXPECT_EQ(open(VTFilterScreenType::provider)->titleForRow(Foundation::IndexPath(1, 2)),
              "Spanish speaking");
}

TEST_F(FindCareFilterViewModelTest, TicksToggleAndKeepCodesInDescendingOrder) {
    auto model = open(VTFilterScreenType::all);
    EXPECT_EQ(model->selectedDistance(), VTDistance::miles25);
    EXPECT_EQ(model->distanceText(), "25 miles");
    EXPECT_EQ(model->selectedDistanceIndex(), 0);
    EXPECT_FALSE(model->isFilterChanged());
    const int ended = view->ended;
    for (const char* text : {"Male", "Female", "Accepting new patients"})
        model->didSelect(row(*model, text));
    // Each tick reports one end to the view, before didSelect returns, so three ticks add 3.
    EXPECT_EQ(view->ended, ended + 3);
    // Ticked as M, F, newpt but kept in descending string order: lower-case "newpt" sorts above
    // "M", then "F", and the digits of "25" come last.
    EXPECT_EQ(codes(model->selectedFilters()), (std::vector<std::string>{"newpt", "M", "F", "25"}));
    EXPECT_TRUE(model->isSelected(row(*model, "Male")));
    EXPECT_TRUE(model->isFilterChanged());
    // A second tap on a ticked row takes it away again and leaves the others in order.
    model->didSelect(row(*model, "Male"));
    EXPECT_EQ(codes(model->selectedFilters()), (std::vector<std::string>{"newpt", "F", "25"}));
    EXPECT_FALSE(model->isSelected(row(*model, "Male")));
    // Back to the starting choice: nothing to apply.
    model->didSelect(row(*model, "Female"));
    model->didSelect(row(*model, "Accepting new patients"));
    // The comparison is with the choice the model was opened with, not with whether anything was
    // tapped: after six taps the set is {"25"} again.
    EXPECT_FALSE(model->isFilterChanged());
}

TEST_F(FindCareFilterViewModelTest, AChosenDistanceReplacesThePreviousOne) {
    auto model = open(VTFilterScreenType::all);
    const auto items = VTDistanceItem::allItems();
    // The items follow the drop-down: 0 is 25 miles, 1 is 50 miles and 3 is Anywhere.
    model->updateSelected(items[1]);
    // "50" stands alone: at most one distance is held, unlike the other sections, where ticks add
    // up.
    EXPECT_EQ(codes(model->selectedFilters()), std::vector<std::string>{"50"});
    EXPECT_EQ(model->selectedFilters()[0].display, "50 miles");
    EXPECT_TRUE(model->isFilterChanged());
    // Choosing 25 miles again restores the starting choice, so the change is gone.
    model->updateSelected(items[0]);
    EXPECT_FALSE(model->isFilterChanged());
    model->updateSelected(items[3]);
    EXPECT_EQ(model->distanceText(), "Anywhere");
    EXPECT_EQ(model->selectedDistanceIndex(), 3);
    // Anything but a distance is ignored.
    struct Other final : DropDownListViewDataSource {
        // Same id and text as the 50 miles item, so only its type can tell the model to ignore it.
        std::string itemId() const override { return "50"; }
        std::string itemText() const override { return "50 miles"; }
    };
    model->updateSelected(std::make_shared<Other>());
    // Still the code of Anywhere from the pick before; "50" would mean the foreign item had been
    // taken.
    EXPECT_EQ(codes(model->selectedFilters()), std::vector<std::string>{"-"});
}

TEST_F(FindCareFilterViewModelTest, WithoutADistanceTheHeaderShowsDashes) {
    // Two ways to have no distance to show: no filter at all, and 10 miles, which is a distance
    // filter but matches none of the offered items.
    for (auto filters : {std::vector<VTFindCareFilter>{},
                         std::vector{VTFindCareFilter{"10", "10 miles", VTFilterSection::distance()}}}) {
        auto model = open(VTFilterScreenType::all, filters);
        EXPECT_EQ(model->distanceText(), "--");
        // No value, as opposed to index 0, which would mark 25 miles as chosen.
        EXPECT_FALSE(model->selectedDistanceIndex());
    }
}

TEST_F(FindCareFilterViewModelTest, ANewAreaIsAChangeButNeverReachesTheHub) {
    auto& shared = VantraCoreServices::shared();
    auto model = open(VTFilterScreenType::all);
    EXPECT_EQ(model->locationText(), "");
    EXPECT_FALSE(model->isFilterChanged());
    model->updateSelectedArea(VTGMPlaceDetailModel("Office", "pl-9", "9 Main St, Boston",
                                                   VTGMGeometryModel(VTGMLocation(42.3, -71.1))));
    // The header shows the address of the place, not its name "Office".
    EXPECT_EQ(model->locationText(), "9 Main St, Boston");
    EXPECT_TRUE(model->isFilterChanged());
    // Checked after the update: the area stays in the model, and the shared services keep no
    // preferred location.
    EXPECT_FALSE(shared.userPreferredLocation.load());
}

TEST_F(FindCareFilterViewModelTest, ACodeSharedAcrossSectionsTicksAndRemovesBoth) {
    // Gives a language the code the location type filter below already uses. It has to be in place
    // before open fetches the list.
    service->languages = {{"PC", "Pidgin"}};
    auto model = open(
        VTFilterScreenType::all,
        {VTFindCareFilter{"PC", "Primary care clinic", VTFilterSection::locationsTypes()}, distance25()});
    // Only the location type was chosen, yet the language row is ticked, because selection is
    // looked up by code without regard to the section.
    EXPECT_TRUE(model->isSelected(row(*model, "Pidgin speaking")));
    model->didSelect(row(*model, "Pidgin speaking"));
    // The tap finds "PC" already chosen and so removes it instead of adding a second filter; the
    // location type goes with it and only the distance is left.
    EXPECT_EQ(codes(model->selectedFilters()), std::vector<std::string>{"25"});
}

} // namespace
