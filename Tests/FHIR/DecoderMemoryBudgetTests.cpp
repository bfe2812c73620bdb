// The decoder's memory budget: an answer of many tiny elements fails with a clear error before
// it takes many times its size, and gives that memory back, while real answers of that size decode.

#include "Fixtures.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/R4/Bundle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// The heap this test binary holds through operator new, and its peak since the last reset.
std::atomic<std::size_t> heapBytes{0};
std::atomic<std::size_t> peakHeapBytes{0};

void counted(void* p) {
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = heapBytes += malloc_usable_size(p);
    std::size_t peak = peakHeapBytes;
    while (now > peak && !peakHeapBytes.compare_exchange_weak(peak, now))
        ;
}

// The peak heap growth while `body` runs.
template <class Body> std::size_t peakGrowth(Body&& body) {
    const std::size_t start = heapBytes;
    peakHeapBytes = start;
    body();
    return peakHeapBytes - start;
}

std::string bundleOf(std::size_t entries, const std::string& entry) {
    std::string text = R"({"resourceType":"Bundle","type":"searchset","entry":[)";
    for (std::size_t i = 0; i < entries; ++i)
        text += (i ? "," : "") + entry;
    return text + "]}";
}

} // namespace

// Every plain form of new and delete, so each allocation is counted and freed the same way.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    counted(p);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    if (p)
        heapBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

TEST(DecoderMemoryBudget, ManyTinyEntriesAreAnErrorWithBoundedMemory) {
    // Just under the 100,000-item cap and the 8 MB answer cap.
    const std::string body =
        bundleOf(99999, R"({"fullUrl":"urn:uuid:0","resource":{"resourceType":"Patient","id":"p"}})");
    ASSERT_LT(body.size(), 8u << 20);
    FHIR::JSONDecoder decoder;
    const std::size_t start = heapBytes;
    const std::size_t growth = peakGrowth([&] {
        try {
            decoder.decode<FHIR::R4::Bundle>(body);
            ADD_FAILURE() << "decoded";
        } catch (const FHIR::Error& error) {
            EXPECT_EQ(error.kind(), FHIR::Error::Kind::limitExceeded);
            EXPECT_NE(error.message().find("MB"), std::string::npos) << error.message();
            EXPECT_NE(error.path().find("Bundle.entry["), std::string::npos) << error.path();
        }
    });
    // It fails once its models pass the budget's floor, not after taking twelve times its size,
    // and what it took is freed, none of it kept for the next answer.
    EXPECT_LT(growth, 4 * body.size()) << growth;
    const auto kept = static_cast<std::int64_t>(heapBytes.load()) - static_cast<std::int64_t>(start);
    EXPECT_LT(kept, 1 << 20) << kept;
}

TEST(DecoderMemoryBudget, RealAnswersDecodeWithinIt) {
    // The searchset fixture's entries, repeated to about 7 MB (its models take more than the
    // budget's floor, so the budget grows as the text is read), and one small resource.
    const auto searchset = nlohmann::json::parse(fixture("searchset-mixed.json"));
    std::string entries;
    for (const auto& entry : searchset["entry"])
        entries += (entries.empty() ? "" : ",") + entry.dump();
    const std::string body = bundleOf((std::size_t(7) << 20) / entries.size(), entries);
    FHIR::JSONDecoder decoder;
    std::shared_ptr<FHIR::R4::Bundle> bundle;
    const std::size_t growth = peakGrowth([&] { bundle = decoder.decode<FHIR::R4::Bundle>(body); });
    EXPECT_GT(bundle->entry.size(), 400u);
    EXPECT_LT(growth, 40 * body.size()) << growth;
    EXPECT_NO_THROW(decoder.decodeAny(fixture("patient.json")));
}
