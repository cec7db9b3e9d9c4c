#pragma once
// A particle effect drawn as textured squares, simulated on the frame clock.
//
// Particles live in the emitter's own space: they move, turn and scale with its object.
// Each is born somewhere in the emission area (a rectangle centred on the object's
// origin) and flies in `direction` (degrees, 0 = right, 90 = up) give or take half of
// `spread`, at a speed picked from the speed range, pulled by `gravity` (units per
// second squared), for a lifetime picked from the lifetime range; its size and colour
// go from the start to the end values over its life, tinted by the graphic's colour.
//
// Emission runs while playing: `rate` particles per second plus the bursts (a count at
// a time into the cycle). A cycle lasts `duration` seconds; a looping emitter starts the
// next cycle (bursts again), a one-shot one stops emitting. Never more than
// `maxParticles` live at once. Stop ends emission and lets the live particles finish;
// Clear removes them. With playOnAwake the emitter starts each time it is enabled; a
// disabled emitter keeps nothing. With a seed the effect is the same every run.
// While any particle lives the picture is marked dirty every frame. Each particle is drawn
// over the part of its picture that shows (TrimmedTexture), never over clear margins.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Graphic.h"
#include "platform/render/Texture.h"
#include "platform/render/TrimmedTexture.h"

namespace eng {

class ParticleEmitter : public ComponentOf<ParticleEmitter, Graphic> {
public:
    static constexpr const char* kTypeName = "ParticleEmitter";

    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 0;
    };
    struct Settings {
        float rate = 10.0f;
        std::vector<Burst> bursts;
        int maxParticles = 100;
        Range lifetime{1.0f, 1.0f};
        Range speed{100.0f, 100.0f};
        float direction = 90.0f;
        float spread = 0.0f;
        Vec2 gravity;
        float startSize = 20.0f;
        float endSize = 20.0f;
        Color startColor = Color::White();
        Color endColor = Color::White();
        Range rotationSpeed;  // degrees per second
        Vec2 area;            // width and height of the emission rectangle
        bool loop = true;
        float duration = 1.0f;
        bool playOnAwake = true;
    };

    ParticleEmitter();
    // A copy has the settings, picture and seed, and no particles: it starts at rest.
    ParticleEmitter(const ParticleEmitter& other);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    void SetTexturePath(std::string_view path);

    // Fixes the random sequence (and restarts it); 0 picks a fresh one.
    void SetSeed(std::uint32_t seed);

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context, float groupAlpha) override;
    // Reads "texture" (path), "color", "rate", "bursts" ([[time, count], ...]),
    // "maxParticles", "lifetime", "speed", "rotationSpeed" (a number or [min, max]),
    // "direction", "spread", "gravity", "startSize", "endSize", "startColor",
    // "endColor", "area", "loop", "duration", "playOnAwake", "seed".
    void ReadFields(FieldReader& fields) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float rotation = 0.0f;
        float spin = 0.0f;
    };

    void Simulate(float dt);
    void RunEmission(float dt);
    void EmitBursts(float from, float to);
    void Spawn();
    void Reseed();
    float Random01();
    float Pick(Range range) { return range.min + (range.max - range.min) * Random01(); }
    bool ReadRange(FieldReader& fields, const char* key, Range& range);
    void ReadBursts(FieldReader& fields);

    Settings settings_;
    TexturePtr texture_;
    TrimmedTexture trimmed_;  // what of texture_ is drawn
    std::uint32_t seed_ = 0;
    std::uint32_t random_ = 1;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<Particle> particles_;
};

}  // namespace eng
