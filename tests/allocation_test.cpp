/*
 * Checks the alignment of over-aligned single, array and nothrow allocations, and that zero-size
 * requests still give non-null pointers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// The page brings its own operator new (platform/browser/browser_new.cpp);
// these hold for it as for the C++ library's.
TEST(Allocation, EveryFormOfNewGivesMemoryAlignedAsAskedAndDistinct) {
    // 64 normally exceeds the default alignment of new, so these allocations go through the
    // align_val_t overloads.
    struct alignas(64) Wide {
        unsigned char bytes[64];
    };
    // Keeping all eight alive stops one aligned block from being reused for every check.
    std::vector<std::unique_ptr<Wide>> wides;
    for (int i = 0; i < 8; ++i) {
        wides.push_back(std::make_unique<Wide>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides.back().get()) % 64, 0u);
    }
    std::unique_ptr<Wide[]> many(new Wide[3]);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many.get()) % 64, 0u);
    Wide* quiet = new (std::nothrow) Wide;
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(quiet) % 64, 0u);
    delete quiet;

    // Both blocks stay live until after the comparison, since a freed address may be handed out
    // again.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    void* c = ::operator new(0, std::nothrow);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(c, nullptr);
    ::operator delete(a);
    ::operator delete(b);
    ::operator delete(c);
    int* small = new int[5]{1, 2, 3, 4, 5};
    EXPECT_EQ(small[4], 5);
    delete[] small;
}

}  // namespace
