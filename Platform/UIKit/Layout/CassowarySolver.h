#pragma once
// An incremental Cassowary solver: a dual simplex tableau over linear equalities and
// inequalities where required constraints are hard and optional ones are satisfied as far as
// their weights allow (their violations are error variables minimised in the objective).
// Constants of existing constraints can be changed and the system re-solved without
// rebuilding the tableau, which is what makes relayout after a size or constant change cheap.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace UIKit {

class CassowarySolver {
public:
    using Variable = std::uint32_t;
    using ConstraintId = std::uint32_t;
    struct Term {
        Variable variable;
        double coefficient;
    };
    enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

    Variable newVariable();
    // Adds Σ terms + constant (relation) 0. strength 0 means required. On a conflict between
    // required constraints returns nullopt, leaves the system as it was (same solution, and
    // later edits and additions behave as if the constraint had never been tried), and lists in
    // `conflicts` the required constraints the new one clashed with.
    std::optional<ConstraintId> add(const std::vector<Term>& terms, double constant, Relation relation,
                                    double strength, std::vector<ConstraintId>* conflicts = nullptr);
    void remove(ConstraintId id);
    // Changes the constant term of a constraint. Call resolve() once after a batch of changes.
    void setConstant(ConstraintId id, double constant);
    // Changes the weight of an optional constraint, keeping its place in the tableau; the new
    // optimum is found by the next resolve(). A required constraint, or a required strength
    // (0), cannot be had this way: returns false and changes nothing (remove and add instead).
    bool setStrength(ConstraintId id, double strength);
    // Restores feasibility after setConstant, then optimality after setStrength. False when
    // required constraints cannot all be met any more; the tableau is then unusable and must be
    // rebuilt.
    bool resolve();
    double value(Variable v) const;
    void clear();

    std::size_t rowCount() const { return liveRows_; }

private:
    enum class Kind : std::uint8_t { external, slack, error, dummy, invalid };
    using Symbol = std::uint32_t;
    static constexpr Symbol none = 0xFFFFFFFF;

    struct Row {
        double constant = 0;
        std::vector<std::pair<Symbol, double>> cells;

        double coefficientFor(Symbol s) const;
        // True when `s` is new in the row.
        bool insert(Symbol s, double coefficient);
        // Adds coefficient × other; symbols new in this row are appended to `added`.
        void insert(const Row& other, double coefficient, std::vector<Symbol>* added = nullptr);
        void remove(Symbol s);
        void reverseSign();
        void solveFor(Symbol s);
        void solveFor(Symbol lhs, Symbol rhs);
        // Replaces `s` by `row`; returns true when the row contained `s`.
        bool substitute(Symbol s, const Row& row, std::vector<Symbol>* added = nullptr);
    };
    struct Constraint {
        Symbol marker = none;
        Symbol other = none;
        double markerCoefficient = 1; // of the marker in the constraint's original row
        double strength = 0;
        double constant = 0;
        bool alive = false;
    };

    Symbol newSymbol(Kind kind);
    Kind kind(Symbol s) const { return kinds_[s]; }
    bool isBasic(Symbol s) const { return rowOf_[s] >= 0; }
    Row* rowFor(Symbol s) { return rowOf_[s] >= 0 ? &rows_[std::size_t(rowOf_[s])] : nullptr; }
    void setRow(Symbol basic, Row row);
    Row takeRow(Symbol basic);
    // The basic symbol `leaving` gives its row to `entering`.
    void pivot(Symbol leaving, Symbol entering);
    // The slots of the rows that hold `s`, in slot order.
    std::vector<std::uint32_t>& rowsHolding(Symbol s);
    void substitute(Symbol s, const Row& row);
    Symbol chooseSubject(const Row& row, const Constraint& tag, const std::vector<Term>& terms) const;
    bool addWithArtificialVariable(const Row& row);
    void optimize(Row& objective);
    bool dualOptimize();
    Symbol enteringSymbol(const Row& objective) const;
    Symbol leavingRow(Symbol entering);
    Symbol markerLeavingRow(Symbol marker);
    Symbol anyPivotableSymbol(const Row& row) const;
    // Adds weight × error to the objective (through the error's row when it is basic).
    void weighError(Symbol error, double weight);
    void collectConflicts(const Row& row, std::vector<ConstraintId>* conflicts) const;

    std::vector<Kind> kinds_;
    std::vector<std::int32_t> rowOf_;       // symbol → slot in rows_, or -1
    std::vector<ConstraintId> markerOwner_; // marker/error symbol → constraint
    std::vector<Row> rows_;                 // by slot
    std::vector<Symbol> rowBasic_;          // slot → its basic symbol, `none` for a free slot
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveRows_ = 0;
    // Symbol → the slots of rows that gained it (a superset: see rowsHolding).
    std::vector<std::vector<std::uint32_t>> columns_;
    std::vector<std::uint32_t> seen_; // slot → stamp of the last rowsHolding that kept it
    std::uint32_t stamp_ = 0;
    std::vector<Constraint> constraints_;
    std::vector<Symbol> infeasible_;
    // Weight changes for the next resolve(): (constraint, new strength).
    std::vector<std::pair<ConstraintId, double>> reweighed_;
    Row objective_;
    Row* artificial_ = nullptr;
};

} // namespace UIKit
