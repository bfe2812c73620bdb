// Lists: a 10,000-row table of self-sizing two-label cells scrolled from top to bottom one frame
// at a time (layout and a 2× render per frame; live cells counted against the rows in view), and
// the first layout of a compositional three-column grid of 500 self-sizing chips.

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCompositionalLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fmt/format.h>

using namespace UIKit;

namespace {

// Two benchmarks drive cells whose heights follow from their labels' text and constraints.
// pinnedLabel() gives both cell classes a wrapping label that is already inside the content view,
// so the constraints activated in build() join views of one tree. The data sources fill the labels
// of dequeued cells, and layout then turns the text into sizes. A cell class has to be registered
// under the identifier its source dequeues before the first layout asks for cells. The table
// benchmark times its frames with its own clock and reports them as counters, while the grid
// benchmark relies on the library's timing.
std::shared_ptr<UILabel> pinnedLabel(UIView& content, std::shared_ptr<UIFont> font) {
    auto label = make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(std::move(font));
    label->setNumberOfLines(0);
    content.addSubview(label);
    return label;
}

class TwoLabelCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override {
        UITableViewCell::build();
        auto& c = *contentView();
        title = pinnedLabel(c, UIFont::systemFont(17, UIFont::Weight::semibold));
        subtitle = pinnedLabel(c, UIFont::systemFont(14));
        // The vertical chain 12 + title + 4 + subtitle + 12 has no gap, so the labels' heights
        // decide the content view's height; without the subtitle's bottom constraint nothing would
        // tie the two together. Trailing and bottom constants are negative because they move
        // inwards from the far edge.
        NSLayoutConstraint::activate({
            title->topAnchor().constraintEqualTo(c.topAnchor(), 12),
            title->leadingAnchor().constraintEqualTo(c.leadingAnchor(), 16),
            title->trailingAnchor().constraintEqualTo(c.trailingAnchor(), -16),
            subtitle->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
            subtitle->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
            subtitle->trailingAnchor().constraintEqualTo(title->trailingAnchor()),
            subtitle->bottomAnchor().constraintEqualTo(c.bottomAnchor(), -12),
        });
    }
    std::shared_ptr<UILabel> title, subtitle;
};

class Rows : public UITableViewDataSource {
public:
    std::int64_t numberOfRowsInSection(UITableView&, std::int64_t) override { return 10000; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                  const Foundation::IndexPath& path) override {
        // The cast is unchecked and holds because "row" is registered with TwoLabelCell. A reused
        // cell can still carry another row's text, so both labels are set on each call.
        auto cell = std::static_pointer_cast<TwoLabelCell>(table.dequeueReusableCell("row", path));
        const auto row = path.row();
        cell->title->setText(fmt::format("Dr. Jane Appleseed {}", row));
        // Mixing long and short subtitles lets row heights differ from each other and from the
        // estimate. Row 42 divides by 3 and gets the address with suite 2; row 43 gets the short
        // clinic line.
        cell->subtitle->setText(row % 3 == 0 ? fmt::format("Family Medicine · {} Main Street, Springfield, "
                                                           "second floor, suite {}",
                                                           row, row % 40)
                                             : fmt::format("Cardiology · clinic {}", row));
        return cell;
    }
};

void TableScrolledFrameByFrame(benchmark::State& state) {
    auto rows = std::make_shared<Rows>();
    auto table = make<UITableView>(CGRect{0, 0, 390, 844});
    table->registerCell<TwoLabelCell>("row");
    table->setEstimatedRowHeight(64);
    table->setDataSource(rows);
    table->layoutIfNeeded();
    const CGFloat step = state.range(0);
    std::vector<double> frames;
    std::size_t mostLive = 0, mostVisible = 0;
    for (auto _ : state) {
        table->setContentOffset({0, 0});
        table->layoutIfNeeded();
        // 844 is the table's own height, so the offset stays short of the point where the last row
        // meets the bottom edge. The content height is read again on each pass, since measured
        // rows can replace estimates. A height of 1000 would give offsets 0 to 144, ten frames at
        // step 16.
        for (CGFloat y = 0; y < table->contentSize().height - 844; y += step) {
            const auto start = std::chrono::steady_clock::now();
            table->setContentOffset({0, y});
            table->layoutIfNeeded();
            benchmark::DoNotOptimize(ViewRenderer::render(*table, 2));
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Counting happens after the frame's time is taken, so it does not weigh on the frame
            // counters. The two maxima are kept separately and may come from different frames.
            std::size_t live = 0;
            for (const auto& view : table->subviews())
                live += std::dynamic_pointer_cast<UITableViewCell>(view) != nullptr;
            mostLive = std::max(mostLive, live);
            mostVisible = std::max(mostVisible, table->indexPathsForVisibleRows().size());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = double(frames.size());
    // Sorting makes these plain index lookups: with 200 frames the median is element 100 and the
    // 95th percentile element 190.
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["max_live"] = double(mostLive);
    state.counters["max_visible"] = double(mostVisible);
}
BENCHMARK(TableScrolledFrameByFrame)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

class Chip : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override {
        UICollectionViewCell::build();
        auto& c = *contentView();
        title = pinnedLabel(c, UIFont::systemFont(15, UIFont::Weight::medium));
        NSLayoutConstraint::activate({
            title->topAnchor().constraintEqualTo(c.topAnchor(), 10),
            title->bottomAnchor().constraintEqualTo(c.bottomAnchor(), -10),
            title->leadingAnchor().constraintEqualTo(c.leadingAnchor()),
            title->trailingAnchor().constraintEqualTo(c.trailingAnchor()),
        });
    }
    std::shared_ptr<UILabel> title;
};

class Chips : public UICollectionViewDataSource {
public:
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override { return 500; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const Foundation::IndexPath& path) override {
        auto cell = std::static_pointer_cast<Chip>(view.dequeueReusableCell("chip", path));
        // Item 13 reads "2:13 PM". The texts repeat after 60 items, so the 500 chips show 60
        // different strings.
        cell->title->setText(fmt::format("{}:{:02} PM", 1 + path.item() % 12, path.item() % 60));
        return cell;
    }
};

std::shared_ptr<UICollectionViewCompositionalLayout> chipLayout() {
    auto item = NSCollectionLayoutItem::make(
        {NSCollectionLayoutDimension::estimated(40), NSCollectionLayoutDimension::fractionalHeight(1)});
    item->setContentInsets({0, 12, 0, 0});
    // The item fills the group's height while that height is itself an estimate, so the chips'
    // labels settle it. With three to a group, 500 chips make 167 groups, the last holding two.
    auto group = NSCollectionLayoutGroup::horizontal(
        {NSCollectionLayoutDimension::fractionalWidth(1), NSCollectionLayoutDimension::estimated(40)}, item,
        3);
    auto section = NSCollectionLayoutSection::make(group);
    section->setInterGroupSpacing(12);
    return std::make_shared<UICollectionViewCompositionalLayout>(section);
}

void CompositionalChipGridFirstLayout(benchmark::State& state) {
    auto chips = std::make_shared<Chips>();
    for (auto _ : state) {
        // A new view and layout object for each iteration keep sizes measured earlier from being
        // reused; building them stays outside the measured time.
        state.PauseTiming();
        auto view = make<UICollectionView>(CGRect{0, 0, 390, 844}, chipLayout());
        view->registerCell<Chip>("chip");
        view->setDataSource(chips);
        state.ResumeTiming();
        view->layoutIfNeeded();
        benchmark::DoNotOptimize(view->contentSize());
    }
}
BENCHMARK(CompositionalChipGridFirstLayout)->Unit(benchmark::kMillisecond);

} // namespace
