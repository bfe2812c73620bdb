// Our constraint solver and kiwi side by side on the same systems: a plain chain of N list rows
// (built and solved, destroyed, then re-solved after the parent's width changes) and a phone
// screen of 40 rows. Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so the
// two alternate on a loaded machine.
#include "UIKit/Layout/CassowarySolver.h"

#include <benchmark/benchmark.h>
#include <kiwi/kiwi.h>

#include <memory>
#include <vector>

using UIKit::CassowarySolver;

namespace {

// One constraint, for either solver: Σ coefficient·variable + constant (relation) 0.
struct Spec {
    std::vector<std::pair<int, double>> terms;
    double constant;
    CassowarySolver::Relation relation;
    bool required;
};
struct System {
    int variables = 0;
    std::vector<Spec> specs;
    std::size_t edit = 0; // index of the constraint whose constant a resize changes (a strong equality)
    int readOut = 0;      // the variable a benchmark reads
    int add() { return variables++; }
};

constexpr auto equal = CassowarySolver::Relation::equal;
constexpr auto atLeast = CassowarySolver::Relation::greaterThanOrEqual;

// Each row's top is the previous row's bottom plus 8, its height at least 44 (wishing for 60),
// its width the parent's; the parent's width is held at 390 by a strong wish.
System chain(int rows) {
    System s;
    const int width = s.add();
    s.edit = s.specs.size();
    s.specs.push_back({{{width, 1}}, -390, equal, false});
    int previousBottom = s.add();
    s.specs.push_back({{{previousBottom, 1}}, 0, equal, true});
    for (int i = 0; i < rows; ++i) {
        const int top = s.add(), height = s.add(), w = s.add(), bottom = s.add();
        s.specs.push_back({{{top, 1}, {previousBottom, -1}}, -8, equal, true});
        s.specs.push_back({{{height, 1}}, -44, atLeast, true});
        s.specs.push_back({{{height, 1}}, -60, equal, false});
        s.specs.push_back({{{w, 1}, {width, -1}}, 0, equal, true});
        s.specs.push_back({{{bottom, 1}, {top, -1}, {height, -1}}, 0, equal, true});
        previousBottom = bottom;
        s.readOut = top;
    }
    return s;
}

// A window of 390 × 844 with 40 rows in a column: 16 in from each side, 4 apart, 44 high
// (the system the layout engine builds for such a screen: 164 constraints).
System screen() {
    System s;
    const int rx = s.add(), ry = s.add(), rw = s.add(), rh = s.add();
    s.specs.push_back({{{rx, 1}}, 0, equal, true});
    s.specs.push_back({{{ry, 1}}, 0, equal, true});
    s.edit = s.specs.size();
    s.specs.push_back({{{rw, 1}}, -390, equal, true});
    s.specs.push_back({{{rh, 1}}, -844, equal, true});
    int previousY = -1, previousH = -1;
    for (int i = 0; i < 40; ++i) {
        const int x = s.add(), y = s.add(), w = s.add(), h = s.add();
        s.specs.push_back({{{x, 1}, {rx, -1}}, -16, equal, true});
        s.specs.push_back({{{x, 1}, {w, 1}, {rx, -1}, {rw, -1}}, 16, equal, true});
        if (previousY < 0)
            s.specs.push_back({{{y, 1}, {ry, -1}}, 0, equal, true});
        else
            s.specs.push_back({{{y, 1}, {previousY, -1}, {previousH, -1}}, -4, equal, true});
        s.specs.push_back({{{h, 1}}, -44, equal, true});
        previousY = y;
        previousH = h;
        s.readOut = y;
    }
    return s;
}

struct Ours {
    CassowarySolver solver;
    std::vector<CassowarySolver::ConstraintId> ids;
    explicit Ours(const System& s) {
        for (int i = 0; i < s.variables; ++i)
            solver.newVariable();
        for (const auto& spec : s.specs) {
            std::vector<CassowarySolver::Term> terms;
            for (const auto& [v, c] : spec.terms)
                terms.push_back({CassowarySolver::Variable(v), c});
            ids.push_back(*solver.add(terms, spec.constant, spec.relation, spec.required ? 0 : 1000));
        }
        solver.resolve();
    }
    void resize(const System& s, double width) {
        solver.setConstant(ids[s.edit], -width);
        solver.resolve();
    }
    double value(const System& s) const { return solver.value(CassowarySolver::Variable(s.readOut)); }
};

struct Kiwi {
    kiwi::Solver solver;
    std::vector<kiwi::Variable> variables;
    kiwi::Variable editVariable;
    explicit Kiwi(const System& s, bool withEdit) : variables(std::size_t(s.variables)) {
        for (std::size_t i = 0; i < s.specs.size(); ++i) {
            const Spec& spec = s.specs[i];
            // The resized constraint is kiwi's edit variable (a strong equality it can suggest to).
            if (withEdit && i == s.edit) {
                editVariable = variables[std::size_t(spec.terms.front().first)];
                solver.addEditVariable(editVariable, kiwi::strength::strong);
                solver.suggestValue(editVariable, -spec.constant);
                continue;
            }
            std::vector<kiwi::Term> terms;
            for (const auto& [v, c] : spec.terms)
                terms.emplace_back(variables[std::size_t(v)], c);
            const auto op = spec.relation == equal     ? kiwi::OP_EQ
                            : spec.relation == atLeast ? kiwi::OP_GE
                                                       : kiwi::OP_LE;
            solver.addConstraint(
                kiwi::Constraint(kiwi::Expression(terms, spec.constant), op,
                                 spec.required ? kiwi::strength::required : kiwi::strength::strong));
        }
        solver.updateVariables();
    }
    void resize(double width) {
        solver.suggestValue(editVariable, width);
        solver.updateVariables();
    }
    double value(const System& s) const { return variables[std::size_t(s.readOut)].value(); }
};

void ChainBuild_Ours(benchmark::State& state) {
    const System s = chain(int(state.range(0)));
    for (auto _ : state) {
        Ours ours(s);
        benchmark::DoNotOptimize(ours.value(s));
    }
    state.counters["last_top"] = Ours(s).value(s); // the same in both solvers
}
void ChainBuild_Kiwi(benchmark::State& state) {
    const System s = chain(int(state.range(0)));
    for (auto _ : state) {
        Kiwi k(s, true);
        benchmark::DoNotOptimize(k.value(s));
    }
    state.counters["last_top"] = Kiwi(s, true).value(s);
}
BENCHMARK(ChainBuild_Ours)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChainBuild_Kiwi)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Destroying what ChainBuild built (the build itself is not timed).
template <class Solver, class... Arguments>
void destroyChain(benchmark::State& state, Arguments... arguments) {
    const System s = chain(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto solver = std::make_unique<Solver>(s, arguments...);
        state.ResumeTiming();
        solver.reset();
    }
}
void ChainDestroy_Ours(benchmark::State& state) {
    destroyChain<Ours>(state);
}
void ChainDestroy_Kiwi(benchmark::State& state) {
    destroyChain<Kiwi>(state, true);
}
// Each iteration builds a solver first, untimed: a fixed count keeps kiwi's builds bounded.
BENCHMARK(ChainDestroy_Ours)->Arg(100)->Arg(300)->Arg(1000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(ChainDestroy_Kiwi)->Arg(100)->Arg(300)->Arg(1000)->Iterations(8)->Unit(benchmark::kMillisecond);

void ChainResize_Ours(benchmark::State& state) {
    const System s = chain(int(state.range(0)));
    Ours ours(s);
    bool flip = false;
    for (auto _ : state) {
        ours.resize(s, (flip = !flip) ? 375 : 390);
        benchmark::DoNotOptimize(ours.value(s));
    }
}
void ChainResize_Kiwi(benchmark::State& state) {
    const System s = chain(int(state.range(0)));
    Kiwi k(s, true);
    bool flip = false;
    for (auto _ : state) {
        k.resize((flip = !flip) ? 375 : 390);
        benchmark::DoNotOptimize(k.value(s));
    }
}
BENCHMARK(ChainResize_Ours)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChainResize_Kiwi)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ScreenBuild_Ours(benchmark::State& state) {
    const System s = screen();
    for (auto _ : state) {
        Ours ours(s);
        benchmark::DoNotOptimize(ours.value(s));
    }
    state.counters["last_top"] = Ours(s).value(s); // the same in both solvers
    state.counters["constraints"] = double(s.specs.size());
}
void ScreenBuild_Kiwi(benchmark::State& state) {
    const System s = screen();
    for (auto _ : state) {
        Kiwi k(s, false);
        benchmark::DoNotOptimize(k.value(s));
    }
    state.counters["last_top"] = Kiwi(s, false).value(s);
    state.counters["constraints"] = double(s.specs.size());
}
BENCHMARK(ScreenBuild_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenBuild_Kiwi)->Unit(benchmark::kMicrosecond);

} // namespace
