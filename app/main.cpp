#include "platform/core/Log.h"

int main() {
    eng::Log::Info("klondike starting");
    return 0;
}
