#pragma once
// Shared pieces of the widget and pointer tests: a scene with a root canvas on a
// 1080-pixel-wide screen (one pixel per layout unit unless a test changes the screen),
// pointer input pushed through the real input queue and frame, and a render context
// that records what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/InputQueue.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/setup/BuiltinComponents.h"
#include "platform/ui/Image.h"

namespace uitest {

struct DrawCall {
    const eng::Texture* texture;
    std::vector<eng::Vertex> vertices;
    std::vector<int> indices;
};

class RecordingContext : public eng::RenderContext {
public:
    void DrawTriangles(const eng::Texture* texture, const eng::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override {
        calls.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
    }
    void PushClip(eng::Rect) override {}
    void PopClip() override {}
    int width() const override { return eng::Screen::width(); }
    int height() const override { return eng::Screen::height(); }

    std::vector<DrawCall> calls;
};

// A plain picture of the given pixel size.
inline eng::TexturePtr MakeTexture(int width, int height, const std::string& path = "Test/picture") {
    return std::make_shared<eng::Texture>(eng::PixelImage(width, height), path);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::RegisterBuiltinComponents();
        eng::Screen::SetSize(1080, 1920);
        eng::Engine::Instance().Reset();
        eng::PointerDispatcher::Instance().Reset();
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
    void TearDown() override {
        eng::Engine::Instance().Reset();
        eng::PointerDispatcher::Instance().Reset();
        eng::Screen::SetSize(1080, 1920);
    }

public:
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }

    // An object with a hit-testable picture, placed by its centre in its parent's space.
    static eng::GameObject* Box(const char* name, eng::GameObject* parent, eng::Vec2 position, eng::Vec2 size) {
        eng::GameObject* object = eng::GameObject::Create(name, parent);
        object->SetLocalPosition(position);
        object->SetSize(size);
        object->AddComponent<eng::Image>();
        return object;
    }

    // The screen point (pixels, origin top-left) of a point in an object's own space.
    static eng::Vec2 ScreenOf(const eng::GameObject* object, eng::Vec2 local = {}) {
        return eng::Canvas::WorldToScreen(object->TransformPoint(local));
    }

    // Pointer input through the queue, one frame each.
    static void Push(eng::PointerPhase phase, eng::Vec2 screen, int pointerId = 0) {
        eng::InputQueue::PushPointer({phase, screen, pointerId});
    }
    static void Down(eng::Vec2 screen, int id = 0) { Push(eng::PointerPhase::Down, screen, id), Frame(); }
    static void MoveTo(eng::Vec2 screen, int id = 0) { Push(eng::PointerPhase::Move, screen, id), Frame(); }
    static void Up(eng::Vec2 screen, int id = 0) { Push(eng::PointerPhase::Up, screen, id), Frame(); }
    static void Tap(eng::Vec2 screen, int id = 0) { Down(screen, id), Up(screen, id); }
    // Press, slide in `steps` even moves, release.
    static void Slide(eng::Vec2 from, eng::Vec2 to, int steps = 4, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) MoveTo(eng::Vec2::Lerp(from, to, static_cast<float>(i) / steps), id);
        Up(to, id);
    }

    static int ErrorCount() {
        int n = 0;
        for (const auto& line : eng::Log::Recent(200)) n += line.level == eng::LogLevel::Error;
        return n;
    }

    eng::GameObject* canvas = nullptr;
};

}  // namespace uitest
