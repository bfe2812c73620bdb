// The constraint solver on its own: how building and re-solving a system grows with its size
// (a plain chain of list rows), and what refused constraints cost a screen's rebuild.
#include "UIKit/Layout/CassowarySolver.h"
#include "UIKit/Layout/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

using namespace UIKit;
using Relation = CassowarySolver::Relation;

namespace {

constexpr double required = 0;
constexpr double strong = 1000;

// N rows stacked in a column: each row's top is the previous row's bottom plus 8, its height at
// least 44 (wishing for 60), its width the parent's; the parent's width is an edit.
struct Chain {
    CassowarySolver solver;
    CassowarySolver::ConstraintId parentWidth = 0;
    CassowarySolver::Variable lastTop = 0;

    explicit Chain(int rows) {
        const auto width = solver.newVariable();
        parentWidth = *solver.add({{width, 1}}, -390, Relation::equal, strong);
        CassowarySolver::Variable previousBottom = solver.newVariable();
        solver.add({{previousBottom, 1}}, 0, Relation::equal, required);
        for (int i = 0; i < rows; ++i) {
            const auto top = solver.newVariable(), height = solver.newVariable(), w = solver.newVariable(),
                       bottom = solver.newVariable();
            solver.add({{top, 1}, {previousBottom, -1}}, -8, Relation::equal, required);
            solver.add({{height, 1}}, -44, Relation::greaterThanOrEqual, required);
            solver.add({{height, 1}}, -60, Relation::equal, strong);
            solver.add({{w, 1}, {width, -1}}, 0, Relation::equal, required);
            solver.add({{bottom, 1}, {top, -1}, {height, -1}}, 0, Relation::equal, required);
            previousBottom = bottom;
            lastTop = top;
        }
        solver.resolve();
    }
};

void SolverChainBuild(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        Chain chain(rows);
        benchmark::DoNotOptimize(chain.solver.value(chain.lastTop));
    }
}
BENCHMARK(SolverChainBuild)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void SolverChainResize(benchmark::State& state) {
    Chain chain(int(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        chain.solver.setConstant(chain.parentWidth, (flip = !flip) ? -375 : -390);
        chain.solver.resolve();
        benchmark::DoNotOptimize(chain.solver.value(chain.lastTop));
    }
}
BENCHMARK(SolverChainResize)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A screen of 40 rows in a column, `k` of which also carry a required height that clashes with
// their fixed one: every rebuild refuses k constraints.
void ScreenRebuildWithConflicts(benchmark::State& state) {
    const int conflicts = int(state.range(0));
    auto window = make<UIWindow>();
    auto& w = *window;
    std::shared_ptr<UIView> previous;
    for (int i = 0; i < 40; ++i) {
        auto row = UIView::make();
        row->setTranslatesAutoresizingMaskIntoConstraints(false);
        w.addSubview(row);
        NSLayoutConstraint::activate({
            row->leadingAnchor().constraintEqualTo(w.leadingAnchor(), 16),
            row->trailingAnchor().constraintEqualTo(w.trailingAnchor(), -16),
            previous ? row->topAnchor().constraintEqualTo(previous->bottomAnchor(), 4)
                     : row->topAnchor().constraintEqualTo(w.topAnchor()),
            row->heightAnchor().constraintEqualToConstant(44),
        });
        if (i < conflicts)
            row->heightAnchor().constraintEqualToConstant(50)->setActive(true);
        previous = row;
    }
    window->layoutIfNeeded(); // reports each conflict once
    for (auto _ : state) {
        window->notifyLayoutEngines(true);
        window->layoutIfNeeded();
    }
    state.counters["constraints"] = double(window->layoutEngineIfPresent()->constraintCount());
}
BENCHMARK(ScreenRebuildWithConflicts)->Arg(0)->Arg(8)->Arg(16)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
