#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {

// A value drawn uniformly between min and max for each particle. Scene files write a number
// (constant) or [min, max].
struct FloatRange {
    float min = 0, max = 0;
};

// `count` particles at once, `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// Where particles start and which way they fly, in the emitter's local units: around the
// object's up axis for a cone (from a base line of width 2 * shapeRadius) and a box, outwards
// for a circle.
enum class ParticleShape : uint8_t { Circle, Cone, Box };

// One live particle, in simulation space (world units, or the emitter's local units when the
// emitter simulates locally).
struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1;     // width; height is size * aspect (or the sprite's proportions)
    float rotation = 0; // degrees
    float rotationSpeed = 0;
    float scale = 1; // the emitter's world scale at birth (world simulation)
    float phase = 0; // of the sideways wobble
    Color color;
};

// A particle emitter: confetti for a celebration, bubbles, water splashes, sparkles. It emits by
// rate and by bursts over cycles of `duration` seconds (repeating when it loops), simulates on
// the frame with scaled game time, and draws one quad per live particle: its sprite, or a solid
// quad when it has none.
class ParticleSystem : public Component {
public:
    // Look. A preset ("confetti", "bubbles", "splash", "drops", "sparkles", "foam", "sleepy",
    // "notes") sets every field below except sprite, playOnAwake, emissionEnabled, worldSpace
    // and randomSeed, when the emitter joins the world; a file sets a preset or the fields.
    std::string preset;
    SpritePtr sprite;
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    FloatRange startRotation{0, 0}; // degrees
    FloatRange rotationSpeed{0, 0}; // degrees per second
    Color startColor;
    std::vector<Color> palette; // when set, each particle takes one of these instead
    float gravity = 0;          // units per second squared, downwards (negative rises)
    float drag = 0;             // fraction of speed lost per second
    float wobble = 0;           // sideways sway, units per second
    float emissionRate = 10;    // particles per second
    bool emissionEnabled = true;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float shapeAngle = 25; // degrees either side of up (cone, box)
    Vec2 shapeBox{1, 1};
    int maxParticles = 200;
    bool worldSpace = true;
    // Sizes, speeds, gravity and the shape in world units whatever the scale of the objects
    // above (presets are made so); otherwise in the emitter's own units.
    bool worldUnits = false;
    float endSize = 1;   // size at the end of life, as a factor of the start size
    float fadeIn = 0;    // fraction of life over which alpha rises from 0
    float fadeOut = 0.3; // fraction of life at the end over which alpha falls to 0
    float aspect = 1;    // height / width of solid quads
    int randomSeed = 0;

    static void Describe(TypeInfo<ParticleSystem>& t);

    // Starts emitting from the beginning of a cycle (no effect while already playing).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Between Play and Stop, or until a run that does not loop has emitted all and its last
    // particle has died.
    bool IsPlaying() const { return playing_; }
    // Emitting, or any particle still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    void SetEmissionEnabled(bool enabled);
    bool EmissionEnabled() const { return emissionEnabled; }

    // Sets the look fields from a named preset; false (and a log line) for an unknown name.
    bool ApplyPreset(const std::string& name);

    const std::vector<Particle>& Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }
    // Particles emitted since the emitter joined the world.
    uint64_t EmittedCount() const { return emitted_; }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }

    // One frame of the simulation (scaled seconds); the particle system's runtime system calls it.
    void Simulate(float dt);

    void OnAttach() override;
    void OnDetach() override;
    void OnEnabledChanged() override;
    void AppendDrawItems(DrawList& list, const DrawContext& ctx) const override;

private:
    void Emit(int count);
    void Age(float dt);

    std::vector<Particle> particles_;
    RandomStream random_;
    float time_ = 0;
    float rateCarry_ = 0;
    uint64_t emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool wasActive_ = false;
    bool registered_ = false;
};

template <> struct FieldCodec<FloatRange> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, FloatRange& out, FieldContext&, std::string& err);
};
template <> struct FieldCodec<ParticleBurst> {
    static constexpr bool kIsReference = false;
    // {"time": 0, "count": 30} or [0, 30].
    static bool Read(const nlohmann::json& j, ParticleBurst& out, FieldContext&, std::string& err);
};
template <> struct FieldCodec<ParticleShape> {
    static constexpr bool kIsReference = false;
    // "circle", "cone" or "box".
    static bool Read(const nlohmann::json& j, ParticleShape& out, FieldContext&, std::string& err);
};

} // namespace engine
