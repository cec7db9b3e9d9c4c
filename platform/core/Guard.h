#pragma once
// Runs game code so that an exception ends only that call: it is logged as an error
// and the frame goes on, as a player expects from a game that must never stop.
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace eng {

template <class F>
bool GuardedCall(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " threw an unknown exception");
    }
    return false;
}

}  // namespace eng
