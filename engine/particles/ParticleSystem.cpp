/*
 * Emits, moves and draws short-lived quads for an effect, and reads the settings of that effect
 * from scene files. Attaching applies a preset if one is named, seeds the random stream, registers
 * with ParticleSystems and may start playing. Simulate then ages the live particles and walks the
 * cycle clock, which decides how many Emit adds; AppendDrawItems turns the survivors into quads
 * without changing them. The space chosen by worldSpace and worldUnits must be treated alike in
 * Emit, which places a particle, and in AppendDrawItems, which maps it to the screen.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystems.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shortest cycle Simulate accepts. With a cycle of zero, a looping emitter would restart its clock
// without using up any of the frame, and the loop there would not end.
constexpr float kMinDuration = 0.01f;

Color Hex(uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            a};
}

float Draw(RandomStream& r, FloatRange range) {
    return r.Range(range.min, range.max);
}

// Positive angles turn from the x axis towards the y axis: {0, 1} turned by 90 degrees becomes
// {-1, 0}.
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The look of each preset: everything but the sprite, the switches and the seed.
struct Look {
    // The table in FindLook fills these members by position, so their order is part of its format.
    // Swapping two floats here would still compile and quietly give every preset wrong values.
    float duration;
    bool loop;
    FloatRange lifetime, speed, size, rotation, spin;
    Color color;
    std::vector<Color> palette;
    float gravity, drag, wobble, rate;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    float radius, angle;
    Vec2 box;
    int maxParticles;
    float endSize, fadeIn, fadeOut, aspect;
};

// Matches the exact name, case included, and returns nullptr when there is none. The table is
// built on the first call and lives until the program ends, so the returned pointer stays valid.
const Look* FindLook(const std::string& name) {
    static const std::vector<std::pair<std::string, Look>> looks = {
        // The celebration: two bright bursts of spinning paper strips that fly up, slow in
        // the air, sway and tumble down.
        {"confetti",
         {2.0f,
          false,
          {2.2f, 3.2f},
          {5.5f, 9.5f},
          {0.14f, 0.24f},
          {0, 360},
          {-540, 540},
          Hex(0xFFD23F),
          {Hex(0xFF4D6D), Hex(0xFF9F1C), Hex(0xFFD23F), Hex(0x3BCEAC), Hex(0x3A86FF), Hex(0x9B5DE5),
           Hex(0xF15BB5)},
          6.0f,
          1.2f,
          0.7f,
          0.0f,
          {{0, 90}, {0.3f, 60}},
          ParticleShape::Cone,
          0.8f,
          35,
          {1, 1},
          300,
          0.8f,
          0.0f,
          0.25f,
          0.55f}},
        // Soap bubbles rising gently from where they are made.
        {"bubbles",
         {1.0f,
          true,
          {1.5f, 2.5f},
          {0.4f, 0.9f},
          {0.15f, 0.35f},
          {0, 0},
          {0, 0},
          {0.85f, 0.95f, 1.0f, 0.7f},
          {},
          -0.3f,
          0.5f,
          0.3f,
          6.0f,
          {},
          ParticleShape::Circle,
          0.4f,
          25,
          {1, 1},
          60,
          1.2f,
          0.1f,
          0.3f,
          1.0f}},
        // One splash of water: drops thrown up and out that fall back.
        {"splash",
         {0.5f,
          false,
          {0.5f, 0.9f},
          {2.5f, 4.5f},
          {0.06f, 0.14f},
          {0, 0},
          {0, 0},
          {0.55f, 0.8f, 1.0f, 0.9f},
          {Hex(0x8FD3FF, 0.9f), Hex(0x5AB8F5, 0.9f)},
          9.0f,
          0.0f,
          0.0f,
          0.0f,
          {{0, 24}},
          ParticleShape::Cone,
          0.2f,
          50,
          {1, 1},
          60,
          0.6f,
          0.0f,
          0.4f,
          1.0f}},
        // Water dripping from a wet baby, for as long as it plays.
        {"drops",
         {1.0f,
          true,
          {0.6f, 1.0f},
          {0.2f, 0.8f},
          {0.14f, 0.22f},
          {0, 0},
          {0, 0},
          Hex(0x7CC6FE, 0.85f),
          {},
          5.0f,
          0.0f,
          0.0f,
          8.0f,
          {},
          ParticleShape::Box,
          0.1f,
          180,
          {1.5f, 0.5f},
          60,
          0.8f,
          0.1f,
          0.3f,
          1.4f}},
        // Twinkles: a quick shower of small gold and white stars that shrink away.
        {"sparkles",
         {1.2f,
          false,
          {0.4f, 0.8f},
          {0.2f, 0.8f},
          {0.08f, 0.18f},
          {0, 90},
          {-180, 180},
          Hex(0xFFF6C2),
          {Hex(0xFFFFFF), Hex(0xFFF6C2), Hex(0xFFD23F)},
          0.0f,
          0.5f,
          0.0f,
          20.0f,
          {{0, 12}},
          ParticleShape::Circle,
          0.5f,
          25,
          {1, 1},
          80,
          0.0f,
          0.2f,
          0.3f,
          1.0f}},
        // Toothpaste foam around a brush.
        {"foam",
         {1.0f,
          true,
          {0.3f, 0.6f},
          {0.3f, 1.0f},
          {0.08f, 0.16f},
          {0, 0},
          {0, 0},
          {1, 1, 1, 0.9f},
          {},
          1.5f,
          0.5f,
          0.0f,
          25.0f,
          {},
          ParticleShape::Cone,
          0.05f,
          60,
          {1, 1},
          60,
          1.2f,
          0.0f,
          0.4f,
          1.0f}},
        // Sleep: a few soft dots that float up slowly and grow as they fade.
        {"sleepy",
         {2.0f,
          true,
          {2.5f, 3.5f},
          {0.25f, 0.45f},
          {0.12f, 0.2f},
          {0, 0},
          {-20, 20},
          {0.8f, 0.75f, 1.0f, 0.85f},
          {},
          -0.05f,
          0.0f,
          0.25f,
          1.2f,
          {},
          ParticleShape::Cone,
          0.05f,
          20,
          {1, 1},
          20,
          1.6f,
          0.2f,
          0.4f,
          1.0f}},
        // Music from the gramophone: pastel notes drifting up.
        {"notes",
         {2.0f,
          true,
          {2.0f, 3.0f},
          {0.5f, 0.9f},
          {0.4f, 0.55f},
          {-15, 15},
          {-30, 30},
          Hex(0xFFB3C6),
          {Hex(0xFFB3C6), Hex(0xFFE38A), Hex(0xA8E6CF), Hex(0x9AD0F5)},
          0.0f,
          0.2f,
          0.3f,
          2.0f,
          {},
          ParticleShape::Cone,
          0.1f,
          30,
          {1, 1},
          30,
          1.1f,
          0.1f,
          0.35f,
          1.0f}},
    };
    for (auto& [n, look] : looks) {
        if (n == name) {
            return &look;
        }
    }
    return nullptr;
}

} // namespace

// The names given here are the keys scene files use, so renaming one breaks existing files. Each
// Field also registers a copy step for templates; the clock, the flags and the live particles are
// not listed, so these steps do not carry them over.
void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.Field("preset", &ParticleSystem::preset);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startRotation", &ParticleSystem::startRotation);
    t.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("palette", &ParticleSystem::palette);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("drag", &ParticleSystem::drag);
    t.Field("wobble", &ParticleSystem::wobble);
    t.Field("emissionRate", &ParticleSystem::emissionRate);
    t.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeBox", &ParticleSystem::shapeBox);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("worldSpace", &ParticleSystem::worldSpace);
    t.Field("worldUnits", &ParticleSystem::worldUnits);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("fadeIn", &ParticleSystem::fadeIn);
    t.Field("fadeOut", &ParticleSystem::fadeOut);
    t.Field("aspect", &ParticleSystem::aspect);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("SetEmissionEnabled", &ParticleSystem::SetEmissionEnabled);
}

// Looks the name up before writing anything, so an unknown name leaves the fields as they were.
// Object() is checked because the log line needs a path, and "?" stands in when there is no
// object.
bool ParticleSystem::ApplyPreset(const std::string& name) {
    const Look* l = FindLook(name);
    if (!l) {
        Log("Particle system " + (Object() ? Object()->Path() : std::string("?")) +
            ": no preset named \"" + name + "\"");
        return false;
    }
    duration = l->duration;
    loop = l->loop;
    startLifetime = l->lifetime;
    startSpeed = l->speed;
    startSize = l->size;
    startRotation = l->rotation;
    rotationSpeed = l->spin;
    startColor = l->color;
    palette = l->palette;
    gravity = l->gravity;
    drag = l->drag;
    wobble = l->wobble;
    emissionRate = l->rate;
    bursts = l->bursts;
    shape = l->shape;
    shapeRadius = l->radius;
    shapeAngle = l->angle;
    shapeBox = l->box;
    maxParticles = l->maxParticles;
    endSize = l->endSize;
    fadeIn = l->fadeIn;
    fadeOut = l->fadeOut;
    aspect = l->aspect;
    // The numbers in the table are world units, so this has to be switched on with them, or the
    // scale of the parent objects would resize the effect.
    worldUnits = true;
    return true;
}

void ParticleSystem::OnAttach() {
    // Runs before anything can start playing, so the first cycle already uses the preset. Values
    // the file gave for fields covered by the preset are overwritten.
    if (!preset.empty()) {
        ApplyPreset(preset);
        // Applied once: a copy of this emitter takes the values as they are then.
        preset.clear();
    }
    // Seeded by the object as well, so that copies of one template do not move in step.
    random_.Seed(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)) * 0x9E3779B97F4A7C15ull ^
                 Object()->Id());
    World().System<ParticleSystems>().Add(this);
    // Must be set before OnEnabledChanged, which ignores calls while unregistered. With wasActive_
    // false, an emitter that is already active counts as just switched on and can start playing.
    registered_ = true;
    wasActive_ = false;
    OnEnabledChanged();
}

// The flag keeps Remove paired with the Add in OnAttach, and makes OnEnabledChanged ignore later
// changes.
void ParticleSystem::OnDetach() {
    if (registered_) {
        World().System<ParticleSystems>().Remove(this);
        registered_ = false;
    }
}

// Acts only on a change of the combined active state, remembered in wasActive_, so repeated
// notifications neither restart nor clear a running effect.
void ParticleSystem::OnEnabledChanged() {
    if (!registered_) {
        return;
    }
    bool now = IsActiveAndEnabled();
    if (now == wasActive_) {
        return;
    }
    wasActive_ = now;
    if (now) {
        // Applies each time the emitter becomes active, not only the first time. When it is off,
        // the emitter waits for a call to Play.
        if (playOnAwake) {
            Play();
        }
    } else {
        // A hidden emitter starts afresh when it is shown again.
        Stop();
        // Stop leaves live particles alone, so they are removed separately; otherwise old ones
        // could show up when the emitter is enabled again.
        Clear();
    }
}

// A run that does not loop still counts as playing after its emission ends, until its last
// particle dies. Confetti emits for 2 seconds, but its burst at 0.3 can live 3.2 more, so Play may
// be ignored until about 3.5. After Stop, a new run can begin at once, beside the particles still
// alive.
void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    // Drops the fraction of a particle left from an earlier run, so each run starts its rate count
    // from zero.
    rateCarry_ = 0;
}

// Clears both flags at once, so IsPlaying is false immediately while IsAlive stays true until the
// last particle is gone.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

// Leaves the clock and the flags alone: an emitter that is emitting goes on with new particles.
void ParticleSystem::Clear() {
    particles_.clear();
}

// Only the output is switched off: Simulate keeps the cycle clock running, so bursts passed
// meanwhile are skipped, not delayed. The carried fraction is dropped so that it does not bring
// the first particle forward later.
void ParticleSystem::SetEmissionEnabled(bool enabled) {
    emissionEnabled = enabled;
    if (!enabled) {
        rateCarry_ = 0;
    }
}

// Ageing comes before emission, so that dead particles make room under maxParticles and new ones
// are first drawn where they were born. A dt of zero or less changes nothing.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) {
        return;
    }
    Age(dt);
    if (emitting_) {
        // Walk the frame through the cycles it covers, so that a long frame fires every burst it
        // crosses and a looping emitter starts each cycle's bursts again.
        float cycle = std::max(duration, kMinDuration);
        // The part of the frame not yet simulated. With a looping cycle of 1 second, the clock at
        // 0.9 and dt 0.3, the first pass covers 0.9 to 1.0 and the second 0 to 0.2.
        float left = dt;
        while (left > 0 && emitting_) {
            float from = time_;
            float to = std::min(cycle, from + left);
            // Adding a tiny remainder to a float clock can leave it unchanged; left would then
            // never shrink and the loop would not end.
            if (to <= from && time_ < cycle) {
                break; // what is left is below the clock's resolution
            }
            left -= to - from;
            if (emissionEnabled) {
                int count = 0;
                for (const ParticleBurst& b : bursts) {
                    // The interval includes its start but not its end, so a burst on the border of
                    // two steps fires in just one of them. One at time 0 fires as the cycle
                    // starts; one at or after the cycle's end does not fire.
                    if (b.time >= from && b.time < to) {
                        count += b.count;
                    }
                }
                // Carries fractions between steps, so low rates work at any frame rate: 6 per
                // second at 60 frames per second adds 0.1 a frame, or one particle about every
                // tenth frame. A negative rate counts as zero.
                rateCarry_ += std::max(emissionRate, 0.0f) * (to - from);
                int byRate = static_cast<int>(rateCarry_);
                rateCarry_ -= static_cast<float>(byRate);
                Emit(count + byRate);
            }
            time_ = to;
            // The step was cut at the cycle's end, so resetting to 0 loses no time: the rest is
            // still in left and goes to the next cycle.
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // Checked even when nothing is being emitted, because the last particle usually dies some time
    // after emission has ended.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

// Adds the time and removes expired particles in one pass, so the motion below handles only
// survivors, whose age is less than their lifetime.
void ParticleSystem::Age(float dt) {
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    // Held at zero so that strong drag in a long frame stops a particle instead of reversing it:
    // drag 1.2 with dt 1 would otherwise give -0.2.
    float damping = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        // Scaled like the start velocity, so the path keeps its shape under a scaled emitter. The
        // scale stays 1 for local simulation and for world units.
        p.velocity.y -= gravity * p.scale * dt;
        p.velocity = p.velocity * damping;
        p.position = p.position + p.velocity * dt;
        if (wobble != 0) {
            // Moves the position directly, so drag does not damp the sway. The cosine repeats
            // about every 1.26 seconds, and the random phase keeps particles from swaying
            // together.
            p.position.x += std::cos(p.phase + p.age * 5.0f) * wobble * p.scale * dt;
        }
        p.rotation += p.rotationSpeed * dt;
    }
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not queued. The cast keeps the subtraction signed:
    // if maxParticles was lowered below the number alive, the result is negative and the check
    // below returns.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) {
        return;
    }
    const Affine& m = Object()->WorldMatrix();
    // One factor for a matrix that may scale its axes differently: 2 by 8 gives the square root of
    // 16, which is 4. The absolute value covers mirrored objects, whose determinant is negative.
    float worldScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    float worldRotation = Object()->Rotation();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec2 dir;
        switch (shape) {
        case ParticleShape::Circle: {
            float a = random_.Range(0, 2 * kPi);
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the disc's area. A draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area; without the root they
            // would crowd the centre.
            p.position = dir * (shapeRadius * std::sqrt(random_.Value()));
            break;
        }
        case ParticleShape::Cone:
            p.position = {random_.Range(-shapeRadius, shapeRadius), 0};
            dir = Rotate({0, 1}, random_.Range(-shapeAngle, shapeAngle));
            break;
        case ParticleShape::Box:
            p.position = {random_.Range(-0.5f, 0.5f) * shapeBox.x,
                          random_.Range(-0.5f, 0.5f) * shapeBox.y};
            // The angle is to either side of up, so 180, as in the "drops" preset, allows every
            // direction.
            dir = Rotate({0, 1}, random_.Range(-shapeAngle, shapeAngle));
            break;
        }
        // These draws share one random stream, so adding, removing or reordering one changes all
        // later particles for a given seed.
        p.velocity = dir * Draw(random_, startSpeed);
        // Keeps the lifetime above zero, since AppendDrawItems divides by it.
        p.lifetime = std::max(Draw(random_, startLifetime), 1e-3f);
        p.size = Draw(random_, startSize);
        p.rotation = Draw(random_, startRotation);
        p.rotationSpeed = Draw(random_, rotationSpeed);
        p.phase = random_.Range(0, 2 * kPi);
        p.color =
            palette.empty()
                ? startColor
                : palette[static_cast<size_t>(random_.Index(static_cast<int>(palette.size())))];
        // Either world branch fixes the particle in the world at birth, so it stays behind when
        // the emitter moves. With worldSpace off, neither runs: the values stay local and
        // AppendDrawItems applies the emitter's current transform.
        if (worldSpace && worldUnits) {
            // Sizes, speeds and the shape are world units: only the emitter's place and turn
            // count, not the scale of what it sits under (the canvas shrinks UI units 108-fold).
            p.position = m.Apply(Vec3{0, 0, 0}).XY() + Rotate(p.position, worldRotation);
            p.velocity = Rotate(p.velocity, worldRotation);
            p.rotation += worldRotation;
        } else if (worldSpace) {
            p.position = m.Apply(Vec3(p.position)).XY();
            p.velocity = m.ApplyVector(p.velocity);
            // Size, gravity and wobble are plain numbers that the matrix has not touched, so they
            // take the scale from here later.
            p.scale = worldScale;
            p.rotation += worldRotation;
        }
        particles_.push_back(p);
    }
    // Uses the capped count, so particles refused for lack of room are not included.
    emitted_ += static_cast<uint64_t>(count);
}

void ParticleSystem::AppendDrawItems(DrawList& list, const DrawContext& ctx) const {
    if (!IsActiveAndEnabled() || particles_.empty()) {
        return;
    }
    Affine local = Object()->WorldMatrix();
    // Leaves out the object's scale, as Emit does for world units, and matters only for local
    // simulation, where this transform is used.
    if (worldUnits) {
        local = Affine::From(Object()->Position(), Object()->Rotation(), {1, 1, 1});
    }
    Affine toScreen = worldSpace ? ctx.worldToScreen : ctx.worldToScreen * local;
    float heightFactor = aspect;
    // A sprite's own proportions replace aspect: one 50 wide and 100 tall gives a factor of 2. The
    // width check avoids dividing by zero.
    if (sprite && sprite->size.x > 0) {
        heightFactor = sprite->size.y / sprite->size.x;
    }
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float alpha = 1;
        if (fadeIn > 0 && t < fadeIn) {
            alpha = t / fadeIn;
        }
        // Where the two fades overlap, the lower alpha wins. With fadeOut 0.3, a particle at 0.85
        // of its life has 0.15 / 0.3, or half its alpha. A fade of 0 is skipped, which also avoids
        // dividing by it.
        if (fadeOut > 0 && t > 1 - fadeOut) {
            alpha = std::min(alpha, (1 - t) / fadeOut);
        }
        // Width runs evenly from the start size to endSize times it: with endSize 1.2, a particle
        // halfway through its life is 1.1 times as wide.
        float w = p.size * p.scale * Lerp(1.0f, endSize, t);
        float h = w * heightFactor;
        // Corners are offsets from the centre, so the quad spins about its middle.
        const Vec2 offsets[4] = {
            {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
        DrawItem& d = list.Add();
        d.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::SolidRect;
        d.sprite = sprite;
        for (int k = 0; k < 4; ++k) {
            d.corners[k] = toScreen.Apply(Vec3(p.position + Rotate(offsets[k], p.rotation))).XY();
        }
        d.color = p.color;
        // The particle's own alpha, its fade and the inherited alpha multiply: 0.7 at half fade
        // under a full context gives 0.35.
        d.color.a *= alpha * ctx.alpha;
        d.clipped = ctx.clipped;
        d.clip = ctx.clip;
        d.source = this;
    }
}

// A single number sets both ends, making the value constant. The types are tested before get,
// which throws on a wrong one, and a refused value leaves out unchanged.
bool FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, FieldContext&,
                                  std::string& err) {
    if (j.is_number()) {
        out.min = out.max = j.get<float>();
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out.min = j[0].get<float>();
        out.max = j[1].get<float>();
        return true;
    }
    err = "expected a number or [min, max]";
    return false;
}

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, FieldContext&,
                                     std::string& err) {
    // The count must be written as an integer: 30.0 is refused, while the time may be any number.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number_integer()) {
        out.time = j[0].get<float>();
        out.count = j[1].get<int>();
        return true;
    }
    // Each contains test must come before the lookup, because indexing a const JSON object with a
    // missing key is undefined behaviour.
    if (j.is_object() && j.contains("time") && j["time"].is_number() && j.contains("count") &&
        j["count"].is_number_integer()) {
        out.time = j["time"].get<float>();
        out.count = j["count"].get<int>();
        return true;
    }
    err = "expected {\"time\": seconds, \"count\": n} or [seconds, n]";
    return false;
}

bool FieldCodec<ParticleShape>::Read(const nlohmann::json& j, ParticleShape& out, FieldContext&,
                                     std::string& err) {
    if (j.is_string()) {
        // The string check above is needed, as get_ref throws for another type. Names must match
        // exactly, and an unknown one falls through to the same error as a value that is no
        // string.
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "circle") {
            out = ParticleShape::Circle;
            return true;
        }
        if (s == "cone") {
            out = ParticleShape::Cone;
            return true;
        }
        if (s == "box") {
            out = ParticleShape::Box;
            return true;
        }
    }
    err = "expected \"circle\", \"cone\" or \"box\"";
    return false;
}

} // namespace engine
