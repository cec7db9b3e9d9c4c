#pragma once
// Gives memory the program has freed back to the system.
//
// The C library keeps freed blocks for later allocations, and keeps one pool per thread
// that allocates: after a deal, a screen shown or a search, the process would go on
// holding pages it no longer uses. At start-up the pools are limited to two (the main
// thread and the workers share them). After a busy stretch of frames (a deal, an
// animation, a screen opening), when the loop next goes to sleep, the free pages are
// handed back at once; the quick frames of a clock tick do not count as busy, so a
// quiet table does no such work. Main thread only.
namespace klondike {

class FreedMemory {
public:
    // Frames in a row that ran at the full rate before a sleep counts as after work.
    static constexpr int kBusyFramesBeforeReturn = 10;

    // Allocator settings, once, before the game allocates much.
    static void ConfigureAllocator();
    // Hands the free pages of every pool back now.
    static void ReturnNow();

    // Called after each frame: whether the loop is about to sleep. Returns the freed
    // memory when a sleep follows a busy stretch; true when it did.
    bool AfterFrame(bool sleeping);

private:
    int busyFrames_ = 0;
};

}  // namespace klondike
