#pragma once
// Shared ground of the tween tests: a fresh engine and tween manager around every test,
// and the virtual clock at exactly 60 frames a second.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace tweentest {

// The smallest graphic: colour and alpha, nothing drawn.
struct Swatch : eng::Graphic {
    void Draw(eng::RenderContext&, float) override {}
};

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
        eng::TweenManager::Instance().Clear();
    }
    void TearDown() override {
        eng::TweenManager::Instance().Clear();
        eng::Engine::Instance().Reset();
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    static long long FrameNow() { return static_cast<long long>(eng::Time::frameCount()); }
    static eng::GameObject* Make(const char* name, eng::Vec2 at = {}, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = eng::GameObject::Create(name, parent);
        o->SetLocalPosition(at);
        return o;
    }
    static int ErrorCount() {
        int n = 0;
        for (const auto& line : eng::Log::Recent(100)) n += line.level == eng::LogLevel::Error;
        return n;
    }
};

}  // namespace tweentest
