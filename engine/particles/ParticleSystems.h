#pragma once

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class ParticleSystem;

// Runs every particle emitter of the world once a frame, in the animation stage, with the
// frame's scaled time (a paused game freezes its particles).
class ParticleSystems : public RuntimeSystem {
public:
    explicit ParticleSystems(Runtime&) {}
    void OnAnimationStage(float dt) override;

    void Add(ParticleSystem* p) { systems_.push_back(p); }
    void Remove(ParticleSystem* p);
    size_t Count() const { return systems_.size(); }

private:
    std::vector<ParticleSystem*> systems_;
};

} // namespace engine
