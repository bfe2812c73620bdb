#pragma once
// An incremental Cassowary solver: a dual simplex tableau over linear equalities and
// inequalities where required constraints are hard and optional ones are satisfied as far as
// their weights allow (their violations are error variables minimised in the objective).
// Constants of existing constraints can be changed and the system re-solved without
// rebuilding the tableau, which is what makes relayout after a size or constant change cheap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace UIKit {

class CassowarySolver {
public:
    CassowarySolver();
    ~CassowarySolver();
    CassowarySolver(CassowarySolver&&) noexcept;
    CassowarySolver& operator=(CassowarySolver&& other) noexcept;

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
    // Inline: a layout reads four of these for every view it places.
    double value(Variable v) const {
        return v < rowOf_.size() && rowOf_[v] >= 0 ? rows_[std::size_t(rowOf_[v])].constant : 0;
    }
    void clear();

    std::size_t rowCount() const { return liveRows_; }

private:
    enum class Kind : std::uint8_t { external, slack, error, dummy, invalid };
    using Symbol = std::uint32_t;
    static constexpr Symbol none = 0xFFFFFFFF;

    // Where the rows' cells and the column lists live: blocks of four sizes to each doubling,
    // carved from a few growing chunks, each freed block kept for the next one of its size.
    // Rows grow and shrink at every pivot; this keeps that traffic off the process's allocator
    // (which would hand pages back to the system and fault them in again). The chunks go back in
    // one go when the solver is cleared or destroyed, and are kept a short while for the next
    // solver.
    class Pool {
    public:
        Pool() = default;
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        void* allocate(std::size_t bytes);
        void deallocate(void* block, std::size_t bytes);
        // Frees every chunk; nothing may still use a block.
        void release();

    private:
        static constexpr int sizeClasses = 4 + 4 * 36; // blocks of up to 4 TiB
        void carve(char* from, char* to);
        void* free_[sizeClasses] = {};
        std::vector<std::pair<void*, std::size_t>> chunks_;
        char* next_ = nullptr;
        char* end_ = nullptr;
        std::size_t chunkBytes_ = 0;
    };
    template <class T> struct PoolAllocator {
        using value_type = T;
        using propagate_on_container_copy_assignment = std::true_type;
        using propagate_on_container_move_assignment = std::true_type;
        using propagate_on_container_swap = std::true_type;
        Pool* pool;
        explicit PoolAllocator(Pool* p) : pool(p) {}
        template <class U> PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}
        T* allocate(std::size_t n) { return static_cast<T*>(pool->allocate(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) { pool->deallocate(p, n * sizeof(T)); }
        bool operator==(const PoolAllocator& other) const { return pool == other.pool; }
    };
    using Cell = std::pair<Symbol, double>;
    using Column = std::vector<std::uint32_t, PoolAllocator<std::uint32_t>>;

    struct Row {
        explicit Row(Pool* pool) : cells(PoolAllocator<Cell>(pool)) {}
        double constant = 0;
        std::vector<Cell, PoolAllocator<Cell>> cells;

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

    private:
        // Adds coefficient × other to the cells from `from` on, leaving `skip` out.
        void merge(std::vector<Cell, PoolAllocator<Cell>>::iterator from, const Row& other,
                   double coefficient, Symbol skip, std::vector<Symbol>* added);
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
    // The slots of the rows that hold `s` (and maybe of some that held it), in slot order.
    Column& rowsHolding(Symbol s);
    // A new stamp for `seen_`.
    void nextStamp();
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

    std::unique_ptr<Pool> pool_; // first: everything below may hold its blocks
    std::vector<Kind> kinds_;
    std::vector<std::int32_t> rowOf_;       // symbol → slot in rows_, or -1
    std::vector<ConstraintId> markerOwner_; // marker/error symbol → constraint
    std::vector<Row> rows_;                 // by slot
    std::vector<Symbol> rowBasic_;          // slot → its basic symbol, `none` for a free slot
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveRows_ = 0;
    // Symbol → the slots of rows that gained it (a superset: see rowsHolding).
    std::vector<Column> columns_;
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
