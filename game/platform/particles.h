#pragma once

// Particle emitters as the game sees them: play, stop (live particles finish), clear, and the
// emission switch that the minigames turn on and off.

#include "engine/particles/ParticleSystem.h"

namespace game {

using engine::ParticleSystem;

} // namespace game
