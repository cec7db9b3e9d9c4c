#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/PixelMemory.h"

namespace {

using eng::PixelMemory;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(PixelMemoryTest, BlocksOfEverySizeAreAlignedWholeAndTheirOwn) {
    const std::size_t sizes[] = {0, 1, 4320, PixelMemory::kLargeBlock - 1, PixelMemory::kLargeBlock,
                                 1080u * 2340u * 4u, PixelMemory::kHugePage * 3};
    std::vector<unsigned char*> blocks;
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(PixelMemory::Allocate(size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Address(block) % 64, 0u) << "rows start on a cache line";
        // Every byte asked for can be written, and no two blocks share one.
        if (size > 0) std::memset(block, static_cast<int>(blocks.size() + 1), size);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (sizes[i] == 0) continue;
        EXPECT_EQ(blocks[i][0], i + 1);
        EXPECT_EQ(blocks[i][sizes[i] - 1], i + 1);
    }
    for (unsigned char* block : blocks) PixelMemory::Free(block);
    PixelMemory::Free(nullptr);  // as free() does, nothing
}

TEST(PixelMemoryTest, LargeBlocksDoNotAllStartAtTheSamePlaceInAPage) {
    // Two frame-sized pictures copied one to the other must not have their rows at the
    // same offsets within pages.
    void* a = PixelMemory::Allocate(PixelMemory::kLargeBlock * 4);
    void* b = PixelMemory::Allocate(PixelMemory::kLargeBlock * 4);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(Address(a) % 4096, Address(b) % 4096);
    PixelMemory::Free(a);
    PixelMemory::Free(b);
}

}  // namespace
