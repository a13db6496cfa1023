/*
 * Carries the plain values of one JSON node over to an object. Each key is looked up and checked
 * on its own, so a bad value costs only its own error line and the keys after it are still tried.
 * Vectors for the position go through the field codec, while scale has its own parsing because it
 * also takes a single number.
 */
#include "engine/assets/ObjectValues.h"

#include "engine/assets/BindingContext.h"
#include "engine/assets/LoadErrors.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

void ObjectValues::Apply(SceneObject& o, const json& node, FieldBinder& binder,
                         const FieldBinder::Source& src, LoadErrors& errors) {
    auto fail = [&](const std::string& key, const std::string& what) {
        errors.Add(src.file + ": " + o.Path() + ": " + key + ": " + what);
    };
    if (auto v = node.find("layer"); v != node.end()) {
        // Below zero covers two failures, a value that is not a string and a Define with no room
        // left; the kind is tested again to pick the message.
        int layer = v->is_string() ? LayerMask::Define(v->get<std::string>()) : -1;
        if (layer < 0) {
            fail("layer", v->is_string() ? "too many layers (at most " +
                                               std::to_string(LayerMask::kMaxLayers) + ")"
                                         : "expected a layer name");
        } else {
            o.layer = layer;
        }
    }
    if (auto v = node.find("position"); v != node.end()) {
        Vec3 p;
        std::string err;
        BindingContext ctx(binder, src, "");
        if (FieldCodec<Vec3>::Read(*v, p, ctx, err)) {
            o.SetLocalPosition(p);
        } else {
            fail("position", "expected [x, y] or [x, y, z]");
        }
    }
    if (auto v = node.find("rotation"); v != node.end()) {
        if (v->is_number()) {
            o.SetLocalRotation(v->get<float>());
        } else {
            fail("rotation", "expected a number (degrees)");
        }
    }
    if (auto v = node.find("scale"); v != node.end()) {
        Vec3 s{1, 1, 1};
        bool ok = true;
        // One number scales x and y only: 2 gives {2, 2, 1}, and [2, 3] likewise leaves z at 1.
        if (v->is_number()) {
            s = {v->get<float>(), v->get<float>(), 1};
        } else if (v->is_array() && (v->size() == 2 || v->size() == 3)) {
            // The whole list is checked before anything is read, since get<float> throws on a
            // string.
            for (size_t i = 0; i < v->size(); ++i) {
                ok = ok && (*v)[i].is_number();
            }
            if (ok) {
                s = {(*v)[0].get<float>(), (*v)[1].get<float>(),
                     v->size() == 3 ? (*v)[2].get<float>() : 1.0f};
            }
        } else {
            ok = false;
        }
        if (ok) {
            o.SetLocalScale(s);
        } else {
            fail("scale", "expected a number or a list of 2 or 3 numbers");
        }
    }
    if (auto v = node.find("active"); v != node.end()) {
        if (v->is_boolean()) {
            o.SetActive(v->get<bool>());
        } else {
            fail("active", "expected true or false");
        }
    }
}

} // namespace engine
