#pragma once

// Registering component classes under their names for scene files.

#include "engine/core/TypeInfo.h"
#include "engine/types/RegisterEngineTypes.h"

namespace game {

using engine::RegisterEngineTypes;
using engine::RegisterType;

} // namespace game
