#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <variant>

namespace engine {

class SceneObject;

// The one optional argument of a call by name: a message, a delayed call, an animation event
// or a button binding.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

int ArgAsInt(const Arg& a);
// Reads a decimal int the way std::stoi does (leading spaces, a sign, digits, anything after
// ignored) without exceptions; false when there is no number or it does not fit.
bool ParseInt(const std::string& text, int& out);
float ArgAsFloat(const Arg& a);
bool ArgAsBool(const Arg& a);
std::string ArgAsString(const Arg& a);
SceneObject* ArgAsObject(const Arg& a);

} // namespace engine
