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

// A picture of one colour, as the resource store would hand it out.
inline eng::TexturePtr SolidTexture(Rgba c, int w = 4, int h = 4, std::string path = "Test/solid") {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    return std::make_shared<eng::Texture>(surface, std::move(path));
}

// A picture of w x h texels, each of the colour `fill` gives for it.
inline eng::TexturePtr Picture(int w, int h, const std::function<Rgba(int x, int y)>& fill,
                               std::string path = "Test/picture") {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = fill(x, y);
            const Uint32 value = SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                             static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
            std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &value, 4);
        }
    }
    return std::make_shared<eng::Texture>(s, std::move(path));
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
