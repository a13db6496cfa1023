#pragma once

// Adverts as the game sees them: a banner at the top of the screen and interstitials with a
// closed callback, through the process-wide service. Tests read what was asked of the
// recorder.

#include "engine/core/Adverts.h"
#include "engine/core/RecordingAdverts.h"

namespace game {

using engine::Adverts;
using engine::RecordingAdverts;

} // namespace game
