#pragma once

// The scene graph as the game sees it: scene objects, behaviours, timed sequences, calls by
// name, scenes, time, random numbers and the log. Game code includes game/platform headers
// only; the names here are the runtime's own, brought into the game's namespace.

#include "engine/core/Arg.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NewRun.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace game {

using engine::Arg;
using engine::Behaviour;
using engine::Color;
using engine::Component;
using engine::Distance2D;
using engine::EndOfFrame;
using engine::FindComponent;
using engine::FindComponents;
using engine::Lerp;
using engine::Log;
using engine::NextFixedStep;
using engine::NextFrame;
using engine::Random;
using engine::RandomStream;
using engine::Receiver;
using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using engine::Seconds;
using engine::Sequence;
using engine::TypeInfo;
using engine::Vec2;
using engine::Vec3;

} // namespace game
