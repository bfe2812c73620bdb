#pragma once
// Frees large decoded values on a thread of its own. Freeing a document walks every value it
// holds (texts, arrays, optional parts, contained resources), and for a search result of a few
// megabytes that is milliseconds of reading cold memory; the thread that lets go of the result,
// often the main thread between two frames, does not wait for it. The walk cannot be skipped:
// code may have put heap memory into decoded values, and parts of a result (a resource) may be
// held elsewhere, which only the walk lets go of correctly. Decoded values are plain data, so
// they may be freed on any thread (see Store).

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace FHIR {

class Reclaimer {
public:
    // Arrays of at least this many items are worth handing over; smaller ones free in well under a
    // millisecond where they are.
    static constexpr std::size_t largeArray = 128;

    // Takes `value` over and frees it later on the reclaiming thread.
    template <class T> static void freeLater(T&& value) {
        static_assert(!std::is_lvalue_reference_v<T>, "the value is moved from");
        enqueue(std::make_unique<Held<T>>(std::move(value)));
    }
    // Returns once everything handed over so far is freed (for tests and benchmarks that measure
    // the heap).
    static void drain();

    // Internal: one value handed over.
    struct Item {
        virtual ~Item() = default;
    };

private:
    template <class T> struct Held final : Item {
        explicit Held(T&& held) : value(std::move(held)) {}
        T value;
    };
    static void enqueue(std::unique_ptr<Item> item);
};

} // namespace FHIR
