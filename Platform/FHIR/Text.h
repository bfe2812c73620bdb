#pragma once
// The text of a FHIR string, code, uri... and of the JSON kept for unknown members: UTF-8 bytes in
// 16 bytes. Short texts (codes, "official", "work") live inside the object; longer ones in the
// decoded document's Store, or on the heap when made by code. A copy has bytes of its own; a move
// takes them over, except that a text moved out of a document outside a decode is copied, so it
// never depends on the document. It reads like a std::string_view and converts to std::string
// where a caller keeps one.

#include "FHIR/SIMD.h"
#include "FHIR/Store.h"

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace FHIR {

class Text {
public:
    using size_type = std::size_t;
    using value_type = char;
    using const_iterator = const char*;
    using iterator = const char*;
    static constexpr size_type npos = std::string_view::npos;
    // Texts up to this length need no block.
    static constexpr size_type inlineCapacity = 14;

    Text() noexcept { setEmpty(); }
    Text(std::string_view text) { assign(text); }
    // For text read in place from a buffer with at least `paddedLookAhead` readable bytes from the
    // text's end on (the decoder's padded input): its bytes are then taken in blocks of 16 without
    // branching on its length, a short text with one load.
    struct Padded {};
    static constexpr size_type paddedLookAhead = 16;
    Text(std::string_view text, Padded) { assignPadded(text); }
    Text(const char* text) : Text(std::string_view(text)) {}
    Text(const std::string& text) : Text(std::string_view(text)) {}
    Text(const Text& other) : Text(other.view()) {}
    // Moving a text out of a document allocates (see above); running out of memory there ends the
    // program, as it would anywhere else in the app.
    Text(Text&& other) noexcept { take(other); }
    Text& operator=(const Text& other) {
        if (this != &other)
            *this = Text(other);
        return *this;
    }
    Text& operator=(Text&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    // In place, without a temporary whose bytes would then be moved (unless `text` lies in this
    // text's own bytes); a text that cannot be stored leaves this one empty.
    Text& operator=(std::string_view text) {
        const auto own = reinterpret_cast<std::uintptr_t>(data());
        const auto from = reinterpret_cast<std::uintptr_t>(text.data());
        if (from <= own + size() && from + text.size() >= own)
            return *this = Text(text);
        release();
        setEmpty();
        assign(text);
        return *this;
    }
    Text& operator=(const char* text) { return *this = Text(text); }
    Text& operator=(const std::string& text) { return *this = Text(text); }
    ~Text() { release(); }

    const char* data() const noexcept { return isInline() ? bytes_ : longData(); }
    // NUL-terminated, for C interfaces.
    const char* c_str() const noexcept { return data(); }
    size_type size() const noexcept { return isInline() ? bytes_[tagIndex] : longSize(); }
    size_type length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }

    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](size_type i) const noexcept { return data()[i]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    size_type find(std::string_view s, size_type from = 0) const noexcept { return view().find(s, from); }
    size_type find(char c, size_type from = 0) const noexcept { return view().find(c, from); }
    size_type rfind(std::string_view s, size_type from = npos) const noexcept {
        return view().rfind(s, from);
    }
    size_type rfind(char c, size_type from = npos) const noexcept { return view().rfind(c, from); }
    size_type find_first_of(std::string_view s, size_type from = 0) const noexcept {
        return view().find_first_of(s, from);
    }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    // A std::string, as std::string::substr gives.
    std::string substr(size_type from, size_type count = npos) const {
        return std::string(view().substr(from, count));
    }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const Text& a, const char* b) noexcept {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const Text& a, const std::string& b) noexcept {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(const std::string& a, const Text& b) {
        return std::string(a).append(b.view());
    }
    friend std::string operator+(std::string&& a, const Text& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const Text& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const char* a, const Text& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const Text& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(char a, const Text& b) { return std::string(1, a).append(b.view()); }
    friend std::string operator+(const Text& a, char b) { return a.str() + b; }
    friend std::string operator+(const Text& a, const Text& b) { return a.str().append(b.view()); }

private:
    // Long layout: the bytes' address, their size (4 bytes), whether they are in a store, the tag.
    static constexpr std::size_t storeIndex = 12;
    static constexpr std::size_t tagIndex = 15;
    static constexpr unsigned char longTag = 0xff;
    static constexpr std::size_t maximumSize = UINT32_MAX;

    bool isInline() const noexcept { return static_cast<unsigned char>(bytes_[tagIndex]) != longTag; }
    bool isInStore() const noexcept { return !isInline() && bytes_[storeIndex]; }
    const char* longData() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::uint32_t longSize() const noexcept {
        std::uint32_t n;
        std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
        return n;
    }
    // An inline text is written with one 16-byte store: a text moved soon after it is written (as
    // the items of a decoded array are) is read back whole, and a read of bytes written by several
    // narrower stores waits for them to land.
    void setEmpty() noexcept { storeInline(0, 0); }
    void assign(std::string_view text) {
        if (text.size() > inlineCapacity)
            return assignLong(text);
        // The bytes as two little-endian words, zero past the end (the NUL) and the size in the tag.
        const char* from = text.data();
        const std::size_t size = text.size();
        std::uint64_t low = 0, high = 0;
        if (size >= 8) {
            low = load<std::uint64_t>(from);
            if (size > 8)
                high = load<std::uint64_t>(from + size - 8) >> (8 * (16 - size));
        } else if (size >= 4) {
            low = load<std::uint32_t>(from) | std::uint64_t(load<std::uint32_t>(from + size - 4))
                                                  << (8 * (size - 4));
        } else if (size) {
            low = std::uint64_t(static_cast<unsigned char>(from[0])) |
                  std::uint64_t(static_cast<unsigned char>(from[size / 2])) << (8 * (size / 2)) |
                  std::uint64_t(static_cast<unsigned char>(from[size - 1])) << (8 * (size - 1));
        }
        storeInline(low, high | std::uint64_t(size) << 56);
    }
    void assignPadded(std::string_view text) {
#if FHIR_SSE2
        if (text.size() > inlineCapacity)
            return assignLong(text, true);
        // 16 bytes of 0xff then 16 of zero: from `16 - size` on, a mask that keeps `size` bytes.
        alignas(16) static constexpr unsigned char keep[32] = {
            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        const auto size = static_cast<int>(text.size());
        __m128i bytes = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data())),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 16 - size)));
        bytes = _mm_or_si128(bytes, _mm_slli_si128(_mm_cvtsi32_si128(size), tagIndex));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes_), bytes);
#else
        assign(text);
#endif
    }
    template <class T> static T load(const char* p) noexcept {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    void storeInline(std::uint64_t low, std::uint64_t high) noexcept {
        static_assert(std::endian::native == std::endian::little, "inline texts are laid out little-endian");
#if FHIR_SSE2
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes_),
                         _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low)));
#else
        std::memcpy(bytes_, &low, sizeof low);
        std::memcpy(bytes_ + sizeof low, &high, sizeof high);
#endif
    }
    // In a decode, the bytes go to the document's store; elsewhere to the heap. A `padded` source
    // (see Padded) is copied 16 bytes at a time into a block rounded up to 16, so the copy needs no
    // call and no branching on the size beyond its loop.
    void assignLong(std::string_view text, bool padded = false) {
        const std::size_t size = text.size();
        const std::size_t room = padded ? (size + 16) & ~std::size_t(15) : size + 1;
        char* block = size <= maximumSize ? Store::carveText(room) : nullptr;
        if (!block)
            return assignOnHeap(text);
#if FHIR_SSE2
        if (padded) {
            for (std::size_t at = 0; at < size; at += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(block + at),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)));
        } else {
            std::memcpy(block, text.data(), size);
        }
#else
        std::memcpy(block, text.data(), size);
#endif
        block[size] = 0;
        setLong(block, size, true);
    }
    void setLong(const char* block, std::size_t size, bool inStore) noexcept {
        const auto size32 = static_cast<std::uint32_t>(size);
        std::memcpy(bytes_, &block, sizeof block);
        std::memcpy(bytes_ + sizeof(char*), &size32, sizeof size32);
        bytes_[storeIndex] = inStore;
        bytes_[tagIndex] = static_cast<char>(longTag);
    }
    void assignOnHeap(std::string_view text);
    void take(Text& other) noexcept {
        if (other.isInStore() && !Store::isFilling()) {
            assign(other.view());
            return;
        }
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.setEmpty();
    }
    // Bytes in a store go with the store.
    void release() noexcept {
        if (!isInline() && !bytes_[storeIndex])
            delete[] longData();
    }

    char bytes_[16];
};
static_assert(sizeof(Text) == 16);

std::ostream& operator<<(std::ostream& out, const Text& text);

} // namespace FHIR

template <> struct std::hash<FHIR::Text> {
    std::size_t operator()(const FHIR::Text& text) const noexcept {
        return std::hash<std::string_view>()(text);
    }
};
