#include "platform/render/PixelMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#define KLONDIKE_PIXEL_MAPS 1
#endif

namespace eng {

namespace {

constexpr std::size_t kRowAlignment = 64;
// In front of its pixels each block notes where it begins and how long it is.
struct Header {
    void* block;
    std::size_t size;  // 0: from the heap
};
constexpr std::size_t kHeader = kRowAlignment;
static_assert(sizeof(Header) <= kHeader);
// Large blocks begin their pixels a different number of cache lines into their first
// page, one block after another: two pictures starting at the same place in a page have
// every row at the same place too, and a copy from one to the other then stalls its
// reads behind its own writes (the processor takes such addresses for the same at first).
constexpr std::size_t kColours = 16;
constexpr std::size_t kColourStep = 5 * kRowAlignment;
std::atomic<std::size_t> nextColour{0};

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

void* Place(void* block, std::size_t size, std::size_t offset) {
    auto* pixels = static_cast<unsigned char*>(block) + offset;
    const Header header{block, size};
    std::memcpy(pixels - sizeof(Header), &header, sizeof(Header));
    return pixels;
}

void* FromHeap(std::size_t bytes) {
    void* block = std::aligned_alloc(kRowAlignment, RoundUp(bytes, kRowAlignment) + kHeader);
    return block ? Place(block, 0, kHeader) : nullptr;
}

#if KLONDIKE_PIXEL_MAPS
// A fresh mapping aligned to a huge page, asked for huge pages before any is touched:
// memory the heap hands back again is already backed by small pages.
void* Mapped(std::size_t bytes) {
    const std::size_t offset = kHeader + nextColour.fetch_add(1) % kColours * kColourStep;
    const std::size_t size = RoundUp(bytes + offset, PixelMemory::kHugePage);
    const std::size_t reach = size + PixelMemory::kHugePage;
    void* mapping = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = RoundUp(start, PixelMemory::kHugePage);
    if (aligned > start) munmap(mapping, aligned - start);
    if (aligned + size < start + reach) munmap(reinterpret_cast<void*>(aligned + size), start + reach - aligned - size);
    void* block = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    madvise(block, size, MADV_HUGEPAGE);  // only a hint; refused, the pages stay small
#endif
    return Place(block, size, offset);
}
#endif

}  // namespace

void* PixelMemory::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
#if KLONDIKE_PIXEL_MAPS
    if (bytes >= kLargeBlock) return Mapped(bytes);
#endif
    return FromHeap(bytes);
}

void PixelMemory::Free(void* memory) {
    if (!memory) return;
    Header header{};
    std::memcpy(&header, static_cast<unsigned char*>(memory) - sizeof(Header), sizeof(Header));
#if KLONDIKE_PIXEL_MAPS
    if (header.size > 0) {
        munmap(header.block, header.size);
        return;
    }
#endif
    std::free(header.block);
}

}  // namespace eng
