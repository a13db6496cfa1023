/*
 * Turns controller JSON into a state machine the animator can run by index, refusing input whose
 * references or values do not fit. FromJson reads parameters, then states, then the default state,
 * then transitions, because each section looks up names stored by an earlier one and keeps them as
 * indices. The small readers above it share one convention: false plus a message on bad input,
 * with absent numbers and flags leaving the caller's default. The first failure ends the load with
 * a null result. A check registered at program start also loads the controller and clip files in
 * the asset folder and collects their errors.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/assets/JsonAsset.h"
#include "engine/assets/SceneLoader.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// The match is exact and case-sensitive; for an unknown word, out keeps its old value and the
// caller writes the message.
bool ReadType(const std::string& s, Type& out) {
    if (s == "bool") {
        out = Type::Bool;
    } else if (s == "int") {
        out = Type::Int;
    } else if (s == "float") {
        out = Type::Float;
    } else if (s == "trigger") {
        out = Type::Trigger;
    } else {
        return false;
    }
    return true;
}

// Which modes fit which parameter type; the error says what would.
bool ReadMode(const nlohmann::json& c, Type type, Mode& out, std::string& error) {
    // A missing or non-string mode becomes an empty string, which only a trigger accepts; the
    // other types then fail with their list of modes.
    std::string mode =
        c.contains("mode") && c["mode"].is_string() ? c["mode"].get<std::string>() : std::string();
    switch (type) {
    case Type::Trigger:
        if (mode.empty() || mode == "set" || mode == "true") {
            // All accepted spellings for a trigger are stored as True, the same mode a bool
            // condition uses.
            out = Mode::True;
            return true;
        }
        error = "a trigger condition takes no mode (or \"set\")";
        return false;
    case Type::Bool:
        if (mode == "true" || mode == "false") {
            out = mode == "true" ? Mode::True : Mode::False;
            return true;
        }
        error = "a bool condition's mode is \"true\" or \"false\"";
        return false;
    case Type::Int:
        if (mode == "equals" || mode == "notEquals" || mode == "greater" || mode == "less") {
            out = mode == "equals"      ? Mode::Equals
                  : mode == "notEquals" ? Mode::NotEquals
                  : mode == "greater"   ? Mode::Greater
                                        : Mode::Less;
            return true;
        }
        error = "an int condition's mode is \"equals\", \"notEquals\", \"greater\" or \"less\"";
        return false;
    case Type::Float:
        if (mode == "greater" || mode == "less") {
            out = mode == "greater" ? Mode::Greater : Mode::Less;
            return true;
        }
        error = "a float condition's mode is \"greater\" or \"less\"";
        return false;
    }
    return false;
}

// An absent key is a success that leaves out untouched, so whatever the caller put there
// beforehand is the default. A key that is present with null is an error, not a default. Whole
// numbers are accepted and converted to float.
bool Number(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        return true;
    }
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" is a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

// Same contract as Number: absent keeps the caller's value, and only a real JSON boolean passes,
// so 0 or 1 is refused.
bool Flag(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) {
        return true;
    }
    if (!it->is_boolean()) {
        error = std::string("\"") + key + "\" is true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// The asset check: every controller and clip file below animations/ loads, whether or not a
// scene names it yet.
void CheckAnimationFiles(std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const fs::path dir = AssetRoot() / AnimatorController::kAssetFolder;
    std::error_code ec;
    // A project without the folder has nothing to check, which is no error.
    if (!fs::is_directory(dir, ec)) {
        return;
    }
    // The error_code overloads keep a failed directory step from throwing; the walk just ends at
    // the first such failure.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) {
            continue;
        }
        // Asset names are relative to the folder and use forward slashes on every platform,
        // whatever separator the file system has.
        std::string rel = fs::relative(it->path(), dir).generic_string();
        auto strip = [&](const std::string& ext) {
            // Gives the asset name when rel ends in ext, otherwise an empty string:
            // "transition/Hide.controller.json" becomes "transition/Hide". The size must be
            // strictly greater, so a file named only by the extension counts as no match.
            bool match = rel.size() > ext.size() &&
                         rel.compare(rel.size() - ext.size(), ext.size(), ext) == 0;
            return match ? rel.substr(0, rel.size() - ext.size()) : std::string();
        };
        std::string err;
        if (std::string name = strip(AnimatorController::kAssetExtension); !name.empty()) {
            if (!AssetCache::Get<AnimatorController>(name, err)) {
                // One bad file does not stop the walk, so a single run reports them all.
                errors.push_back(err);
            }
        } else if (std::string clip = strip(AnimationClip::kAssetExtension); !clip.empty()) {
            if (!AssetCache::Get<AnimationClip>(clip, err)) {
                errors.push_back(err);
            }
        }
    }
}

// The initialiser exists for its side effect: it runs during static initialisation and registers
// the check with no explicit call. Globals of other source files may not be constructed yet at
// that point.
const bool kAnimationCheckAdded = [] {
    SceneLoader::AddAssetCheck(CheckAnimationFiles);
    return true;
}();

} // namespace

// Playback speed is not applied here. A clip of 0.5 s gives 0.5, one of 0.01 s gives about 0.0167,
// and a state without a clip gives 1.
float AnimatorController::State::Length() const {
    if (!clip) {
        return 1.0f;
    }
    // A zero-length clip lasts one frame at 60 fps, so that it still ends and loops.
    return clip->length > 1.0f / 60.0f ? clip->length : 1.0f / 60.0f;
}

// Returns -1 when nothing matches. Transition::from also uses -1, for any state, so a caller
// storing the result there must tell the two apart itself.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns null with error set on failure, and the half-built controller is dropped. Indices handed
// out while loading stay right because the lists are only appended to.
std::shared_ptr<AnimatorController>
AnimatorController::FromJson(const nlohmann::json& j, const std::string& name, std::string& error) {
    // Builds messages such as: controller "Door", state "Hide": the name is taken. Its nullptr
    // converts to the empty shared_ptr that FromJson returns.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "controller \"" + name + "\"" + (where.empty() ? "" : ", " + where) + ": " + what;
        return nullptr;
    };
    if (!j.is_object()) {
        return fail("", "expected an object");
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    std::string err;

    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_array()) {
            return fail("", "\"parameters\" is a list");
        }
        for (const auto& p : *it) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                return fail("parameters", "each parameter needs a \"name\"");
            }
            Parameter param;
            param.name = p["name"].get<std::string>();
            std::string where = "parameter \"" + param.name + "\"";
            // The new parameter is not in the list yet, so a hit can only be an earlier one of the
            // same name.
            if (c->FindParameter(param.name) >= 0) {
                return fail(where, "named twice");
            }
            if (!p.contains("type") || !p["type"].is_string() ||
                !ReadType(p["type"].get<std::string>(), param.type)) {
                return fail(where, "\"type\" is \"bool\", \"int\", \"float\" or \"trigger\"");
            }
            if (auto d = p.find("default"); d != p.end()) {
                // A float takes any number, an int only a JSON integer (1.0 is refused), and both
                // bool and trigger take a boolean.
                bool ok = param.type == Type::Float ? d->is_number()
                          : param.type == Type::Int ? d->is_number_integer()
                                                    : d->is_boolean();
                if (!ok) {
                    return fail(where, "\"default\" does not fit the type");
                }
                if (param.type == Type::Float) {
                    param.defaultFloat = d->get<float>();
                } else if (param.type == Type::Int) {
                    param.defaultInt = d->get<int>();
                } else {
                    param.defaultBool = d->get<bool>();
                }
            }
            c->parameters.push_back(std::move(param));
        }
    }

    auto states = j.find("states");
    if (states == j.end() || !states->is_array() || states->empty()) {
        return fail("", "\"states\" is a list of at least one state");
    }
    for (const auto& s : *states) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            return fail("states", "each state needs a \"name\"");
        }
        State state;
        state.name = s["name"].get<std::string>();
        std::string where = "state \"" + state.name + "\"";
        // The any-state name is reserved: a transition's "from" could not tell a real state of
        // that name from the wildcard.
        if (state.name == kAnyState || c->FindState(state.name) >= 0) {
            return fail(where, "the name is taken");
        }
        if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
            if (clip->is_string()) {
                // A string goes through the asset cache, while an object is parsed in place under
                // a name such as "Door/Hide". A null "clip" is treated like an absent one.
                state.clip = AssetCache::Get<AnimationClip>(clip->get<std::string>(), err);
            } else if (clip->is_object()) {
                state.clip = AnimationClip::FromJson(*clip, name + "/" + state.name, err);
            } else {
                err = "\"clip\" is a clip name or a clip object";
            }
            if (!state.clip) {
                return fail(where, err);
            }
            // Must come before the Flag call below: Flag leaves the value alone when "loop" is
            // absent, and that is how the clip's own setting survives.
            state.loop = state.clip->loop;
        }
        if (!Number(s, "speed", state.speed, err) || !Flag(s, "loop", state.loop, err)) {
            return fail(where, err);
        }
        if (auto sp = s.find("speedParameter"); sp != s.end() && !sp->is_null()) {
            state.speedParameter = sp->is_string() ? c->FindParameter(sp->get<std::string>()) : -1;
            // The index test comes first because -1, for an unknown name or a non-string, must not
            // reach the parameter list.
            if (state.speedParameter < 0 ||
                c->parameters[state.speedParameter].type != Type::Float) {
                return fail(where, "\"speedParameter\" names no float parameter");
            }
        }
        c->states.push_back(std::move(state));
    }

    if (auto d = j.find("defaultState"); d != j.end()) {
        // A present key must name a state, so null fails here too; only an absent key falls back
        // to the first state.
        c->defaultState = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
        if (c->defaultState < 0) {
            return fail("", "\"defaultState\" names no state");
        }
    } else {
        c->defaultState = 0;
    }

    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array()) {
            return fail("", "\"transitions\" is a list");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& t = (*it)[i];
            std::string where = "transition " + std::to_string(i);
            if (!t.is_object() || !t.contains("from") || !t["from"].is_string() ||
                !t.contains("to") || !t["to"].is_string()) {
                return fail(where, "a transition needs \"from\" and \"to\"");
            }
            Transition tr;
            std::string from = t["from"].get<std::string>();
            std::string to = t["to"].get<std::string>();
            where += " (" + from + " -> " + to + ")";
            // Both the wildcard and an unknown name yield -1, hence the extra name test below.
            // "Any State" as a target always fails, since no state can bear that name.
            tr.from = from == kAnyState ? -1 : c->FindState(from);
            tr.to = c->FindState(to);
            if ((from != kAnyState && tr.from < 0) || tr.to < 0) {
                return fail(where, "names a state the controller does not have");
            }
            // Absent keys keep the defaults from Transition, and evaluation stops at the first bad
            // one, so err describes that one.
            if (!Flag(t, "hasExitTime", tr.hasExitTime, err) ||
                !Number(t, "exitTime", tr.exitTime, err) ||
                !Number(t, "duration", tr.duration, err) || !Number(t, "offset", tr.offset, err) ||
                !Flag(t, "canTransitionToSelf", tr.canTransitionToSelf, err)) {
                return fail(where, err);
            }
            if (tr.duration < 0 || tr.exitTime < 0) {
                return fail(where, "\"duration\" and \"exitTime\" are not negative");
            }
            if (auto conds = t.find("conditions"); conds != t.end()) {
                if (!conds->is_array()) {
                    return fail(where, "\"conditions\" is a list");
                }
                for (const auto& cj : *conds) {
                    if (!cj.is_object() || !cj.contains("parameter") ||
                        !cj["parameter"].is_string()) {
                        return fail(where, "a condition needs a \"parameter\"");
                    }
                    Condition cond;
                    std::string pname = cj["parameter"].get<std::string>();
                    cond.parameter = c->FindParameter(pname);
                    if (cond.parameter < 0) {
                        return fail(where, "no parameter \"" + pname + "\"");
                    }
                    // The parameter has to be resolved first, as its type decides which modes are
                    // legal. A "threshold" is read for every type and stays 0 when absent.
                    if (!ReadMode(cj, c->parameters[cond.parameter].type, cond.mode, err) ||
                        !Number(cj, "threshold", cond.threshold, err)) {
                        return fail(where + ", condition on \"" + pname + "\"", err);
                    }
                    tr.conditions.push_back(cond);
                }
            }
            // With neither, the transition would have nothing to wait for. An exit time alone is
            // enough, so the condition list may be empty.
            if (!tr.hasExitTime && tr.conditions.empty()) {
                return fail(where, "needs conditions or an exit time");
            }
            c->transitions.push_back(std::move(tr));
        }
    }

    // Precomputes the order TransitionsFrom hands out: pass 0 collects any-state transitions, pass
    // 1 the state's own. With 0: Hide -> Show, 1: Any State -> Hide, 2: Hide -> Idle, the list for
    // Hide is 1, 0, 2. It is built only here, so changing states or transitions afterwards would
    // leave it stale.
    c->from_.resize(c->states.size());
    for (size_t s = 0; s < c->states.size(); ++s) {
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < c->transitions.size(); ++i) {
                const Transition& tr = c->transitions[i];
                if (pass == 0 ? tr.from < 0 : tr.from == static_cast<int>(s)) {
                    c->from_[s].push_back(static_cast<int>(i));
                }
            }
        }
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromString(const std::string& text,
                                                                   const std::string& name,
                                                                   std::string& error) {
    return ParseJsonAsset<AnimatorController>(text, "controller", name, error);
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::filesystem::path& file,
                                                                  const std::string& name,
                                                                  std::string& error) {
    return LoadJsonAsset<AnimatorController>(file, name, error);
}

} // namespace engine
