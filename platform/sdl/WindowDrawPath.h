#pragma once
// How the window is drawn, chosen once at start-up from what the machine has.
//
//   Accelerated  SDL's accelerated renderer, the scene drawn afresh each frame on the GPU;
//   Software     the scene kept in a pixman frame, drawn again only where it changed and
//                copied to the window's own surface by those rectangles alone.
//
// Without a GPU an "accelerated" renderer is a software OpenGL (llvmpipe and the like)
// that redraws the whole window on the processor with many threads: the kept frame
// costs a fraction of that. `--renderer` on the command line, then the environment
// variable KLONDIKE_RENDERER, force either path ("gpu" or "software"; "auto" chooses).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class WindowDrawPath { Accelerated, Software };

// A forcing value: "gpu" (or "accelerated"), "software", "auto" (no forcing), any case.
struct DrawPathRequest {
    bool valid = true;                       // false: not one of the words above
    std::optional<WindowDrawPath> forced;    // none: chosen by the machine
};
DrawPathRequest ParseDrawPathRequest(std::string_view text);

// What start-up found out about the machine.
struct DrawPathProbe {
    bool gpuDevice = false;           // a GPU device node exists (checked without loading any driver)
    bool acceleratedRenderer = false; // SDL made a renderer that does not call itself software
    std::string glRenderer;           // the OpenGL renderer's name when the renderer uses OpenGL
};

// Whether an OpenGL renderer name is a rasteriser on the processor.
bool IsSoftwareGl(std::string_view glRenderer);

struct DrawPathChoice {
    WindowDrawPath path = WindowDrawPath::Software;
    std::string reason;  // for the log
};

// The option wins over the environment; either wins over the probe. Without forcing, the
// accelerated renderer is taken only when it is real: a GPU device and an accelerated
// renderer that is not a software OpenGL.
DrawPathChoice ChooseDrawPath(const DrawPathRequest& option, const DrawPathRequest& environment,
                              const DrawPathProbe& probe);

// Whether the probe should go as far as making an accelerated renderer: not when either
// forcing says software, nor when no GPU device exists and nothing forces the GPU.
bool ShouldTryAccelerated(const DrawPathRequest& option, const DrawPathRequest& environment, bool gpuDevice);

// Whether this machine shows a GPU device node (DRM render nodes, the NVIDIA devices).
bool HasGpuDevice();

const char* DrawPathName(WindowDrawPath path);

}  // namespace eng
