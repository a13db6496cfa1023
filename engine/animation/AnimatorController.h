#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Assets.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A state machine of clips driven by parameters. Loaded from
// animations/<name>.controller.json:
//   {"parameters": [{"name": "bClose", "type": "bool", "default": false},
//                   {"name": "tOpen", "type": "trigger"}],
//    "defaultState": "DefaultClosed",
//    "states": [{"name": "Hide", "clip": "transition/Hide", "speed": 1, "loop": false,
//                "speedParameter": "hideSpeed"}],
//    "transitions": [{"from": "Any State", "to": "Hide",
//                     "conditions": [{"parameter": "bClose", "mode": "true"}],
//                     "hasExitTime": false, "exitTime": 1, "duration": 0.1, "offset": 0,
//                     "canTransitionToSelf": false}]}
// A state's "clip" is a clip asset name or a clip object written in place. Condition modes:
// bool "true"/"false"; int "equals"/"notEquals"/"greater"/"less" (with "threshold"); float
// "greater"/"less"; a trigger needs no mode ("set"). "duration" is in seconds, "exitTime" and
// "offset" are fractions of the state's length.
class AnimatorController {
public:
    static constexpr const char* kAssetFolder = "animations";
    static constexpr const char* kAssetExtension = ".controller.json";
    static constexpr const char* kAnyState = "Any State";

    enum class ParameterType { Bool, Int, Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0;
    };
    enum class ConditionMode { True, False, Equals, NotEquals, Greater, Less };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::True;
        float threshold = 0;
    };
    struct State {
        std::string name;
        AnimationClipPtr clip; // may be empty: the state holds still for a second
        float speed = 1;
        bool loop = false; // the clip's own flag unless the state overrides it
        int speedParameter = -1;
        // Seconds of one pass; never zero, so normalised time is always defined.
        float Length() const;
    };
    struct Transition {
        int from = -1; // -1: from any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        float offset = 0;
        bool canTransitionToSelf = false;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions; // in file order: any-state ones are tried first
    int defaultState = -1;

    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;
    // Transition indices to try from a state: any-state ones, then the state's own, each in file
    // order.
    const std::vector<int>& TransitionsFrom(int state) const { return from_[state]; }

    static std::shared_ptr<AnimatorController>
    FromJson(const nlohmann::json& j, const std::string& name, std::string& error);
    static std::shared_ptr<AnimatorController>
    FromString(const std::string& text, const std::string& name, std::string& error);
    static std::shared_ptr<AnimatorController>
    LoadAsset(const std::filesystem::path& file, const std::string& name, std::string& error);

private:
    std::vector<std::vector<int>> from_;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
