/*
 * Creates the one shared store on first use.
 */
#include "platform/prefs/PlayerPrefs.h"

namespace eng {

PrefStore& PlayerPrefs::Store() {
    static PrefStore store;
    // Runs only once, since another OpenInMemory would drop every value.
    static const bool opened = (store.OpenInMemory(), true);
    (void)opened;
    return store;
}

}  // namespace eng
