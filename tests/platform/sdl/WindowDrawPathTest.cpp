// How the window's drawing path is chosen from the forcing words and what the machine has.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/WindowDrawPath.h"

namespace {

using eng::DrawPathProbe;
using eng::DrawPathRequest;
using eng::WindowDrawPath;

constexpr auto kGpu = WindowDrawPath::Accelerated;
constexpr auto kSoftware = WindowDrawPath::Software;

TEST(WindowDrawPathTest, ForcingWordsAreRead) {
    // Validity and choice are separate: an empty word and "auto" are valid but force nothing,
    // while an unknown word is invalid and forces nothing either.
    struct Case {
        const char* text;
        bool valid;
        std::optional<WindowDrawPath> forced;
    };
    // The capitals in "GPU" and "Software" show that case does not matter, and "soft" that a mere
    // beginning of a word is not accepted.
    const Case cases[] = {
        {"", true, std::nullopt},      {"auto", true, std::nullopt}, {"GPU", true, kGpu},
        {"accelerated", true, kGpu},   {"Software", true, kSoftware}, {"opengl", false, std::nullopt},
        {"soft", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const DrawPathRequest request = eng::ParseDrawPathRequest(c.text);
        EXPECT_EQ(request.valid, c.valid) << c.text;
        EXPECT_EQ(request.forced, c.forced) << c.text;
    }
}

TEST(WindowDrawPathTest, SoftwareOpenGlIsRecognised) {
    // The telling word may stand anywhere in the name and in any case, as in "SWR swrast" and
    // "Google SwiftShader".
    for (const char* name : {"llvmpipe (LLVM 15.0.7, 256 bits)", "softpipe", "Software Rasterizer", "SWR swrast",
                             "Google SwiftShader"}) {
        EXPECT_TRUE(eng::IsSoftwareGl(name)) << name;
    }
    // An empty name must not count as software, because a renderer that is not OpenGL has no such
    // name and is still a real GPU in the cases below.
    for (const char* name : {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060/PCIe/SSE2",
                             "AMD Radeon RX 580 (radeonsi, polaris10)"}) {
        EXPECT_FALSE(eng::IsSoftwareGl(name)) << name;
    }
}

TEST(WindowDrawPathTest, TheOptionThenTheEnvironmentThenTheMachineDecide) {
    // The fields are, in order: a GPU device is present, an accelerated renderer could be made,
    // and the name its OpenGL gives.
    const DrawPathProbe realGpu{true, true, "Mesa Intel(R) UHD Graphics 620"};
    const DrawPathProbe llvmpipe{true, true, "llvmpipe (LLVM 15.0.7, 256 bits)"};
    const DrawPathProbe noDevice{false, true, "llvmpipe (LLVM 15.0.7, 256 bits)"};
    const DrawPathProbe noRenderer{true, false, ""};
    const DrawPathProbe unnamedGpu{true, true, ""};  // an accelerated renderer that is not OpenGL
    struct Case {
        const char* name;
        const char* option;
        const char* environment;
        DrawPathProbe probe;
        WindowDrawPath path;
    };
    // Each row adds to the rule: a valid forcing word in the option wins, then one in the
    // environment, then the probe. "auto" in the option forces nothing, so "software" in the
    // environment still decides, and "fast" is dropped, so llvmpipe leads to software. Forcing the
    // GPU overrules a software OpenGL but not the lack of a renderer, as the last row shows.
    const Case cases[] = {
        {"a real GPU", "", "", realGpu, kGpu},
        {"an accelerated renderer without OpenGL", "", "", unnamedGpu, kGpu},
        {"a software OpenGL", "", "", llvmpipe, kSoftware},
        {"no GPU device", "", "", noDevice, kSoftware},
        {"no accelerated renderer", "auto", "", noRenderer, kSoftware},
        {"the option forces software", "software", "", realGpu, kSoftware},
        {"the environment forces software", "", "software", realGpu, kSoftware},
        {"the option forces the GPU", "gpu", "", llvmpipe, kGpu},
        {"the environment forces the GPU", "", "gpu", llvmpipe, kGpu},
        {"the option beats the environment", "software", "gpu", llvmpipe, kSoftware},
        {"the option beats the environment the other way", "gpu", "software", llvmpipe, kGpu},
        {"auto leaves the environment in force", "auto", "software", realGpu, kSoftware},
        {"a bad environment word counts as none", "", "fast", llvmpipe, kSoftware},
        {"the GPU forced but none can be made", "gpu", "", noRenderer, kSoftware},
    };
    for (const Case& c : cases) {
        const auto choice = eng::ChooseDrawPath(eng::ParseDrawPathRequest(c.option),
                                                eng::ParseDrawPathRequest(c.environment), c.probe);
        EXPECT_EQ(choice.path, c.path) << c.name;
        // A reason is given even when nothing was forced and the machine decided.
        EXPECT_FALSE(choice.reason.empty()) << c.name;
    }
}

// The probe loads no graphics driver where the answer is software anyway.
TEST(WindowDrawPathTest, TheAcceleratedRendererIsTriedOnlyWhereItCanWin) {
    struct Case {
        const char* option;
        const char* environment;
        bool gpuDevice;
        bool tried;
    };
    // With no forcing word the device decides. "gpu" asks for a try even without a device, and
    // "software" rules it out even with one; where both are given, the option wins as it does in
    // ChooseDrawPath.
    const Case cases[] = {
        {"", "", true, true},          {"", "", false, false},         {"software", "", true, false},
        {"", "software", true, false}, {"gpu", "", false, true},       {"", "gpu", false, true},
        {"software", "gpu", true, false},
    };
    for (const Case& c : cases) {
        // Takes the bare device flag and not a whole probe, because the question comes before a
        // renderer has been tried and its name is known.
        EXPECT_EQ(eng::ShouldTryAccelerated(eng::ParseDrawPathRequest(c.option), eng::ParseDrawPathRequest(c.environment),
                                            c.gpuDevice),
                  c.tried)
            << c.option << "/" << c.environment << "/" << c.gpuDevice;
    }
}

}  // namespace
