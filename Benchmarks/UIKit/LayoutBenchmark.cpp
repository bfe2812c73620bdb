// Auto Layout cost on a typical screen (build, re-solve after a constant or size change), the
// same tree placed by plain frame setting as the floor, and self-sized cells at three list
// lengths to show the per-cell cost does not grow with the list.
#include "UIKit/Layout/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace UIKit;

namespace {

// Stands in for content such as an icon or a short label: its intrinsic size is the same at any
// width.
class Sized : public UIView {
public:
    explicit Sized(CGSize size) : size_(size) {}
    CGSize intrinsicContentSize() const override { return size_; }

private:
    CGSize size_;
};

// Stands in for wrapping text: length_ is the width it would need on a single line, and each line
// is 20 high.
class Wrapping : public UIView {
public:
    explicit Wrapping(double length) : length_(length) {}
    CGSize intrinsicContentSize() const override { return {length_, 20}; }
    bool intrinsicHeightDependsOnWidth() const override { return true; }
    CGFloat intrinsicContentHeight(CGFloat width) const override {
        // Rounds up to whole lines: a length of 311 in a width of 306 takes two lines, so 40. A
        // width of zero or less counts as one line, which also avoids dividing by zero.
        return width <= 0 ? 20 : 20 * std::ceil(length_ / width);
    }
    void setLength(double length) {
        length_ = length;
        // The layout system cannot see length_ change; without this call it could keep using the
        // size it already has.
        invalidateIntrinsicContentSize();
    }

private:
    double length_;
};

// Makes a view that is placed by constraints alone: with the autoresizing translation left on, its
// frame would add constraints that compete with the explicit ones. It is added to the parent here
// because constraints between two views need a common ancestor when they are activated.
template <class T, class... Args> std::shared_ptr<T> al(UIView& parent, Args&&... args) {
    auto v = make<T>(std::forward<Args>(args)...);
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(v);
    return v;
}

// A header and ten rows of icon, label and chevron: about 150 constraints.
struct Screen {
    std::shared_ptr<UIWindow> window = make<UIWindow>();
    // Kept so that benchmarks can change the constant of a constraint that stays active.
    std::shared_ptr<NSLayoutConstraint> headerHeight;
    std::vector<std::shared_ptr<UIView>> views;

    Screen() {
        auto& w = *window;
        auto header = al<UIView>(w);
        headerHeight = header->heightAnchor().constraintEqualToConstant(120);
        NSLayoutConstraint::activate(
            {header->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
             header->trailingAnchor().constraintEqualTo(w.trailingAnchor()),
             header->topAnchor().constraintEqualTo(w.safeAreaLayoutGuide()->topAnchor()), headerHeight});
        views.push_back(header);
        std::shared_ptr<UIView> previous = header;
        for (int i = 0; i < 10; ++i) {
            auto row = al<UIView>(w);
            auto icon = al<Sized>(*row, CGSize{24, 24});
            auto label = al<Sized>(*row, CGSize{120 + 10.0 * i, 20});
            auto chevron = al<Sized>(*row, CGSize{8, 14});
            NSLayoutConstraint::activate({
                row->leadingAnchor().constraintEqualTo(w.leadingAnchor()),
                row->trailingAnchor().constraintEqualTo(w.trailingAnchor()),
                row->topAnchor().constraintEqualTo(previous->bottomAnchor()),
                row->heightAnchor().constraintEqualToConstant(44),
                icon->leadingAnchor().constraintEqualTo(row->leadingAnchor(), 16),
                icon->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
                icon->widthAnchor().constraintEqualToConstant(24),
                icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
                label->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 12),
                label->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
                label->trailingAnchor().constraintLessThanOrEqualTo(chevron->leadingAnchor(), -8),
                chevron->trailingAnchor().constraintEqualTo(row->trailingAnchor(), -16),
                chevron->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
                chevron->widthAnchor().constraintEqualToConstant(8),
                chevron->heightAnchor().constraintEqualToConstant(14),
            });
            // The order matters: the header is at index 0 and row i at 1 + 4i, followed by its
            // icon, label and chevron. ScreenPlainFrames works out each view's parent from these
            // positions.
            views.insert(views.end(), {row, icon, label, chevron});
            previous = row;
        }
        // Laid out once here, so the loops start from a solved screen and ScreenPlainFrames can
        // read the frames straight away.
        window->layoutIfNeeded();
    }
};

// Screen activates 4 constraints for the header and 15 for each of ten rows, 154 in all; the
// counter reports what the engine itself holds.
void countConstraints(benchmark::State& state, const Screen& s) {
    state.counters["constraints"] = double(LayoutEngine::engineOf(*s.window)->constraintCount());
}

void ScreenBuildSystem(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        // The views and their constraints stay as they are; only the engine's system is marked, so
        // the loop times building and solving it, not creating the screen.
        LayoutEngine::setNeedsRebuild(*s.window);
        s.window->layoutIfNeeded();
    }
    countConstraints(state, s);
}
BENCHMARK(ScreenBuildSystem)->Unit(benchmark::kMicrosecond);

void ScreenResolveAfterConstantChange(benchmark::State& state) {
    Screen s;
    bool flip = false;
    for (auto _ : state) {
        // Starts with 140 because Screen was built with 120: every iteration is a real change,
        // never a repeat of the current constant.
        s.headerHeight->setConstant((flip = !flip) ? 140 : 120);
        s.window->layoutIfNeeded();
    }
    countConstraints(state, s);
}
BENCHMARK(ScreenResolveAfterConstantChange);

void ScreenResolveAfterSizeChange(benchmark::State& state) {
    Screen s;
    bool flip = false;
    for (auto _ : state) {
        // Rows are pinned to both window edges, so a new width reaches every row and its chevron:
        // within its row, the chevron's x goes from 390 - 16 - 8 = 366 to 351.
        s.window->setFrame({0, 0, (flip = !flip) ? 375.0 : 390.0, 844});
        s.window->layoutIfNeeded();
    }
    countConstraints(state, s);
}
BENCHMARK(ScreenResolveAfterSizeChange);

// The floor: the same tree, every frame set directly (two alternating layouts, as above).
void ScreenPlainFrames(benchmark::State& state) {
    Screen s;
    std::vector<CGRect> a, b;
    for (auto& v : s.views)
        a.push_back(v->frame());
    // Moves every row down by 20 for the second set of frames. Icons, labels and chevrons have
    // frames relative to their row, so theirs are equal in both sets.
    s.headerHeight->setConstant(140);
    s.window->layoutIfNeeded();
    for (auto& v : s.views)
        b.push_back(v->frame());
    s.window->subviews().front()->removeFromSuperview(); // drop the constraints: frames only
    auto plain = make<UIWindow>();
    std::vector<std::shared_ptr<UIView>> views;
    for (std::size_t i = 0; i < s.views.size(); ++i) {
        views.push_back(UIView::make());
        // The header was just removed and has no superview, while the rows still have the window:
        // both kinds go directly into the plain window. For the rest, parent is null and the index
        // gives the row: i = 7 gives 6 / 4 * 4 + 1 = 5, the second row, which was created earlier
        // in this loop.
        auto parent =
            s.views[i]->superview().get() == s.window.get() || !s.views[i]->superview() ? plain : nullptr;
        (parent ? *parent : *views[(i - 1) / 4 * 4 + 1]).addSubview(views.back());
    }
    bool flip = false;
    for (auto _ : state) {
        const auto& frames = (flip = !flip) ? b : a;
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->setFrame(frames[i]);
        // Keeps a layout pass inside the timing, as in the constraint benchmarks, so the
        // difference is the cost of solving.
        plain->layoutIfNeeded();
    }
}
BENCHMARK(ScreenPlainFrames);

// A self-sizing cell: icon, wrapping title, subtitle; its own small system against its width.
struct Cell {
    std::shared_ptr<UIView> view = make<UIView>();
    std::shared_ptr<Wrapping> title;
    explicit Cell(int i) {
        auto& c = *view;
        // Makes the cell the root of its own system, so sizing one cell does not involve the
        // constraints of the list or of other cells.
        view->setLayoutEngineBoundary(true);
        auto icon = al<Sized>(c, CGSize{40, 40});
        // Eleven lengths from 200 to 570. In a 390 wide cell the title gets 390 - 68 - 16 = 306,
        // so some titles take one line and others two.
        title = al<Wrapping>(c, 200.0 + 37.0 * (i % 11));
        auto subtitle = al<Sized>(c, CGSize{150, 16});
        // The bottom must clear both the icon and the subtitle, so the taller side decides the
        // height. At width 390 a one-line title gives 12 + 20 + 4 + 16 + 12 = 64, the same as the
        // icon's 12 + 40 + 12; a two-line title gives 84.
        NSLayoutConstraint::activate({
            icon->leadingAnchor().constraintEqualTo(c.leadingAnchor(), 16),
            icon->topAnchor().constraintEqualTo(c.topAnchor(), 12),
            title->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 12),
            title->trailingAnchor().constraintEqualTo(c.trailingAnchor(), -16),
            title->topAnchor().constraintEqualTo(c.topAnchor(), 12),
            subtitle->leadingAnchor().constraintEqualTo(title->leadingAnchor()),
            subtitle->trailingAnchor().constraintLessThanOrEqualTo(title->trailingAnchor()),
            subtitle->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
            c.bottomAnchor().constraintGreaterThanOrEqualTo(subtitle->bottomAnchor(), 12),
            c.bottomAnchor().constraintGreaterThanOrEqualTo(icon->bottomAnchor(), 12),
        });
    }
};

// Each iteration sizes and lays out every cell from scratch (its system is rebuilt).
void SelfSizedCells(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    auto list = make<UIWindow>();
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < count; ++i) {
        cells.emplace_back(int(i));
        list->addSubview(cells.back().view);
    }
    for (auto _ : state) {
        CGFloat y = 0;
        for (auto& cell : cells) {
            // The engine can be null, in which case there is no existing system to mark.
            if (auto* engine = LayoutEngine::engineOf(*cell.view))
                engine->setNeedsRebuild();
            // The width of 390 is required, while the height of 0 is only a weak wish, so the
            // result is the smallest height the cell's constraints allow.
            const CGSize size = cell.view->systemLayoutSizeFitting({390, 0}, UILayoutPriority::required(),
                                                                   UILayoutPriority::fittingSizeLevel());
            cell.view->setFrame({0, y, size.width, size.height});
            y += size.height;
        }
        // One pass after all frames are set lays out every cell, which works because each row has
        // a cell of its own here.
        list->layoutIfNeeded();
        benchmark::DoNotOptimize(y);
    }
    // The rate counts cells over all iterations, and inverting it gives time per cell: 100 cells
    // in a 1 ms iteration show as 10 microseconds.
    state.counters["per_cell"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SelfSizedCells)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
// The table path: rows are measured with a small pool of reused cells, each reconfigured for
// its row (an intrinsic-size edit of its existing system), then placed. Each pass shifts the
// rows' contents by one, so every row changes its cell's content at any row count (with ten
// rows and a pool of twelve, a fixed content per row would leave each cell as it was).
void ReusedCells(benchmark::State& state) {
    const auto rows = std::size_t(state.range(0));
    auto list = make<UIWindow>();
    std::vector<Cell> pool;
    for (int i = 0; i < 12; ++i) {
        pool.emplace_back(i);
        list->addSubview(pool.back().view);
    }
    std::size_t pass = 0;
    for (auto _ : state) {
        CGFloat y = 0;
        ++pass;
        for (std::size_t row = 0; row < rows; ++row) {
            // Rows twelve apart share a cell, so its size has to be read and used before the loop
            // comes round to it again.
            auto& cell = pool[row % pool.size()];
            // Twelve rows on, the length index has moved by one modulo 11, so a cell's content
            // also changes within a pass: in pass 1 the first cell gets 237 for row 0 and 274 for
            // row 12.
            cell.title->setLength(200.0 + 37.0 * double((row + pass) % 11));
            const CGSize size = cell.view->systemLayoutSizeFitting({390, 0}, UILayoutPriority::required(),
                                                                   UILayoutPriority::fittingSizeLevel());
            cell.view->setFrame({0, y, size.width, size.height});
            // Done per row and not once for the list at the end, because by then the cell would
            // hold a later row's content.
            cell.view->layoutIfNeeded();
            y += size.height;
        }
        benchmark::DoNotOptimize(y);
    }
    state.counters["per_cell"] = benchmark::Counter(
        double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReusedCells)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
