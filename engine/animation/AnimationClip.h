#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Assets.h"
#include "engine/core/Arg.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Keyframed properties of an object and its children, and events that call a method by name at
// given times. Loaded from animations/<name>.clip.json:
//   {"length": 1.0, "loop": true,
//    "curves": [{"path": "Head/Mouth", "component": "Image", "property": "color.a",
//                "keys": [[0, 1], [0.5, 0, "constant"], [1, 1]]}],
//    "events": [{"time": 0.5, "function": "AnimSmackEnd", "arg": 2}]}
// "path" is below the animator's object ("" is the object itself); "component" is "" for the
// object's own properties (localPosition.x/y/z, localScale.x/y/z, localRotation.z in degrees,
// active) or a component type name whose AnimatedPropertyId knows the property. Sprite keys name
// a sprite ("baby/Head1", a leading "sprites/" is allowed) and always hold until the next key.
struct AnimationClip {
    static constexpr const char* kAssetFolder = "animations";
    static constexpr const char* kAssetExtension = ".clip.json";

    struct Curve {
        std::string path;
        std::string component;
        std::string property;
        AnimationCurve curve;
    };
    struct Event {
        float time = 0;
        std::string function;
        Arg arg;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events; // in time order

    // A missing "length" is the time of the last key or event. Errors name the clip and the place.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& name,
                                                   std::string& error);
    static std::shared_ptr<AnimationClip> FromString(const std::string& text,
                                                     const std::string& name, std::string& error);
    static std::shared_ptr<AnimationClip> LoadAsset(const std::filesystem::path& file,
                                                    const std::string& name, std::string& error);
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
