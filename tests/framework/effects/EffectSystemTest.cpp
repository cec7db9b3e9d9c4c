/*
 * Checks how effects are copied from named templates, handed out playing, returned for reuse, and
 * dropped when their objects die. Finish registers a template under a name; Play then reuses an
 * idle copy or makes one as a child of the system object, and Stop or RemoveEffect gives it back.
 * The fixture registers one template, "Spark", whose emitter does not start by itself. Several
 * tests destroy objects behind the system's back, so effect pointers are expected to outlive their
 * game objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/effects/EffectSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ParticleEmitter.h"

namespace {

using Framework::EffectSystem;
using Framework::TemplateRef;

class EffectSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        eng::Log::ClearRecent();
        // The fixture owns the template outside the scene, and the system gets only a reference to
        // it, so it has to live as long as a test plays "Spark".
        spark = eng::GameObject::CreateDetached("SparkTemplate");
        spark->SetLocalPosition({40, 25});
        eng::ParticleEmitter* emitter = spark->AddComponent<eng::ParticleEmitter>();
        // With automatic start off, an emitter found playing was started by the system and not by
        // its own creation.
        emitter->settings().playOnAwake = false;
        system = EffectSystem::instance();
        system->Finish(TemplateRef(spark.get()), "Spark");
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }

    static void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
    // Returns the first error in the order Recent gives, or empty text if there is none. Tests
    // that compare the text clear the log first, so an earlier error cannot be picked up.
    static std::string LastError() {
        for (const auto& line : eng::Log::Recent(20)) {
            if (line.level == eng::LogLevel::Error) return line.text;
        }
        return "";
    }

    std::unique_ptr<eng::GameObject> spark;
    EffectSystem* system = nullptr;
};

TEST_F(EffectSystemTest, PlayingTwiceUsesTwoCopiesAndAStoppedCopyIsReused) {
    const EffectSystem::EffectPtr first = system->Play("Spark");
    const EffectSystem::EffectPtr second = system->Play("Spark");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->gameObject(), second->gameObject());
    for (const auto& effect : {first, second}) {
        EXPECT_EQ(effect->name(), "Spark");
        EXPECT_EQ(effect->gameObject()->parent(), system->gameObject());
        EXPECT_TRUE(effect->gameObject()->activeSelf());
        ASSERT_NE(effect->particleSystem(), nullptr);
        EXPECT_TRUE(effect->particleSystem()->isPlaying());
    }
    EXPECT_EQ(system->HandedOutCount("Spark"), 2u);

    system->Stop(first);
    EXPECT_EQ(system->HandedOutCount("Spark"), 1u);
    // The only idle copy is the one just stopped, so it must come back and no third be made; the
    // child count of 2 below confirms this.
    EXPECT_EQ(system->GetEffect("Spark"), first);
    EXPECT_TRUE(first->particleSystem()->isPlaying()) << "handing out plays it";
    EXPECT_EQ(system->gameObject()->childCount(), 2u);
}

TEST_F(EffectSystemTest, AReturnedEffectIsStoppedInactiveAndBackUnderTheSystem) {
    eng::GameObject* elsewhere = eng::GameObject::Create("Board");
    elsewhere->SetLocalPosition({300, 300});
    const EffectSystem::EffectPtr effect = system->Play("Spark");
    // Moves the copy under another parent while it is in use, so the return has to bring it back
    // as well as stop it.
    effect->gameObject()->SetParent(elsewhere, false);
    effect->gameObject()->SetLocalPosition({5, 5});

    system->RemoveEffect(effect);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(effect->particleSystem()->isPlaying());
    EXPECT_EQ(effect->gameObject()->parent(), system->gameObject());
    // With the system at the origin, a return that kept the world place would turn {5, 5} under
    // {300, 300} into {305, 305}.
    EXPECT_EQ(effect->gameObject()->localPosition(), (eng::Vec2{5, 5})) << "moved back without keeping world place";
    EXPECT_EQ(system->HandedOutCount("Spark"), 0u);
}

TEST_F(EffectSystemTest, ANameWithoutAUsableTemplateHandsOutNothing) {
    auto gone = eng::GameObject::CreateDetached("Gone");
    system->Finish(TemplateRef(gone.get()), "Gone");
    // The template dies after it was registered, so the name is known but its reference is dead.
    // That is a different failure from an unknown name, with its own message.
    gone.reset();

    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"Missing", "Can't find out effect:Missing."}, {"Gone", "从资源中读取特效资源失败"}};
    for (const Case& c : cases) {
        eng::Log::ClearRecent();
        EXPECT_EQ(system->Play(c.name), nullptr) << c.name;
        EXPECT_EQ(LastError(), c.error) << c.name;
        EXPECT_EQ(system->HandedOutCount(c.name), 0u) << c.name;
    }
    // A failed Play must not leave a half-made copy under the system.
    EXPECT_EQ(system->gameObject()->childCount(), 0u);
}

TEST_F(EffectSystemTest, TheFirstTemplateOfANameStaysAndOtherAssetsAreIgnored) {
    auto other = eng::GameObject::CreateDetached("OtherTemplate");
    // The name is taken, so this second template is refused with an error.
    system->Finish(TemplateRef(other.get()), "Spark");
    EXPECT_NE(LastError(), "");
    // Finish accepts an asset of any type; one that is not a template registers nothing, so the
    // name stays unknown.
    system->Finish(std::string("text"), "Text");
    EXPECT_EQ(system->Play("Text"), nullptr);

    const EffectSystem::EffectPtr effect = system->Play("Spark");
    // The other template has no emitter, so a copy that has one can only come from the first.
    EXPECT_NE(effect->particleSystem(), nullptr) << "copied from the first template";
}

TEST_F(EffectSystemTest, ClearDestroysEveryCopyAndForgetsThePools) {
    const EffectSystem::EffectPtr playing = system->Play("Spark");
    const EffectSystem::EffectPtr idle = system->Play("Spark");
    // Leaves one copy handed out and one idle, because Clear has to destroy both kinds.
    system->Stop(idle);
    system->Clear();
    Frame();
    EXPECT_EQ(system->gameObject()->childCount(), 0u);
    // The effect pointers are still valid after their objects are gone and report a null game
    // object.
    EXPECT_EQ(playing->gameObject(), nullptr);
    EXPECT_EQ(idle->gameObject(), nullptr);
    EXPECT_NE(system->Play("Spark"), nullptr) << "the template is kept; a new pool starts";
}

TEST_F(EffectSystemTest, ACopyDestroyedFromOutsideIsNeverHandedOutAgain) {
    const EffectSystem::EffectPtr returnedDead = system->Play("Spark");
    const EffectSystem::EffectPtr idleDead = system->Play("Spark");
    system->Stop(idleDead);
    // One copy dies while handed out, the other while waiting for reuse, which covers both places
    // a dead copy can sit.
    eng::Destroy(returnedDead->gameObject());
    eng::Destroy(idleDead->gameObject());
    Frame();
    // Returning a dead copy must be harmless and must not make it available again.
    system->Stop(returnedDead);
    returnedDead->Play();  // does nothing on a dead copy

    const EffectSystem::EffectPtr fresh = system->Play("Spark");
    ASSERT_NE(fresh, nullptr);
    // A live object shows that Play passed over the dead idle copy and the dead returned one.
    EXPECT_NE(fresh->gameObject(), nullptr);
    EXPECT_TRUE(fresh->particleSystem()->isPlaying());
}

}  // namespace
