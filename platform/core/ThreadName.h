#pragma once

namespace eng {

// Names the calling thread for the system's tools (top, perf, /proc), so a
// worker's time can be told apart from the loop's. At most 15 characters are
// kept; elsewhere than Linux and Android it does nothing.
void NameThisThread(const char* name);

}  // namespace eng
