#pragma once
// Test fixtures for the engine services: fresh content folders (one a root, several
// as overlay roots), small sound files made on the spot, and stepping the engine.
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

namespace services_test {

using test_support::MakeWav;
using test_support::PutTag;
using test_support::PutU16;
using test_support::PutU32;
using test_support::TempFolder;

inline void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
inline void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

}  // namespace services_test
