#pragma once
// Hands the engine the SDL back end's picture codec (SDL2_image) and font rasterizer
// (SDL2_ttf). The game, the tests and the benchmarks call it once at start-up, before
// any picture or text is loaded; calling it again puts them back in place of whatever
// was installed since.
namespace eng {
void InstallSdlBackends();
}  // namespace eng
