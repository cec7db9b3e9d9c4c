#pragma once
// Memory for pictures and frames, which drawing walks row by row.
//
// A row of a 1080-pixel frame is 4,320 bytes, so with the usual 4 KiB pages every row
// of a small blend lies on a page of its own, and each costs a miss of the address
// cache before a pixel moves. Large blocks are therefore mapped on their own, aligned to
// 2 MiB and asked to be backed by huge pages where the system offers them (a hint:
// without them the memory is ordinary and works the same); their pixels begin a few
// cache lines in, a different number for each block. Every block starts 64-byte aligned.
#include <cstddef>

namespace eng {

class PixelMemory {
public:
    // At least `bytes` of memory, or null when there is none; free it with Free.
    static void* Allocate(std::size_t bytes);
    static void Free(void* memory);

    // From this size on a block is aligned and hinted for huge pages.
    static constexpr std::size_t kLargeBlock = 1024u * 1024u;
    static constexpr std::size_t kHugePage = 2u * 1024u * 1024u;
    // The longest side, in pixels, of a picture or frame made here: pixman's and SDL's
    // own limits are near it.
    static constexpr int kMaxSide = 16384;
};

}  // namespace eng
