/*
 * Runs a particle effect in two halves: Update moves the simulation on, and Draw turns its state
 * into one batch of triangles. Update first ages, moves and removes the live particles, then emits
 * new ones for the same time step, cycle by cycle. Timed emission, bursts and direct Emit calls
 * all end in Spawn, which holds the particle cap and draws its random numbers from `random_`.
 * Reseed decides where that sequence starts, so the order of the draws is part of what makes a
 * seeded effect repeat.
 */
#include "platform/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/core/Time.h"
#include "platform/device/Random.h"
#include "platform/resources/Resources.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A turn by some degrees, worked out once for the four corners of a particle.
struct Turn {
    // Positive degrees turn from the x axis towards the y axis: at 90, (1, 0) becomes (0, 1).
    float c, s;
    explicit Turn(float degrees) : c(std::cos(degrees * kPi / 180.0f)), s(std::sin(degrees * kPi / 180.0f)) {}
    Vec2 operator()(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
};

}  // namespace

ParticleEmitter::ParticleEmitter() {
    raycastTarget_ = false;  // effects never catch the pointer
    Reseed();
}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : ComponentOf<ParticleEmitter, Graphic>(other),
      settings_(other.settings_),
      texture_(other.texture_),
      seed_(other.seed_) {
    // The copy starts its sequence from the seed, not from where the other emitter had got to.
    // Playing state, cycle time and particles keep their defaults because the initializer list
    // leaves them out.
    Reseed();
}

void ParticleEmitter::SetTexture(TexturePtr texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    RenderState::MarkDirty();
}

void ParticleEmitter::SetTexturePath(std::string_view path) {
    SetTexture(path.empty() ? nullptr : Resources::LoadTexture(path));
}

void ParticleEmitter::SetSeed(std::uint32_t seed) {
    seed_ = seed;
    Reseed();
}

void ParticleEmitter::Reseed() {
    // Unseeded emitters draw from the run's generator, so that a seeded run repeats them.
    random_ = seed_ != 0 ? seed_ : static_cast<std::uint32_t>(Random::Next());
    // Shifting and xoring zero gives zero again, so Random01 would return 0 for ever.
    if (random_ == 0) random_ = 0x9E3779B9u;  // the generator must not start at zero
}

float ParticleEmitter::Random01() {
    // xorshift32: small, fast and the same on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result runs from 0 up to but not
    // including 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleEmitter::Play() {
    // Calling Play while playing does not restart the cycle.
    if (playing_) return;
    // Rewinds a seeded emitter, so each start from rest repeats the same particles. An unseeded
    // one carries on with its sequence.
    if (seed_ != 0) Reseed();
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    RenderState::MarkDirty();
}

void ParticleEmitter::Emit(int count) {
    // Spawn checks the cap for each particle, so whatever exceeds it is dropped, not queued. A
    // zero or negative count emits nothing.
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::OnEnable() {
    if (settings_.playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::Update() {
    // Taken before Simulate, because the frame in which the last particle dies must still be
    // redrawn to take it off the screen.
    const bool hadParticles = !particles_.empty();
    const float dt = Time::deltaTime();
    // Simulating before emitting leaves new particles at age 0 in their first frame; the other way
    // round they would age by a whole step at once.
    Simulate(dt);
    RunEmission(dt);
    if (hadParticles || !particles_.empty()) RenderState::MarkDirty();
    if (playing_ || !particles_.empty()) WakeWithin(0);
}

void ParticleEmitter::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in the same step: from rest,
        // gravity -10 and dt 0.1 give velocity -1 and a move of -0.1.
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // The survivors keep their order, so older particles stay earlier in the draw batch.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleEmitter::RunEmission(float dt) {
    // With a duration of zero each step would be zero, `remaining` would not shrink and the loop
    // would not end.
    const float duration = std::max(settings_.duration, 0.001f);
    float remaining = dt;
    while (playing_ && remaining > 0.0f) {
        // A frame is split where a cycle ends. With duration 1, cycle time 0.9 and dt 0.3, the
        // first step is 0.1; a looping emitter then spends 0.2 in the next cycle.
        const float step = std::min(remaining, duration - cycleTime_);
        EmitBursts(cycleTime_, cycleTime_ + step);
        emitCarry_ += settings_.rate * step;
        // Only whole particles are emitted and the fraction is carried over. At rate 10 and steps
        // of 0.016 the carry grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps
        // 0.12.
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += step;
        remaining -= step;
        if (cycleTime_ >= duration) {
            cycleTime_ = 0.0f;
            if (!settings_.loop) playing_ = false;
        }
    }
}

void ParticleEmitter::EmitBursts(float from, float to) {
    for (const Burst& burst : settings_.bursts) {
        // The start is included and the end is not, so a burst on the border between two steps
        // fires once. One at time 0 fires in the first step of a cycle.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
}

void ParticleEmitter::Spawn() {
    // Returning before any random draw means a dropped particle does not shift the sequence for
    // later ones.
    if (particleCount() >= settings_.maxParticles) return;
    Particle p;
    p.position = {(Random01() - 0.5f) * settings_.area.x, (Random01() - 0.5f) * settings_.area.y};
    // Direction 90 with spread 30 gives angles from 75 up to 105 degrees.
    const float angle = (settings_.direction + (Random01() - 0.5f) * settings_.spread) * kPi / 180.0f;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Pick(settings_.speed);
    // The floor keeps Draw from dividing the age by a zero lifetime.
    p.lifetime = std::max(0.001f, Pick(settings_.lifetime));
    p.spin = Pick(settings_.rotationSpeed);
    particles_.push_back(p);
}

void ParticleEmitter::Draw(RenderContext& context, float groupAlpha) {
    const GameObject* object = gameObject();
    if (particles_.empty() || !object) return;
    // Each quad covers only the part of the picture that shows.
    const TexturePtr& picture = trimmed_.Of(texture_);
    if (texture_ && !picture) return;  // a wholly clear picture
    const TrimmedTexture::Part& part = trimmed_.part();
    // Places the shown part inside a unit square centred on the particle, with y turned to point
    // up. A part from 0.25 to 0.75 across gives x from -0.25 to 0.25, so trimming does not shift
    // the picture.
    const Vec2 corners[4] = {{part.left - 0.5f, 0.5f - part.bottom},
                             {part.right - 0.5f, 0.5f - part.bottom},
                             {part.right - 0.5f, 0.5f - part.top},
                             {part.left - 0.5f, 0.5f - part.top}};
    static constexpr Vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Affine world = object->worldMatrix();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
        Color color = Multiply(Color::Lerp(settings_.startColor, settings_.endColor, t), color_);
        color.a *= groupAlpha;
        // Skipped particles add no vertices, which is why `first` comes from the vertex count and
        // not from the particle's index.
        if (color.a <= 0.0f || size <= 0.0f) continue;
        const int first = static_cast<int>(vertices.size());
        const Turn turn(p.rotation);
        for (int i = 0; i < 4; ++i) {
            // Scale, then turn, then move, all in the emitter's space; the world matrix comes last
            // so the object's own transform applies to the whole effect.
            const Vec2 local = p.position + turn(corners[i] * size);
            vertices.push_back({world.Apply(local), kUvs[i], color});
        }
        // Two triangles share the diagonal from corner 0 to 2: with `first` at 4 they are 4, 5, 6
        // and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
    if (vertices.empty()) return;
    context.DrawTriangles(picture.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

bool ParticleEmitter::ReadRange(FieldReader& fields, const char* key, Range& range) {
    const nlohmann::json* raw = fields.Raw(key);
    // A missing key leaves the range as it was and is not an error; only a value of the wrong
    // shape is reported.
    if (!raw) return false;
    if (raw->is_number()) {
        range.min = range.max = raw->get<float>();
        return true;
    }
    if (raw->is_array() && raw->size() == 2 && (*raw)[0].is_number() && (*raw)[1].is_number()) {
        range = {(*raw)[0].get<float>(), (*raw)[1].get<float>()};
        return true;
    }
    fields.Fail(key, "expected a number or [min, max]");
    return false;
}

void ParticleEmitter::ReadBursts(FieldReader& fields) {
    const nlohmann::json* raw = fields.Raw("bursts");
    if (!raw) return;
    // Collected apart and moved in only when every entry is valid, so one bad entry leaves the
    // earlier bursts untouched.
    std::vector<Burst> bursts;
    bool valid = raw->is_array();
    for (std::size_t i = 0; valid && i < raw->size(); ++i) {
        const nlohmann::json& entry = (*raw)[i];
        valid = entry.is_array() && entry.size() == 2 && entry[0].is_number() && entry[1].is_number_integer();
        if (valid) bursts.push_back({entry[0].get<float>(), entry[1].get<int>()});
    }
    if (!valid) {
        fields.Fail("bursts", "expected [[time, count], ...]");
        return;
    }
    settings_.bursts = std::move(bursts);
}

void ParticleEmitter::ReadFields(FieldReader& fields) {
    std::string path;
    if (fields.Read("texture", path)) SetTexturePath(path);
    fields.Read("color", color_);
    Settings& s = settings_;
    fields.Read("rate", s.rate);
    ReadBursts(fields);
    fields.Read("maxParticles", s.maxParticles);
    ReadRange(fields, "lifetime", s.lifetime);
    ReadRange(fields, "speed", s.speed);
    ReadRange(fields, "rotationSpeed", s.rotationSpeed);
    fields.Read("direction", s.direction);
    fields.Read("spread", s.spread);
    fields.Read("gravity", s.gravity);
    fields.Read("startSize", s.startSize);
    fields.Read("endSize", s.endSize);
    fields.Read("startColor", s.startColor);
    fields.Read("endColor", s.endColor);
    fields.Read("area", s.area);
    fields.Read("loop", s.loop);
    fields.Read("duration", s.duration);
    fields.Read("playOnAwake", s.playOnAwake);
    int seed = 0;
    // A negative seed wraps to a large unsigned one: -1 becomes 4294967295.
    if (fields.Read("seed", seed)) SetSeed(static_cast<std::uint32_t>(seed));
}

}  // namespace eng
