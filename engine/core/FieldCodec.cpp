/*
 * Turns JSON values into typed fields, reporting a mismatch as a message in err and a failure
 * result. The detail readers test the JSON kind before calling get, which throws on a wrong type.
 * The codecs build on them: vectors and colours go through ReadFloats, object references through
 * ResolveObject, which looks up a path in the FieldContext. Remapping is separate: it swaps a
 * reference already read for its counterpart.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace engine {

namespace detail {

bool ReadValue(const nlohmann::json& j, bool& out, std::string& err) {
    if (!j.is_boolean()) {
        err = "expected true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& j, long long& out, std::string& err) {
    // A number written with a fraction is refused even when whole: 3 passes, 3.0 does not.
    if (!j.is_number_integer()) {
        err = "expected an integer";
        return false;
    }
    out = j.get<long long>();
    return true;
}

bool ReadValue(const nlohmann::json& j, float& out, std::string& err) {
    // Integers are accepted here too, so 5 reads as 5.0.
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    out = j.get<float>();
    return true;
}

bool ReadValue(const nlohmann::json& j, double& out, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    out = j.get<double>();
    return true;
}

bool ReadValue(const nlohmann::json& j, std::string& out, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

long long ListSize(const nlohmann::json& j, std::string& err) {
    if (!j.is_array()) {
        err = "expected a list";
        // Negative, because 0 is the valid size of an empty list.
        return -1;
    }
    return static_cast<long long>(j.size());
}

const nlohmann::json& ListItem(const nlohmann::json& j, size_t i) {
    return j[i];
}

bool ReadOptionalName(const nlohmann::json& j, std::string& out, bool& none, const char* what,
                      std::string& err) {
    // Null counts as success: none becomes true and out keeps its earlier value, so callers have
    // to look at none first.
    none = j.is_null();
    if (none) {
        return true;
    }
    if (!j.is_string()) {
        err = std::string("expected ") + what + " (string)";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

SceneObject* ResolveObject(const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    if (!j.is_string()) {
        err = "expected a path (string)";
        return nullptr;
    }
    SceneObject* o = ctx.Resolve(j.get<std::string>());
    if (!o) {
        err = "no object at \"" + j.get<std::string>() + "\"";
    }
    return o;
}

bool ResolveComponent(const nlohmann::json& j, FieldContext& ctx, bool (*matches)(Component*),
                      Component*& out, std::string& err) {
    // Cleared before anything else, so a JSON null yields a null component and a failed lookup
    // leaves no old pointer behind.
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    SceneObject* o = ResolveObject(j, ctx, err);
    if (!o) {
        return false;
    }
    // With several matching components on the object, the first in its list wins.
    for (auto& c : o->Components()) {
        if (matches(c.get())) {
            out = c.get();
            return true;
        }
    }
    err = "the object at \"" + j.get<std::string>() + "\" has no component of that kind";
    return false;
}

SceneObject* RemapObject(const Remapper& r, SceneObject* o) {
    // Without a mapping function the answer is null, which Remap takes as "no counterpart".
    return r.object ? r.object(o) : nullptr;
}

Component* RemapComponent(const Remapper& r, Component* c) {
    return r.component ? r.component(c) : nullptr;
}

bool ReadFloats(const nlohmann::json& j, float* out, int n, std::string& err) {
    // The length must match exactly; a longer list is not cut short.
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            err = "expected a list of " + std::to_string(n) + " numbers";
            return false;
        }
        // Entries are stored as they are checked, so after a failure out may be partly
        // overwritten: [1, "x", 3] leaves 1 in the first place.
        out[i] = j[i].get<float>();
    }
    return true;
}

} // namespace detail

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, FieldContext&, std::string& err) {
    // Two numbers are enough for a flat position: [3, 4] becomes (3, 4, 0). Writing through &out.x
    // relies on x, y and z being adjacent floats in that order.
    if (j.is_array() && j.size() == 2) {
        out.z = 0;
        return detail::ReadFloats(j, &out.x, 2, err);
    }
    return detail::ReadFloats(j, &out.x, 3, err);
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext&, std::string& err) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') {
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
            // Three converted pairs count as a full colour, because a already holds 255; both
            // forms then share the test for 4. "#ff8000" gives 255, 128, 0, 255, stored as about
            // 1, 0.5, 0, 1.
            n = n == 3 ? 4 : 0;
        } else if (s.size() == 9 && s[0] == '#') {
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
        }
        if (n != 4) {
            err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // Numbers in a list are stored unscaled, unlike the hex pairs, which are divided by 255; three
    // of them mean an opaque colour.
    if (j.is_array() && j.size() == 3) {
        out.a = 1;
        return detail::ReadFloats(j, &out.r, 3, err);
    }
    return detail::ReadFloats(j, &out.r, 4, err);
}

bool FieldCodec<Ref<SceneObject>>::Read(const nlohmann::json& j, Ref<SceneObject>& out,
                                        FieldContext& ctx, std::string& err) {
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    SceneObject* o = detail::ResolveObject(j, ctx, err);
    if (!o) {
        return false;
    }
    out.Reset(o);
    return true;
}

void FieldCodec<Ref<SceneObject>>::Remap(Ref<SceneObject>& v, const Remapper& r) {
    if (SceneObject* o = v.Get()) {
        // An object without a counterpart keeps its present reference instead of being cleared.
        if (SceneObject* m = detail::RemapObject(r, o)) {
            v.Reset(m);
        }
    }
}

} // namespace engine
