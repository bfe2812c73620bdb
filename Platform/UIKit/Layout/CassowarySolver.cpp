#include "UIKit/Layout/CassowarySolver.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace UIKit {

namespace {
constexpr double epsilon = 1e-8;
bool nearZero(double v) {
    return std::abs(v) < epsilon;
}
// A pivot budget far above anything a screen needs; it only guards against cycling on
// degenerate input, which must never hang the UI.
constexpr int maxPivots = 100000;
} // namespace

// MARK: rows
//
// A row's cells are kept sorted by symbol: a lookup is a binary search and adding a multiple of
// another row is one merge of two sorted lists. Every pivot substitutes into every row that
// holds the entering symbol, so both must stay cheap as the tableau fills in. Merges report the
// symbols a row gains, so the solver's column index (symbol → rows) stays complete.

namespace {
using Cell = std::pair<std::uint32_t, double>;
template <class Cells> auto lowerBound(Cells& cells, std::uint32_t s) {
    // Most rows of a screen's tableau hold a handful of cells, where a scan beats a search.
    if (cells.size() <= 8) {
        auto it = cells.begin();
        while (it != cells.end() && it->first < s)
            ++it;
        return it;
    }
    return std::lower_bound(cells.begin(), cells.end(), s,
                            [](const Cell& cell, std::uint32_t symbol) { return cell.first < symbol; });
}
} // namespace

double CassowarySolver::Row::coefficientFor(Symbol s) const {
    const auto it = lowerBound(cells, s);
    return it != cells.end() && it->first == s ? it->second : 0;
}

bool CassowarySolver::Row::insert(Symbol s, double coefficient) {
    const auto it = lowerBound(cells, s);
    if (it != cells.end() && it->first == s) {
        it->second += coefficient;
        if (nearZero(it->second))
            cells.erase(it);
    } else if (!nearZero(coefficient)) {
        cells.insert(it, {s, coefficient});
        return true;
    }
    return false;
}

void CassowarySolver::Row::insert(const Row& other, double coefficient, std::vector<Symbol>* added) {
    constant += other.constant * coefficient;
    if (other.cells.size() == 1) {
        if (insert(other.cells.front().first, other.cells.front().second * coefficient) && added)
            added->push_back(other.cells.front().first);
        return;
    }
    if (!other.cells.empty())
        merge(lowerBound(cells, other.cells.front().first), other, coefficient, none, added);
}

void CassowarySolver::Row::merge(std::vector<Cell, PoolAllocator<Cell>>::iterator from, const Row& other,
                                 double coefficient, Symbol skip, std::vector<Symbol>* added) {
    // The cells before `from` stay where they are; the rest are merged with `other` into a
    // scratch list in one pass and copied back, so a long row (the objective of a large
    // tableau) costs only its tail.
    static thread_local std::vector<Cell> scratch;
    const auto keep = std::size_t(from - cells.begin());
    const std::size_t most = cells.size() - keep + other.cells.size();
    if (scratch.size() < most)
        scratch.resize(most);
    Cell* w = scratch.data();
    auto a = std::as_const(cells).begin() + std::ptrdiff_t(keep);
    const auto end = cells.cend();
    for (const Cell& b : other.cells) {
        for (; a != end && a->first < b.first; ++a)
            if (a->first != skip)
                *w++ = *a;
        if (a != end && a->first == b.first) {
            const double c = a->second + b.second * coefficient;
            if (!nearZero(c))
                *w++ = {b.first, c};
            ++a;
        } else {
            const double c = b.second * coefficient;
            if (!nearZero(c)) {
                *w++ = {b.first, c};
                if (added)
                    added->push_back(b.first);
            }
        }
    }
    for (; a != end; ++a)
        if (a->first != skip)
            *w++ = *a;
    const std::size_t size = keep + std::size_t(w - scratch.data());
    // Grown as a vector grows, so a row that keeps gaining symbols is not copied at every gain.
    if (size > cells.capacity())
        cells.reserve(std::max(size, 2 * cells.size()));
    cells.resize(size);
    std::copy(scratch.data(), w, cells.begin() + std::ptrdiff_t(keep));
}

void CassowarySolver::Row::remove(Symbol s) {
    const auto it = lowerBound(cells, s);
    if (it != cells.end() && it->first == s)
        cells.erase(it);
}

void CassowarySolver::Row::reverseSign() {
    constant = -constant;
    for (auto& cell : cells)
        cell.second = -cell.second;
}

void CassowarySolver::Row::solveFor(Symbol s) {
    const double coefficient = -1.0 / coefficientFor(s);
    remove(s);
    constant *= coefficient;
    for (auto& cell : cells)
        cell.second *= coefficient;
}

void CassowarySolver::Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool CassowarySolver::Row::substitute(Symbol s, const Row& row, std::vector<Symbol>* added) {
    const auto it = lowerBound(cells, s);
    if (it == cells.end() || it->first != s)
        return false;
    const double c = it->second;
    if (row.cells.size() <= 1) {
        cells.erase(it);
        insert(row, c, added);
        return true;
    }
    constant += row.constant * c;
    // `s` is left out as the merge passes it.
    merge(std::min(it, lowerBound(cells, row.cells.front().first)), row, c, s, added);
    return true;
}

// MARK: memory

namespace {
constexpr std::size_t firstChunk = 4096;
constexpr std::size_t largestChunk = std::size_t(4) << 20;
// Block sizes: 16, 32, 48 and 64 bytes, then four steps to each doubling (80, 96, 112, 128, 160,
// …), so a block is at most a quarter larger than asked for; with powers of two, a large
// tableau's pool held about 40 % more than its rows and columns used.
int sizeClassOf(std::size_t bytes) {
    if (bytes <= 64)
        return bytes <= 16 ? 0 : int((bytes - 1) / 16);
    const int e = std::bit_width(bytes - 1); // 2^(e-1) < bytes <= 2^e
    const std::size_t half = std::size_t(1) << (e - 1);
    return 4 + (e - 7) * 4 + int((bytes - 1 - half) >> (e - 3));
}
std::size_t blockSize(int k) {
    if (k < 4)
        return std::size_t(16) * std::size_t(k + 1);
    const int e = 7 + (k - 4) / 4;
    return (std::size_t(1) << (e - 1)) + (std::size_t((k - 4) % 4 + 1) << (e - 3));
}

// A large tableau's chunks are backed by huge pages where the system offers them: a 1000-row
// chain touches about 100 MB, and faulting that in 4 KiB pages took longer than solving it.
// Smaller chunks, all that a screen's system needs, come from the allocator as before.
constexpr std::size_t hugePage = std::size_t(2) << 20;
void* newChunk(std::size_t bytes) {
    if (bytes < hugePage)
        return ::operator new(bytes);
    void* chunk = std::aligned_alloc(hugePage, (bytes + hugePage - 1) / hugePage * hugePage);
    if (!chunk)
        throw std::bad_alloc();
    ::madvise(chunk, bytes, MADV_HUGEPAGE);
    return chunk;
}
void deleteChunk(void* chunk, std::size_t bytes) {
    if (bytes < hugePage)
        ::operator delete(chunk);
    else
        std::free(chunk);
}

// Chunks that released pools left, for the next pools to take: a layout that builds one large
// system after another (a list measured row by row, a screen rebuilt) then reuses the same
// pages instead of handing them back to the system and faulting them in again, which costs
// more than the solving. Spares are kept up to a bound and for a short while only: the first
// pool that comes by later frees the stale ones.
class SpareChunks {
public:
    static SpareChunks& shared() {
        static auto* spares = new SpareChunks; // never destroyed: pools may outlive static destructors
        return *spares;
    }
    void* take(std::size_t bytes) {
        Foundation::MutexLock lock(mutex_);
        dropStale();
        auto it =
            std::find_if(spares_.rbegin(), spares_.rend(), [&](const Spare& s) { return s.bytes == bytes; });
        if (it == spares_.rend())
            return nullptr;
        void* chunk = it->chunk;
        held_ -= bytes;
        spares_.erase(std::next(it).base());
        return chunk;
    }
    void give(void* chunk, std::size_t bytes) {
        Foundation::MutexLock lock(mutex_);
        dropStale();
        if (held_ + bytes > limit) {
            deleteChunk(chunk, bytes);
            return;
        }
        spares_.push_back({chunk, bytes, Clock::now()});
        held_ += bytes;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Spare {
        void* chunk;
        std::size_t bytes;
        Clock::time_point since;
    };
    static constexpr std::size_t limit = std::size_t(256) << 20;
    static constexpr std::chrono::seconds keptFor{2};
    void dropStale() VT_REQUIRES(mutex_) {
        const auto now = Clock::now();
        auto fresh = spares_.begin();
        for (; fresh != spares_.end() && now - fresh->since >= keptFor; ++fresh) {
            deleteChunk(fresh->chunk, fresh->bytes);
            held_ -= fresh->bytes;
        }
        spares_.erase(spares_.begin(), fresh);
    }
    Foundation::Mutex mutex_;
    std::vector<Spare> spares_ VT_GUARDED_BY(mutex_); // oldest first
    std::size_t held_ VT_GUARDED_BY(mutex_) = 0;
};
} // namespace

CassowarySolver::Pool::~Pool() {
    release();
}

void* CassowarySolver::Pool::allocate(std::size_t bytes) {
    const int k = sizeClassOf(bytes);
    if (free_[k]) {
        void* block = free_[k];
        free_[k] = *static_cast<void**>(block);
        return block;
    }
    const std::size_t size = blockSize(k);
    if (std::size_t(end_ - next_) < size) {
        carve(next_, end_);
        const std::size_t bytes =
            std::max(size, std::min(largestChunk, std::max(firstChunk, 2 * chunkBytes_)));
        if (bytes <= largestChunk)
            chunkBytes_ = bytes;
        void* chunk = SpareChunks::shared().take(bytes);
        next_ = static_cast<char*>(chunk ? chunk : newChunk(bytes));
        end_ = next_ + bytes;
        chunks_.push_back({next_, bytes});
    }
    void* block = next_;
    next_ += size;
    return block;
}

void CassowarySolver::Pool::deallocate(void* block, std::size_t bytes) {
    const int k = sizeClassOf(bytes);
    *static_cast<void**>(block) = free_[k];
    free_[k] = block;
}

void CassowarySolver::Pool::carve(char* from, char* to) {
    // The rest of a chunk becomes free blocks, largest first.
    for (int k = sizeClasses - 1; k >= 0; --k) {
        const std::size_t size = blockSize(k);
        while (std::size_t(to - from) >= size) {
            deallocate(from, size);
            from += size;
        }
    }
}

void CassowarySolver::Pool::release() {
    for (const auto& [chunk, bytes] : chunks_)
        SpareChunks::shared().give(chunk, bytes);
    chunks_.clear();
    std::fill(std::begin(free_), std::end(free_), nullptr);
    next_ = end_ = nullptr;
    chunkBytes_ = 0;
}

CassowarySolver::CassowarySolver() : pool_(std::make_unique<Pool>()), objective_(pool_.get()) {}

CassowarySolver::~CassowarySolver() = default;

// The pool stays where it is, so the moved rows and columns keep pointing at it.
CassowarySolver::CassowarySolver(CassowarySolver&&) noexcept = default;

CassowarySolver& CassowarySolver::operator=(CassowarySolver&& other) noexcept {
    // Member by member, the old pool would go before the rows that still hold its blocks.
    if (this != &other) {
        std::destroy_at(this);
        std::construct_at(this, std::move(other));
    }
    return *this;
}

// MARK: bookkeeping

CassowarySolver::Symbol CassowarySolver::newSymbol(Kind k) {
    kinds_.push_back(k);
    rowOf_.push_back(-1);
    markerOwner_.push_back(none);
    columns_.emplace_back(PoolAllocator<std::uint32_t>(pool_.get()));
    return Symbol(kinds_.size() - 1);
}

CassowarySolver::Variable CassowarySolver::newVariable() {
    return newSymbol(Kind::external);
}

// Rows live in slots that keep their place while other rows come and go, so the column index
// can name them; a freed slot is reused by the next row.
void CassowarySolver::setRow(Symbol basic, Row row) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        rows_[slot] = std::move(row);
        rowBasic_[slot] = basic;
    } else {
        slot = std::uint32_t(rows_.size());
        rows_.push_back(std::move(row));
        rowBasic_.push_back(basic);
        seen_.push_back(0);
    }
    rowOf_[basic] = std::int32_t(slot);
    ++liveRows_;
    for (const auto& cell : rows_[slot].cells)
        columns_[cell.first].push_back(slot);
}

CassowarySolver::Row CassowarySolver::takeRow(Symbol basic) {
    const auto slot = std::uint32_t(rowOf_[basic]);
    Row row = std::move(rows_[slot]);
    rows_[slot] = Row(pool_.get());
    rowBasic_[slot] = none;
    freeSlots_.push_back(slot);
    rowOf_[basic] = -1;
    --liveRows_;
    // Its entries in the column index go stale; they are dropped when those columns are read.
    return row;
}

void CassowarySolver::pivot(Symbol leaving, Symbol entering) {
    // In place: the row keeps its slot, gains `leaving` and loses `entering`.
    const auto slot = std::uint32_t(rowOf_[leaving]);
    Row& r = rows_[slot];
    r.solveFor(leaving, entering);
    columns_[leaving].push_back(slot);
    rowOf_[leaving] = -1;
    rowOf_[entering] = std::int32_t(slot);
    rowBasic_[slot] = entering;
    substitute(entering, r);
}

void CassowarySolver::nextStamp() {
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
}

CassowarySolver::Column& CassowarySolver::rowsHolding(Symbol s) {
    // The column lists every slot that gained `s`; freed slots and repeats are dropped here, and
    // the rest come in slot order so results never depend on the order rows happened to gain a
    // symbol. Rows that lost `s` since stay: every caller looks its coefficient up anyway.
    auto& column = columns_[s];
    nextStamp();
    std::size_t keep = 0;
    for (const auto slot : column) {
        if (rowBasic_[slot] == none || seen_[slot] == stamp_)
            continue;
        seen_[slot] = stamp_;
        column[keep++] = slot;
    }
    column.resize(keep);
    std::sort(column.begin(), column.end());
    return column;
}

void CassowarySolver::substitute(Symbol s, const Row& row) {
    // Once substituted, no row holds `s` (it is basic now, or gone), so its column empties.
    static thread_local std::vector<std::uint32_t> slots;
    static thread_local std::vector<Symbol> added;
    auto& column = rowsHolding(s);
    slots.assign(column.begin(), column.end());
    column.clear();
    for (const auto slot : slots) {
        Row& target = rows_[slot];
        added.clear();
        if (&target == &row || !target.substitute(s, row, &added))
            continue;
        for (const Symbol gained : added)
            columns_[gained].push_back(slot);
        if (kind(rowBasic_[slot]) != Kind::external && target.constant < 0)
            infeasible_.push_back(rowBasic_[slot]);
    }
    objective_.substitute(s, row);
    if (artificial_)
        artificial_->substitute(s, row);
}

void CassowarySolver::clear() {
    kinds_.clear();
    rowOf_.clear();
    markerOwner_.clear();
    rows_.clear();
    rowBasic_.clear();
    freeSlots_.clear();
    columns_.clear();
    seen_.clear();
    stamp_ = 0;
    liveRows_ = 0;
    constraints_.clear();
    infeasible_.clear();
    reweighed_.clear();
    objective_ = Row(pool_.get());
    artificial_ = nullptr;
    pool_->release();
}

// MARK: adding and removing

std::optional<CassowarySolver::ConstraintId> CassowarySolver::add(const std::vector<Term>& terms,
                                                                  double constant, Relation relation,
                                                                  double strength,
                                                                  std::vector<ConstraintId>* conflicts) {
    const auto id = ConstraintId(constraints_.size());
    Constraint tag;
    tag.strength = strength;
    tag.constant = constant;
    const bool required = strength <= 0;

    Row row(pool_.get());
    row.constant = constant;
    // Room for every cell the row can get (its terms, through their rows, and two markers) at
    // once: grown cell by cell, its buffer would double for the last marker, and a large
    // tableau would leave about half of the memory it touches unused.
    std::size_t room = 2;
    for (const auto& t : terms) {
        if (nearZero(t.coefficient))
            continue;
        const Row* basic = rowFor(t.variable);
        room += basic ? basic->cells.size() : 1;
    }
    row.cells.reserve(room);
    for (const auto& t : terms) {
        if (nearZero(t.coefficient))
            continue;
        if (const Row* basic = rowFor(t.variable))
            row.insert(*basic, t.coefficient);
        else
            row.insert(t.variable, t.coefficient);
    }
    if (relation != Relation::equal) {
        const double coefficient = relation == Relation::lessThanOrEqual ? 1.0 : -1.0;
        tag.marker = newSymbol(Kind::slack);
        tag.markerCoefficient = coefficient;
        row.insert(tag.marker, coefficient);
        if (!required) {
            tag.other = newSymbol(Kind::error);
            row.insert(tag.other, -coefficient);
            objective_.insert(tag.other, strength);
        }
    } else if (!required) {
        tag.marker = newSymbol(Kind::error);
        tag.other = newSymbol(Kind::error);
        tag.markerCoefficient = -1;
        row.insert(tag.marker, -1.0);
        row.insert(tag.other, 1.0);
        objective_.insert(tag.marker, strength);
        objective_.insert(tag.other, strength);
    } else {
        tag.marker = newSymbol(Kind::dummy);
        tag.markerCoefficient = 1;
        row.insert(tag.marker, 1.0);
    }
    markerOwner_[tag.marker] = id;
    if (tag.other != none)
        markerOwner_[tag.other] = id;
    if (row.constant < 0)
        row.reverseSign();
    constraints_.push_back(tag);

    Symbol subject = chooseSubject(row, tag, terms);
    if (subject == none && std::all_of(row.cells.begin(), row.cells.end(),
                                       [&](auto& c) { return kind(c.first) == Kind::dummy; })) {
        if (!nearZero(row.constant)) {
            // Nothing was pivoted in yet: the tableau is untouched.
            collectConflicts(row, conflicts);
            return std::nullopt;
        }
        subject = tag.marker;
    }
    if (subject == none) {
        if (!addWithArtificialVariable(row)) {
            collectConflicts(row, conflicts);
            // The artificial phase only pivoted among the existing rows, so the tableau still
            // describes the earlier system; its basis may no longer be optimal for it.
            optimize(objective_);
            return std::nullopt;
        }
    } else {
        row.solveFor(subject);
        substitute(subject, row);
        setRow(subject, std::move(row));
    }
    constraints_[id].alive = true;
    optimize(objective_);
    return id;
}

void CassowarySolver::collectConflicts(const Row& row, std::vector<ConstraintId>* conflicts) const {
    if (!conflicts)
        return;
    for (const auto& [sym, c] : row.cells) {
        const auto owner = markerOwner_[sym];
        if (owner == none || owner >= constraints_.size() || owner + 1 == constraints_.size())
            continue;
        if (constraints_[owner].strength <= 0 && constraints_[owner].alive &&
            std::find(conflicts->begin(), conflicts->end(), owner) == conflicts->end())
            conflicts->push_back(owner);
    }
}

CassowarySolver::Symbol CassowarySolver::chooseSubject(const Row& row, const Constraint& tag,
                                                       const std::vector<Term>& terms) const {
    // The subject is the first variable of the constraint as written that the row still holds
    // (through the row of a term that is basic already): an underdetermined layout then
    // settles the way its constraints read, whatever order the symbols were made in.
    for (const auto& t : terms) {
        if (nearZero(t.coefficient))
            continue;
        if (const Row* basic = t.variable < rowOf_.size() && rowOf_[t.variable] >= 0
                                   ? &rows_[std::size_t(rowOf_[t.variable])]
                                   : nullptr) {
            for (const auto& [sym, c] : basic->cells)
                if (kind(sym) == Kind::external && row.coefficientFor(sym) != 0)
                    return sym;
        } else if (row.coefficientFor(t.variable) != 0) {
            return t.variable;
        }
    }
    for (const auto& [sym, c] : row.cells)
        if (kind(sym) == Kind::external)
            return sym;
    auto pivotable = [&](Symbol s) {
        return s != none && (kind(s) == Kind::slack || kind(s) == Kind::error) && row.coefficientFor(s) < 0;
    };
    if (pivotable(tag.marker))
        return tag.marker;
    if (pivotable(tag.other))
        return tag.other;
    return none;
}

bool CassowarySolver::addWithArtificialVariable(const Row& row) {
    const Symbol art = newSymbol(Kind::slack);
    setRow(art, row);
    Row artificial = row;
    artificial_ = &artificial;
    optimize(artificial);
    const bool success = nearZero(artificial.constant);
    artificial_ = nullptr;
    if (isBasic(art)) {
        // The artificial symbol is still basic: its row is the new constraint and nothing else
        // refers to it. Dropping that row refuses the constraint and keeps the earlier system;
        // pivoting another symbol in through it would impose the constraint after all.
        Row r = takeRow(art);
        if (!success || r.cells.empty())
            return success;
        const Symbol entering = anyPivotableSymbol(r);
        if (entering == none)
            return false;
        r.solveFor(art, entering);
        substitute(entering, r);
        setRow(entering, std::move(r));
    }
    for (const auto slot : rowsHolding(art))
        rows_[slot].remove(art);
    columns_[art].clear();
    objective_.remove(art);
    return success;
}

void CassowarySolver::weighError(Symbol error, double weight) {
    if (const Row* r = rowFor(error))
        objective_.insert(*r, weight);
    else
        objective_.insert(error, weight);
}

void CassowarySolver::remove(ConstraintId id) {
    if (id >= constraints_.size() || !constraints_[id].alive)
        return;
    Constraint& tag = constraints_[id];
    tag.alive = false;
    if (kind(tag.marker) == Kind::error)
        weighError(tag.marker, -tag.strength);
    if (tag.other != none && kind(tag.other) == Kind::error)
        weighError(tag.other, -tag.strength);
    if (isBasic(tag.marker)) {
        takeRow(tag.marker);
    } else {
        const Symbol leaving = markerLeavingRow(tag.marker);
        if (leaving != none) {
            Row r = takeRow(leaving);
            r.solveFor(leaving, tag.marker);
            substitute(tag.marker, r);
        }
    }
    optimize(objective_);
}

// MARK: simplex

CassowarySolver::Symbol CassowarySolver::enteringSymbol(const Row& objective) const {
    // Bland's rule (lowest symbol first) keeps degenerate pivots from cycling.
    for (const auto& [sym, c] : objective.cells)
        if (c < 0 && kind(sym) != Kind::dummy)
            return sym;
    return none;
}

CassowarySolver::Symbol CassowarySolver::leavingRow(Symbol entering) {
    double ratio = std::numeric_limits<double>::max();
    Symbol found = none;
    for (const auto slot : rowsHolding(entering)) {
        const Symbol basic = rowBasic_[slot];
        if (kind(basic) == Kind::external)
            continue;
        const double c = rows_[slot].coefficientFor(entering);
        if (c >= 0)
            continue;
        const double r = -rows_[slot].constant / c;
        if (r < ratio || (r == ratio && basic < found)) {
            ratio = r;
            found = basic;
        }
    }
    return found;
}

CassowarySolver::Symbol CassowarySolver::markerLeavingRow(Symbol marker) {
    const double dmax = std::numeric_limits<double>::max();
    double r1 = dmax, r2 = dmax;
    Symbol first = none, second = none, third = none;
    for (const auto slot : rowsHolding(marker)) {
        const double c = rows_[slot].coefficientFor(marker);
        if (c == 0)
            continue;
        const Symbol basic = rowBasic_[slot];
        if (kind(basic) == Kind::external) {
            third = basic;
        } else if (c < 0) {
            const double r = -rows_[slot].constant / c;
            if (r < r1)
                r1 = r, first = basic;
        } else {
            const double r = rows_[slot].constant / c;
            if (r < r2)
                r2 = r, second = basic;
        }
    }
    return first != none ? first : second != none ? second : third;
}

CassowarySolver::Symbol CassowarySolver::anyPivotableSymbol(const Row& row) const {
    for (const auto& [sym, c] : row.cells)
        if (kind(sym) == Kind::slack || kind(sym) == Kind::error)
            return sym;
    return none;
}

void CassowarySolver::optimize(Row& objective) {
    for (int pivots = 0; pivots < maxPivots; ++pivots) {
        const Symbol entering = enteringSymbol(objective);
        if (entering == none)
            return;
        const Symbol leaving = leavingRow(entering);
        if (leaving == none)
            return; // unbounded: cannot happen with non-negative errors
        pivot(leaving, entering);
    }
}

bool CassowarySolver::dualOptimize() {
    int pivots = 0;
    while (!infeasible_.empty()) {
        const Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        const Row* row = rowFor(leaving);
        if (!row || row->constant >= 0)
            continue;
        if (++pivots > maxPivots)
            return false;
        Symbol entering = none;
        double ratio = std::numeric_limits<double>::max();
        for (const auto& [sym, c] : row->cells) {
            if (c <= 0 || kind(sym) == Kind::dummy)
                continue;
            const double r = objective_.coefficientFor(sym) / c;
            if (r < ratio || (r == ratio && sym < entering)) {
                ratio = r;
                entering = sym;
            }
        }
        if (entering == none) {
            infeasible_.clear();
            return false;
        }
        pivot(leaving, entering);
    }
    return true;
}

void CassowarySolver::setConstant(ConstraintId id, double constant) {
    if (id >= constraints_.size() || !constraints_[id].alive)
        return;
    Constraint& tag = constraints_[id];
    const double delta = (constant - tag.constant) / tag.markerCoefficient;
    tag.constant = constant;
    if (delta == 0)
        return;
    if (Row* r = rowFor(tag.marker)) {
        r->constant -= delta;
        if (r->constant < 0)
            infeasible_.push_back(tag.marker);
        return;
    }
    // The constraint's error, like its marker, appears in no other constraint: when it is basic
    // the change is taken up by its row alone.
    if (Row* r = tag.other != none ? rowFor(tag.other) : nullptr) {
        r->constant += delta;
        if (r->constant < 0)
            infeasible_.push_back(tag.other);
        return;
    }
    // One pass over the marker's column, which also drops the rows that no longer hold it; the
    // rows this makes infeasible are queued in slot order, as a sorted column would give them.
    static thread_local std::vector<std::uint32_t> infeasibleSlots;
    infeasibleSlots.clear();
    auto& column = columns_[tag.marker];
    nextStamp();
    std::size_t keep = 0;
    for (const auto slot : column) {
        if (rowBasic_[slot] == none || seen_[slot] == stamp_)
            continue;
        Row& r = rows_[slot];
        const double c = r.coefficientFor(tag.marker);
        if (c == 0)
            continue;
        seen_[slot] = stamp_;
        column[keep++] = slot;
        r.constant += c * delta;
        if (r.constant < 0 && kind(rowBasic_[slot]) != Kind::external)
            infeasibleSlots.push_back(slot);
    }
    column.resize(keep);
    std::sort(infeasibleSlots.begin(), infeasibleSlots.end());
    for (const auto slot : infeasibleSlots)
        infeasible_.push_back(rowBasic_[slot]);
}

bool CassowarySolver::setStrength(ConstraintId id, double strength) {
    if (id >= constraints_.size() || !constraints_[id].alive || constraints_[id].strength <= 0 ||
        strength <= 0)
        return false;
    reweighed_.emplace_back(id, strength);
    return true;
}

bool CassowarySolver::resolve() {
    // The dual simplex needs the basis optimal for the objective it has: new constants are met
    // under the old weights first, then the basis, feasible by then, moves to the new optimum.
    if (!dualOptimize()) {
        reweighed_.clear();
        return false;
    }
    if (reweighed_.empty())
        return true;
    for (const auto& [id, strength] : reweighed_) {
        Constraint& tag = constraints_[id];
        if (!tag.alive || tag.strength == strength)
            continue;
        const double delta = strength - tag.strength;
        tag.strength = strength;
        for (const Symbol error : {tag.marker, tag.other})
            if (error != none && kind(error) == Kind::error)
                weighError(error, delta);
    }
    reweighed_.clear();
    optimize(objective_);
    return true;
}

} // namespace UIKit
