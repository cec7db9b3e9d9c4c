/*
 * Decides whether the window is drawn by an accelerated renderer or in software. Parsed requests
 * are reduced by one helper to a single forcing, which both ShouldTryAccelerated and
 * ChooseDrawPath consult, so the check before a renderer is made and the choice after it follow
 * the same precedence. Nothing is remembered between calls, and only HasGpuDevice looks beyond its
 * arguments.
 */
#include "platform/sdl/WindowDrawPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The forcing that counts: the option's, else the environment's.
std::optional<WindowDrawPath> Forced(const DrawPathRequest& option, const DrawPathRequest& environment) {
    // An unknown word or "auto" forces nothing and falls through: option "auto" with environment
    // "software" gives Software.
    if (option.valid && option.forced) return option.forced;
    if (environment.valid && environment.forced) return environment.forced;
    return std::nullopt;
}

}  // namespace

DrawPathRequest ParseDrawPathRequest(std::string_view text) {
    const std::string word = Lower(text);
    // An empty text is a valid request without forcing, the same as "auto".
    if (word.empty() || word == "auto") return {};
    if (word == "gpu" || word == "accelerated") return {true, WindowDrawPath::Accelerated};
    if (word == "software") return {true, WindowDrawPath::Software};
    return {false, std::nullopt};
}

bool IsSoftwareGl(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // Entries must be in lower case, since they are searched for in the lowered name; "LLVMPIPE
    // (256 bits)" matches the first.
    static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                               "swiftshader"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

bool ShouldTryAccelerated(const DrawPathRequest& option, const DrawPathRequest& environment, bool gpuDevice) {
    const std::optional<WindowDrawPath> forced = Forced(option, environment);
    if (forced) return *forced == WindowDrawPath::Accelerated;
    return gpuDevice;
}

DrawPathChoice ChooseDrawPath(const DrawPathRequest& option, const DrawPathRequest& environment,
                              const DrawPathProbe& probe) {
    const std::optional<WindowDrawPath> forced = Forced(option, environment);
    // An empty optional equals neither path, so without forcing both tests fail and the probe
    // decides.
    if (forced == WindowDrawPath::Software) return {WindowDrawPath::Software, "forced"};
    if (forced == WindowDrawPath::Accelerated) {
        // Forcing the GPU takes whatever accelerated renderer there is, a software OpenGL too.
        if (probe.acceleratedRenderer) return {WindowDrawPath::Accelerated, "forced"};
        return {WindowDrawPath::Software, "forced to the GPU, but no accelerated renderer could be made"};
    }
    // The first missing condition gives the reason, so the order of these tests decides what the
    // log says.
    if (!probe.gpuDevice) return {WindowDrawPath::Software, "no GPU device"};
    if (!probe.acceleratedRenderer) return {WindowDrawPath::Software, "no accelerated renderer"};
    // An empty name, from a renderer that does not use OpenGL, matches no word and passes on to
    // Accelerated.
    if (IsSoftwareGl(probe.glRenderer)) return {WindowDrawPath::Software, "OpenGL draws in software (" + probe.glRenderer + ")"};
    return {WindowDrawPath::Accelerated, probe.glRenderer.empty() ? "accelerated renderer" : probe.glRenderer};
}

bool HasGpuDevice() {
#ifndef __linux__
    return true;  // elsewhere the renderer's own name tells
#endif
    // With an error code, exists() returns false instead of throwing, so a node that cannot be
    // examined counts as absent and the next is tried.
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"}) {
        if (std::filesystem::exists(node, ec)) return true;
    }
    return false;
}

const char* DrawPathName(WindowDrawPath path) { return path == WindowDrawPath::Accelerated ? "gpu" : "software"; }

}  // namespace eng
