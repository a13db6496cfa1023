#pragma once

// Sound as the game sees it: sound sources on scene objects and their clips. The mixer and the
// audio device stay behind the runtime.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlay.h"
#include "engine/audio/SoundSource.h"

namespace game {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSystem;
using engine::SoundPlay;
using engine::SoundSource;

} // namespace game
