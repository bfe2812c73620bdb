#include "UIKit/Layout/CassowarySolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using UIKit::CassowarySolver;
using Relation = CassowarySolver::Relation;

namespace {

constexpr double required = 0;
constexpr double strong = 1000;
constexpr double medium = 10;
constexpr double weak = 1;

// One constraint of a test system: Σ terms + constant (relation) 0.
struct Spec {
    std::vector<CassowarySolver::Term> terms;
    double constant;
    Relation relation;
    double strength;
};

// Solves the system in a fresh solver; the returned ids follow the specs, nullopt where refused.
std::vector<std::optional<CassowarySolver::ConstraintId>> addAll(CassowarySolver& solver,
                                                                 const std::vector<Spec>& specs) {
    std::vector<std::optional<CassowarySolver::ConstraintId>> ids;
    for (const auto& s : specs)
        ids.push_back(solver.add(s.terms, s.constant, s.relation, s.strength));
    return ids;
}

} // namespace

// Small systems whose optimum is known, with each mix of strengths.
TEST(CassowarySolver, SolvesSystemsWithKnownSolutions) {
    struct Case {
        std::string name;
        int variables;
        std::vector<Spec> specs;
        std::vector<double> expected;
    };
    // Variables are numbered in order of creation: 0, 1, 2.
    const std::vector<Case> cases = {
        {"required equality chain",
         2,
         {{{{0, 1}}, -10, Relation::equal, required}, {{{1, 1}, {0, -1}}, -5, Relation::equal, required}},
         {10, 15}},
        {"strong beats weak",
         1,
         {{{{0, 1}}, -100, Relation::equal, weak}, {{{0, 1}}, -40, Relation::equal, strong}},
         {40}},
        {"a required bound clamps a strong wish",
         1,
         {{{{0, 1}}, -100, Relation::equal, strong}, {{{0, 1}}, -60, Relation::lessThanOrEqual, required}},
         {60}},
        {"weights between optional wishes add up",
         1,
         {{{{0, 1}}, -10, Relation::equal, medium},
          {{{0, 1}}, -20, Relation::equal, weak},
          {{{0, 1}}, -20, Relation::equal, weak}},
         {10}},
        // The textbook layout problem: left/middle/right in 0…100, right at least 10 past left,
        // middle halfway, and the left edge wishing for 0 and the right edge for 100 — the
        // required distance keeps them apart and middle follows.
        {"left, middle and right",
         3,
         {{{{1, 2}, {0, -1}, {2, -1}}, 0, Relation::equal, required},
          {{{0, 1}, {2, -1}}, 10, Relation::lessThanOrEqual, required},
          {{{0, 1}}, 0, Relation::greaterThanOrEqual, required},
          {{{2, 1}}, -100, Relation::lessThanOrEqual, required},
          {{{0, 1}}, -90, Relation::equal, strong},
          {{{2, 1}}, -95, Relation::equal, weak}},
         {90, 95, 100}},
    };
    for (const auto& c : cases) {
        CassowarySolver solver;
        for (int i = 0; i < c.variables; ++i)
            solver.newVariable();
        for (const auto& id : addAll(solver, c.specs))
            ASSERT_TRUE(id) << c.name;
        ASSERT_TRUE(solver.resolve()) << c.name;
        for (std::size_t v = 0; v < c.expected.size(); ++v)
            EXPECT_NEAR(solver.value(CassowarySolver::Variable(v)), c.expected[v], 1e-9)
                << c.name << ", variable " << v;
    }
}

// Maximise 2x + 3y + 4z subject to 3x + 2y + z <= 10, 2x + 5y + 3z <= 15, x, y, z >= 0: the
// optimum is x = 0, y = 0, z = 5 with value 20 — solved here as strong wishes to grow each
// variable toward a bound it cannot reach, weighted by the objective's coefficients.
TEST(CassowarySolver, FindsTheLinearProgrammingOptimum) {
    CassowarySolver solver;
    const auto x = solver.newVariable(), y = solver.newVariable(), z = solver.newVariable();
    for (auto v : {x, y, z})
        ASSERT_TRUE(solver.add({{v, 1}}, 0, Relation::greaterThanOrEqual, required));
    ASSERT_TRUE(solver.add({{x, 3}, {y, 2}, {z, 1}}, -10, Relation::lessThanOrEqual, required));
    ASSERT_TRUE(solver.add({{x, 2}, {y, 5}, {z, 3}}, -15, Relation::lessThanOrEqual, required));
    // Each wish "v >= 1000" violated by e costs weight · e: minimising Σ w·(1000 − v) is
    // maximising Σ w·v.
    ASSERT_TRUE(solver.add({{x, 1}}, -1000, Relation::greaterThanOrEqual, 2));
    ASSERT_TRUE(solver.add({{y, 1}}, -1000, Relation::greaterThanOrEqual, 3));
    ASSERT_TRUE(solver.add({{z, 1}}, -1000, Relation::greaterThanOrEqual, 4));
    EXPECT_NEAR(solver.value(x), 0, 1e-9);
    EXPECT_NEAR(solver.value(y), 0, 1e-9);
    EXPECT_NEAR(solver.value(z), 5, 1e-9);
    EXPECT_NEAR(2 * solver.value(x) + 3 * solver.value(y) + 4 * solver.value(z), 20, 1e-9);
}

// A required constraint that clashes is refused and leaves the solver exactly as it was: the
// values, later edits and later additions behave as if it had never been tried.
TEST(CassowarySolver, ARefusedRequiredConstraintLeavesTheSystemAsItWas) {
    struct Case {
        std::string name;
        std::vector<Spec> before;
        Spec refused;
    };
    // Variables 0 (y) and 1 (h).
    const std::vector<Case> cases = {
        {"bound against bound",
         {{{{0, 1}}, -10, Relation::greaterThanOrEqual, required}},
         {{{0, 1}}, -5, Relation::lessThanOrEqual, required}},
        {"equality against a chain",
         {{{{0, 1}}, -10, Relation::equal, required}, {{{1, 1}, {0, -1}}, 0, Relation::equal, required}},
         {{{1, 1}}, -3, Relation::equal, required}},
        {"sum against bounds with a strong wish",
         {{{{0, 1}}, -10, Relation::greaterThanOrEqual, required},
          {{{1, 1}}, -20, Relation::greaterThanOrEqual, required},
          {{{0, 1}, {1, 1}}, -50, Relation::equal, strong}},
         {{{0, 1}, {1, 1}}, -25, Relation::lessThanOrEqual, required}},
    };
    for (const auto& c : cases) {
        CassowarySolver tried, reference;
        for (auto* s : {&tried, &reference}) {
            s->newVariable();
            s->newVariable();
            for (const auto& id : addAll(*s, c.before))
                ASSERT_TRUE(id) << c.name;
        }
        EXPECT_FALSE(tried.add(c.refused.terms, c.refused.constant, c.refused.relation, c.refused.strength))
            << c.name;
        for (CassowarySolver::Variable v : {0u, 1u})
            EXPECT_NEAR(tried.value(v), reference.value(v), 1e-9) << c.name << ", variable " << v;
        EXPECT_TRUE(tried.resolve()) << c.name;

        // More work after the refusal: a wish and a new bound, in both solvers alike.
        for (auto* s : {&tried, &reference}) {
            ASSERT_TRUE(s->add({{1, 1}}, -40, Relation::equal, weak)) << c.name;
            ASSERT_TRUE(s->add({{0, 1}}, -200, Relation::lessThanOrEqual, required)) << c.name;
            ASSERT_TRUE(s->resolve()) << c.name;
        }
        for (CassowarySolver::Variable v : {0u, 1u})
            EXPECT_NEAR(tried.value(v), reference.value(v), 1e-9)
                << c.name << " after more work, variable " << v;
    }
}

TEST(CassowarySolver, EditedConstantsMatchAFreshSolve) {
    // Three boxes of width w (a strong wish, at least 44) after a 16-point inset, with at least 16
    // left over in a container of width W.
    auto build = [](CassowarySolver& s, double containerWidth, double wish) {
        const auto left = s.newVariable(), w = s.newVariable();
        std::vector<CassowarySolver::ConstraintId> ids;
        ids.push_back(*s.add({{left, 1}}, -16, Relation::equal, required));
        ids.push_back(*s.add({{left, 1}, {w, 3}}, 16 - containerWidth, Relation::lessThanOrEqual, required));
        ids.push_back(*s.add({{w, 1}}, -wish, Relation::equal, strong));
        ids.push_back(*s.add({{w, 1}}, -44, Relation::greaterThanOrEqual, required));
        return std::pair{w, ids};
    };
    CassowarySolver edited;
    auto [w, ids] = build(edited, 390, 100);
    for (double width : {375.0, 150.0, 428.0, 1024.0}) {
        for (double wish : {100.0, 60.0, 500.0}) {
            edited.setConstant(ids[1], 16 - width);
            edited.setConstant(ids[2], -wish);
            const bool feasible = edited.resolve();
            CassowarySolver fresh;
            auto [fw, fids] = build(fresh, width, wish);
            (void)fids;
            // 150 leaves less than three boxes of 44: the width edit cannot be met.
            if (width == 150) {
                EXPECT_FALSE(feasible);
                edited = CassowarySolver{};
                std::tie(w, ids) = build(edited, 390, 100);
                continue;
            }
            ASSERT_TRUE(feasible) << width << " " << wish;
            EXPECT_NEAR(edited.value(w), fresh.value(fw), 1e-9) << width << " " << wish;
        }
    }
}

TEST(CassowarySolver, RemovedConstraintsCanBeAddedAgain) {
    CassowarySolver solver;
    const auto x = solver.newVariable();
    ASSERT_TRUE(solver.add({{x, 1}}, -10, Relation::greaterThanOrEqual, required));
    auto cap = solver.add({{x, 1}}, -20, Relation::lessThanOrEqual, required);
    ASSERT_TRUE(cap);
    ASSERT_TRUE(solver.add({{x, 1}}, -100, Relation::equal, weak));
    EXPECT_NEAR(solver.value(x), 20, 1e-9);
    solver.remove(*cap);
    EXPECT_NEAR(solver.value(x), 100, 1e-9);
    // A clash with the lower bound while the cap is gone, then the cap back.
    EXPECT_FALSE(solver.add({{x, 1}}, -5, Relation::lessThanOrEqual, required));
    EXPECT_NEAR(solver.value(x), 100, 1e-9);
    cap = solver.add({{x, 1}}, -20, Relation::lessThanOrEqual, required);
    ASSERT_TRUE(cap);
    EXPECT_NEAR(solver.value(x), 20, 1e-9);
    solver.setConstant(*cap, -30);
    ASSERT_TRUE(solver.resolve());
    EXPECT_NEAR(solver.value(x), 30, 1e-9);
}

// New weights of optional constraints, alone and together with new constants, then a removal:
// each step compared with a fresh solve of the system as it then reads.
TEST(CassowarySolver, ReweighedConstraintsMatchAFreshSolve) {
    struct Change {
        std::size_t spec;
        double strength;
    };
    struct Case {
        std::string name;
        int variables;
        std::vector<Spec> specs;
        std::vector<Change> reweigh;
        std::vector<std::pair<std::size_t, double>> constants; // spec → new constant
        std::size_t removed;
    };
    const std::vector<Case> cases = {
        {"a weak wish outgrows a strong one",
         1,
         {{{{0, 1}}, -100, Relation::equal, weak}, {{{0, 1}}, -40, Relation::equal, strong}},
         {{0, 10 * strong}},
         {},
         1},
        {"inequality wishes trade places",
         1,
         {{{{0, 1}}, -50, Relation::greaterThanOrEqual, medium},
          {{{0, 1}}, -30, Relation::lessThanOrEqual, strong},
          {{{0, 1}}, 0, Relation::greaterThanOrEqual, required}},
         {{0, strong * 2}, {1, weak}},
         {{1, -20}},
         0},
        // A fitted height: content wishes for 60, at least 44, the root's height held at 0 by a
        // weak wish (fitting) and then held at 80 more strongly than the content (layout).
        {"fitting then laying out at another height",
         2,
         {{{{1, 1}}, -44, Relation::greaterThanOrEqual, required},
          {{{1, 1}}, -60, Relation::equal, medium},
          {{{0, 1}, {1, -1}}, -24, Relation::equal, required},
          {{{0, 1}}, 0, Relation::equal, weak / 10}},
         {{3, strong}},
         {{3, -80}},
         1},
        {"left, middle and right with swapped wishes",
         3,
         {{{{1, 2}, {0, -1}, {2, -1}}, 0, Relation::equal, required},
          {{{0, 1}, {2, -1}}, 10, Relation::lessThanOrEqual, required},
          {{{0, 1}}, 0, Relation::greaterThanOrEqual, required},
          {{{2, 1}}, -100, Relation::lessThanOrEqual, required},
          {{{0, 1}}, -90, Relation::equal, strong},
          {{{2, 1}}, -95, Relation::equal, weak}},
         {{4, weak}, {5, strong}},
         {{5, -60}},
         5},
    };
    auto expectFresh = [](const CassowarySolver& solver, const Case& c, const std::vector<Spec>& specs,
                          const std::string& step) {
        CassowarySolver fresh;
        for (int i = 0; i < c.variables; ++i)
            fresh.newVariable();
        for (const auto& id : addAll(fresh, specs))
            ASSERT_TRUE(id) << c.name << ", " << step;
        for (int v = 0; v < c.variables; ++v)
            EXPECT_NEAR(solver.value(CassowarySolver::Variable(v)), fresh.value(CassowarySolver::Variable(v)),
                        1e-9)
                << c.name << ", " << step << ", variable " << v;
    };
    for (const auto& c : cases) {
        CassowarySolver solver;
        for (int i = 0; i < c.variables; ++i)
            solver.newVariable();
        const auto ids = addAll(solver, c.specs);
        auto specs = c.specs;

        for (const auto& change : c.reweigh) {
            ASSERT_TRUE(solver.setStrength(*ids[change.spec], change.strength)) << c.name;
            specs[change.spec].strength = change.strength;
        }
        ASSERT_TRUE(solver.resolve()) << c.name;
        expectFresh(solver, c, specs, "reweighed");

        // Back to the old weights in the same batch as new constants.
        for (const auto& change : c.reweigh) {
            ASSERT_TRUE(solver.setStrength(*ids[change.spec], c.specs[change.spec].strength)) << c.name;
            specs[change.spec].strength = c.specs[change.spec].strength;
        }
        for (const auto& [spec, constant] : c.constants) {
            solver.setConstant(*ids[spec], constant);
            specs[spec].constant = constant;
        }
        ASSERT_TRUE(solver.resolve()) << c.name;
        expectFresh(solver, c, specs, "weights back, new constants");

        solver.remove(*ids[c.removed]);
        specs.erase(specs.begin() + std::ptrdiff_t(c.removed));
        expectFresh(solver, c, specs, "after a removal");
    }
}

TEST(CassowarySolver, RequiredStrengthsAreNotReweighed) {
    CassowarySolver solver;
    const auto x = solver.newVariable();
    const auto bound = solver.add({{x, 1}}, -10, Relation::greaterThanOrEqual, required);
    const auto wish = solver.add({{x, 1}}, -5, Relation::equal, strong);
    ASSERT_TRUE(bound && wish);
    EXPECT_FALSE(solver.setStrength(*bound, weak));
    EXPECT_FALSE(solver.setStrength(*wish, required));
    ASSERT_TRUE(solver.resolve());
    // Both kept their strengths: the bound still holds x at 10 against the wish.
    EXPECT_NEAR(solver.value(x), 10, 1e-9);
    solver.setConstant(*wish, -50);
    ASSERT_TRUE(solver.resolve());
    EXPECT_NEAR(solver.value(x), 50, 1e-9);
}

// A column of rows large enough that every pivot reaches many rows, taken through edits,
// removals and additions; after each step every variable matches a fresh solve of the
// constraints then in force.
TEST(CassowarySolver, ALongColumnMatchesAFreshSolveThroughEditsAndRemovals) {
    constexpr int rows = 30;
    // Variable 0 is the width; row i has top 1 + 3i, height 2 + 3i, width 3 + 3i.
    auto top = [](int i) { return CassowarySolver::Variable(1 + 3 * i); };
    auto height = [](int i) { return CassowarySolver::Variable(2 + 3 * i); };
    auto width = [](int i) { return CassowarySolver::Variable(3 + 3 * i); };
    std::vector<Spec> specs;
    std::vector<std::size_t> wishes, caps;
    specs.push_back({{{0, 1}}, -390, Relation::equal, strong});
    for (int i = 0; i < rows; ++i) {
        if (i == 0)
            specs.push_back({{{top(0), 1}}, 0, Relation::equal, required});
        else
            specs.push_back(
                {{{top(i), 1}, {top(i - 1), -1}, {height(i - 1), -1}}, -8, Relation::equal, required});
        specs.push_back({{{height(i), 1}}, -44, Relation::greaterThanOrEqual, required});
        wishes.push_back(specs.size());
        specs.push_back({{{height(i), 1}}, -60, Relation::equal, medium});
        specs.push_back({{{width(i), 1}, {0, -1}}, 0, Relation::equal, required});
        // Every third row is capped at 50, below its wish.
        if (i % 3 == 0) {
            caps.push_back(specs.size());
            specs.push_back({{{height(i), 1}}, -50, Relation::lessThanOrEqual, required});
        }
    }
    const int variables = 1 + 3 * rows;

    CassowarySolver solver;
    for (int v = 0; v < variables; ++v)
        solver.newVariable();
    std::vector<std::optional<CassowarySolver::ConstraintId>> ids = addAll(solver, specs);
    std::vector<bool> alive(specs.size(), true);

    auto expectFresh = [&](const std::string& step) {
        ASSERT_TRUE(solver.resolve()) << step;
        CassowarySolver fresh;
        for (int v = 0; v < variables; ++v)
            fresh.newVariable();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            if (alive[i]) {
                ASSERT_TRUE(
                    fresh.add(specs[i].terms, specs[i].constant, specs[i].relation, specs[i].strength))
                    << step;
            }
        }
        for (int v = 0; v < variables; ++v)
            ASSERT_NEAR(solver.value(CassowarySolver::Variable(v)), fresh.value(CassowarySolver::Variable(v)),
                        1e-9)
                << step << ", variable " << v;
    };
    auto setConstant = [&](std::size_t spec, double constant) {
        specs[spec].constant = constant;
        solver.setConstant(*ids[spec], constant);
    };
    auto remove = [&](std::size_t spec) {
        alive[spec] = false;
        solver.remove(*ids[spec]);
    };
    auto addBack = [&](std::size_t spec) {
        alive[spec] = true;
        ids[spec] =
            solver.add(specs[spec].terms, specs[spec].constant, specs[spec].relation, specs[spec].strength);
        ASSERT_TRUE(ids[spec]);
    };

    expectFresh("built");
    EXPECT_NEAR(solver.value(top(rows - 1)), 29 * 8 + 10 * 50 + 19 * 60, 1e-9);
    setConstant(0, -375);
    expectFresh("narrower");
    for (std::size_t k = 0; k < wishes.size(); k += 4)
        setConstant(wishes[k], -(30.0 + double(k)));
    expectFresh("new wishes, some under the lower bound");
    for (std::size_t k = 0; k < caps.size(); k += 2)
        remove(caps[k]);
    expectFresh("half the caps removed");
    for (std::size_t k = 1; k < wishes.size(); k += 5) {
        ASSERT_TRUE(solver.setStrength(*ids[wishes[k]], strong));
        specs[wishes[k]].strength = strong;
    }
    setConstant(wishes[1], -100);
    expectFresh("some wishes stronger, one of them taller");
    for (std::size_t k = 0; k < caps.size(); k += 2)
        addBack(caps[k]);
    setConstant(0, -428);
    expectFresh("caps back, wider");
    remove(wishes[7]);
    addBack(wishes[7]);
    expectFresh("a wish removed and added again");
}

// A column of list rows large enough that the solver's memory comes in huge-page chunks, solved,
// destroyed, and solved again by a solver that takes over the chunks the first one left.
TEST(CassowarySolver, ALargeSystemSolvesAgainInTheMemoryTheLastOneLeft) {
    constexpr int rows = 300;
    for (const char* pass : {"first", "in the chunks the first left"}) {
        CassowarySolver solver;
        const auto width = solver.newVariable();
        const auto parentWidth = solver.add({{width, 1}}, -390, Relation::equal, strong);
        ASSERT_TRUE(parentWidth);
        auto previousBottom = solver.newVariable();
        ASSERT_TRUE(solver.add({{previousBottom, 1}}, 0, Relation::equal, required));
        std::vector<CassowarySolver::Variable> tops, widths;
        for (int i = 0; i < rows; ++i) {
            const auto top = solver.newVariable(), height = solver.newVariable(), w = solver.newVariable(),
                       bottom = solver.newVariable();
            ASSERT_TRUE(solver.add({{top, 1}, {previousBottom, -1}}, -8, Relation::equal, required));
            ASSERT_TRUE(solver.add({{height, 1}}, -44, Relation::greaterThanOrEqual, required));
            ASSERT_TRUE(solver.add({{height, 1}}, -60, Relation::equal, strong));
            ASSERT_TRUE(solver.add({{w, 1}, {width, -1}}, 0, Relation::equal, required));
            ASSERT_TRUE(solver.add({{bottom, 1}, {top, -1}, {height, -1}}, 0, Relation::equal, required));
            previousBottom = bottom;
            tops.push_back(top);
            widths.push_back(w);
        }
        ASSERT_TRUE(solver.resolve()) << pass;
        for (int i : {0, 1, rows / 2, rows - 1})
            EXPECT_NEAR(solver.value(tops[std::size_t(i)]), 8 + 68.0 * i, 1e-9) << pass << ", row " << i;
        solver.setConstant(*parentWidth, -375);
        ASSERT_TRUE(solver.resolve()) << pass;
        EXPECT_NEAR(solver.value(widths.back()), 375, 1e-9) << pass;
        EXPECT_NEAR(solver.value(tops.back()), 8 + 68.0 * (rows - 1), 1e-9) << pass;
    }
}
