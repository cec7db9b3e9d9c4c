#pragma once
// A small off-screen stage for drawing tests: a target of a known size, the screen set
// to match, and helpers to place flat-coloured or textured images in world pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/ui/Image.h"

namespace rendertest {

struct Rgba {
    int r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Each channel within `tolerance` of the expected one.
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    const auto close = [tolerance](int a, int e) { return std::abs(a - e) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

inline Rgba PixelAt(const eng::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline void SetPixel(eng::PixelImage& image, int x, int y, Rgba c) {
    std::uint8_t* p = image.at(x, y);
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
    p[3] = static_cast<std::uint8_t>(c.a);
}

// w x h texels of one colour.
inline eng::PixelImage SolidPixels(Rgba c, int w, int h) {
    eng::PixelImage pixels(w, h);
    pixels.Fill(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                static_cast<std::uint8_t>(c.a));
    return pixels;
}

// A picture of one colour, as the resource store would hand it out.
inline eng::TexturePtr SolidTexture(Rgba c, int w = 4, int h = 4, std::string path = "Test/solid") {
    return std::make_shared<eng::Texture>(SolidPixels(c, w, h), std::move(path));
}

// A picture of w x h texels, each of the colour `fill` gives for it.
inline eng::TexturePtr Picture(int w, int h, const std::function<Rgba(int x, int y)>& fill,
                               std::string path = "Test/picture") {
    eng::PixelImage pixels(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) SetPixel(pixels, x, y, fill(x, y));
    }
    return std::make_shared<eng::Texture>(std::move(pixels), std::move(path));
}

class RenderFixture : public ::testing::Test {
public:
    static constexpr int kSize = 100;

    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        savedWidth_ = eng::Screen::width();
        savedHeight_ = eng::Screen::height();
        eng::Screen::SetSize(kSize, kSize);
        target_ = std::make_unique<eng::OffscreenTarget>(kSize, kSize);
        ASSERT_TRUE(target_->ok());
    }
    void TearDown() override {
        eng::Device::Reset();
        eng::Engine::Instance().Reset();
        target_.reset();
        eng::Screen::SetSize(savedWidth_, savedHeight_);
    }

    // An image covering the world rectangle (left, bottom, width, height), pixels y up.
    eng::GameObject* Box(const std::string& name, eng::Rect world, eng::Color color, eng::GameObject* parent = nullptr) {
        eng::GameObject* object = eng::GameObject::Create(name, parent);
        object->SetSize({world.w, world.h});
        object->SetPosition({world.x + world.w * 0.5f, world.y + world.h * 0.5f});
        object->AddComponent<eng::Image>()->SetColor(color);
        return object;
    }

    // Clears to opaque black and draws the scene.
    void Draw() {
        target_->context().BeginFrame(eng::Color::Black());
        renderer_.Draw(target_->context());
    }
    // A pixel of the last frame, in screen coordinates (origin top-left).
    Rgba At(int x, int y) const { return PixelAt(*target_->surface(), x, y); }

    std::unique_ptr<eng::OffscreenTarget> target_;
    eng::SceneRenderer renderer_;

private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

}  // namespace rendertest
