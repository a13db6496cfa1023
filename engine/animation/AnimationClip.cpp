/*
 * Turns clip JSON into an AnimationClip, or gives null and an error text. FromJson does the work:
 * it reads curves key by key through ReadKey and event arguments through ReadArg, keeps track of
 * the latest time seen, and settles the length last so that event times can be checked against it.
 * Keys and events are sorted on the way, since sampling and firing rely on time order. A failed
 * step drops the half-built clip. FromString and LoadAsset hand their input to the shared JSON
 * asset helpers.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/JsonAsset.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Only the object's own "active" counts; a component property of the same name may still be
// interpolated. On and off have nothing in between, so such keys hold.
bool IsConstantProperty(const std::string& component, const std::string& property) {
    return component.empty() && property == "active";
}

// Checks one key's shape and appends it to the curve. A failure may leave the curve's flag
// changed, so the caller has to drop the curve, as FromJson does.
bool ReadKey(const nlohmann::json& k, AnimationCurve& curve, bool constantProperty,
             std::string& error) {
    if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number()) {
        error = "a key is [time, value] or [time, value, \"linear\" | \"constant\"]";
        return false;
    }
    AnimationCurve::Key key;
    key.time = k[0].get<float>();
    const nlohmann::json& v = k[1];
    if (v.is_string()) {
        std::string sprite = v.get<std::string>();
        // rfind with position 0 tests only the start of the name. The prefix is 8 characters long,
        // so "sprites/baby/Head1" is looked up as "baby/Head1".
        if (sprite.rfind("sprites/", 0) == 0) {
            sprite = sprite.substr(8);
        }
        std::string err;
        key.sprite = AssetCache::Get<Sprite>(sprite, err);
        if (!key.sprite) {
            error = "sprite \"" + sprite + "\": " + err;
            return false;
        }
        key.constant = true;
        curve.holdsSprites = true;
    } else if (v.is_boolean()) {
        // Booleans share the float track: true is 1 and false is 0, and Animator::Write reads 0.5
        // and above as active.
        key.value = v.get<bool>() ? 1.0f : 0.0f;
    } else if (v.is_number()) {
        key.value = v.get<float>();
    } else {
        error = "a key's value is a number, true/false or a sprite name";
        return false;
    }
    if (k.size() == 3) {
        if (!k[2].is_string() || (k[2] != "linear" && k[2] != "constant")) {
            error = "a key's interpolation is \"linear\" or \"constant\"";
            return false;
        }
        // This can only add the hold, so "linear" on a sprite key has no effect.
        key.constant = key.constant || k[2] == "constant";
    }
    key.constant = key.constant || constantProperty;
    if (!curve.keys.empty() && curve.holdsSprites != (key.sprite != nullptr)) {
        error = "a curve holds either numbers or sprites, not both";
        return false;
    }
    curve.keys.push_back(std::move(key));
    return true;
}

// Integers are asked for before numbers in general, because is_number is true for them too; in the
// other order an "arg" of 2 would arrive as a float.
bool ReadArg(const nlohmann::json& a, Arg& out, std::string& error) {
    if (a.is_null()) {
        out = {};
    } else if (a.is_number_integer()) {
        out = a.get<int>();
    } else if (a.is_number()) {
        out = a.get<float>();
    } else if (a.is_string()) {
        out = a.get<std::string>();
    } else if (a.is_boolean()) {
        out = a.get<bool>();
    } else {
        error = "an event's \"arg\" is a number or a string";
        return false;
    }
    return true;
}

// A value of another type counts as missing, so a numeric "path" falls back to "" and means the
// object itself.
std::string StringOr(const nlohmann::json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace

std::shared_ptr<AnimationClip>
AnimationClip::FromJson(const nlohmann::json& j, const std::string& name, std::string& error) {
    // Sets the message and returns nullptr, so a check can fail in one statement. An empty place
    // is left out of the text.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "clip \"" + name + "\"" + (where.empty() ? "" : ", " + where) + ": " + what;
        return nullptr;
    };
    if (!j.is_object()) {
        return fail("", "expected an object");
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // Starts at 0, so negative times can't make the derived length negative, and a clip without
    // keys or events gets length 0.
    float lastTime = 0;
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            return fail("", "\"loop\" is true or false");
        }
        clip->loop = it->get<bool>();
    }
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) {
            return fail("", "\"curves\" is a list");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& c = (*it)[i];
            std::string where = "curve " + std::to_string(i);
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                return fail(where, "a curve needs a \"property\"");
            }
            Curve curve;
            curve.path = StringOr(c, "path", "");
            curve.component = StringOr(c, "component", "");
            curve.property = c["property"].get<std::string>();
            where += " (" + (curve.path.empty() ? std::string(".") : curve.path) + " " +
                     (curve.component.empty() ? "" : curve.component + ".") + curve.property + ")";
            auto keys = c.find("keys");
            if (keys == c.end() || !keys->is_array() || keys->empty()) {
                return fail(where, "a curve needs at least one key");
            }
            bool constant = IsConstantProperty(curve.component, curve.property);
            for (const auto& k : *keys) {
                std::string err;
                if (!ReadKey(k, curve.curve, constant, err)) {
                    return fail(where, err);
                }
            }
            // Must come before EndTime, which takes the last key in the list for the latest one.
            curve.curve.Sort();
            lastTime = std::max(lastTime, curve.curve.EndTime());
            clip->curves.push_back(std::move(curve));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) {
            return fail("", "\"events\" is a list");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& e = (*it)[i];
            std::string where = "event " + std::to_string(i);
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
                !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty()) {
                return fail(where, "an event needs a \"time\" and a \"function\"");
            }
            Event ev;
            ev.time = e["time"].get<float>();
            ev.function = e["function"].get<std::string>();
            if (auto a = e.find("arg"); a != e.end()) {
                std::string err;
                if (!ReadArg(*a, ev.arg, err)) {
                    return fail(where, err);
                }
            }
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Stable, so events at the same time fire in the order they have in the JSON.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) {
            return fail("", "\"length\" is a number of seconds, not negative");
        }
        clip->length = it->get<float>();
    } else {
        clip->length = lastTime;
    }
    // Runs after the length is settled, whether given or derived. The small tolerance absorbs
    // float rounding: with length 1, an event at 1.00005 passes and one at 1.001 fails.
    for (const auto& ev : clip->events) {
        if (ev.time < 0 || ev.time > clip->length + 1e-4f) {
            return fail("event \"" + ev.function + "\"", "its time is outside the clip");
        }
    }
    return clip;
}

std::shared_ptr<AnimationClip>
AnimationClip::FromString(const std::string& text, const std::string& name, std::string& error) {
    return ParseJsonAsset<AnimationClip>(text, "clip", name, error);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::filesystem::path& file,
                                                        const std::string& name,
                                                        std::string& error) {
    return LoadJsonAsset<AnimationClip>(file, name, error);
}

} // namespace engine
