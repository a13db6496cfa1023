#include "engine/particles/ParticleSystems.h"

#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleSystems::OnAnimationStage(float dt) {
    // Emitters do not add or remove emitters, so the list is stable while it is walked.
    for (ParticleSystem* p : systems_) {
        if (p->IsActiveAndEnabled()) {
            p->Simulate(dt);
        }
    }
}

void ParticleSystems::Remove(ParticleSystem* p) {
    auto it = std::find(systems_.begin(), systems_.end(), p);
    if (it != systems_.end()) {
        systems_.erase(it);
    }
}

} // namespace engine
