#include "platform/core/ThreadName.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__linux__) || defined(__ANDROID__)
#include <pthread.h>
#endif

namespace eng {

void NameThisThread(const char* name) {
#if defined(__linux__) || defined(__ANDROID__)
    // The kernel keeps 15 characters and the terminating zero; a longer name is refused whole.
    const std::string kept(name, std::min<std::size_t>(std::strlen(name), 15));
    pthread_setname_np(pthread_self(), kept.c_str());
#else
    (void)name;
#endif
}

}  // namespace eng
