#include "app/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace klondike {

void FreedMemory::ConfigureAllocator() {
#if defined(__GLIBC__)
    // One pool per allocating thread by default (the solver, the file reader, the sound
    // and timer threads): each holds its own freed memory.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void FreedMemory::ReturnNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool FreedMemory::AfterFrame(bool sleeping) {
    if (!sleeping) {
        ++busyFrames_;
        return false;
    }
    const bool afterWork = busyFrames_ >= kBusyFramesBeforeReturn;
    busyFrames_ = 0;
    if (afterWork) ReturnNow();
    return afterWork;
}

}  // namespace klondike
