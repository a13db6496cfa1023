#pragma once

// How field values are read from scene files and remapped when a template is copied.
// Included by TypeInfo.h; other modules add specialisations for their own value kinds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class FieldContext;
struct Remapper;
class SceneObject;

namespace detail {
SceneObject* ResolveObject(const nlohmann::json& j, FieldContext& ctx, std::string& err);
Component* FindComponentOn(SceneObject* o, bool (*matches)(Component*));
SceneObject* RemapObject(const Remapper& r, SceneObject* o);
Component* RemapComponent(const Remapper& r, Component* c);
bool ReadFloats(const nlohmann::json& j, float* out, int n, std::string& err);
} // namespace detail

template <class T> struct FieldCodec {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, T& out, FieldContext&, std::string& err) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) {
                err = "expected true or false";
                return false;
            }
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_number_integer()) {
                err = "expected an integer";
                return false;
            }
            out = static_cast<T>(j.get<int>());
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) {
                err = "expected an integer";
                return false;
            }
            out = j.get<T>();
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) {
                err = "expected a number";
                return false;
            }
            out = j.get<T>();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) {
                err = "expected a string";
                return false;
            }
            out = j.get<std::string>();
            return true;
        } else {
            static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
        }
    }
};

template <> struct FieldCodec<Vec2> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, Vec2& out, FieldContext&, std::string& err) {
        return detail::ReadFloats(j, &out.x, 2, err);
    }
};
template <> struct FieldCodec<Vec3> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, Vec3& out, FieldContext&, std::string& err);
};
template <> struct FieldCodec<Color> {
    static constexpr bool kIsReference = false;
    // [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
    static bool Read(const nlohmann::json& j, Color& out, FieldContext&, std::string& err);
};

template <> struct FieldCodec<Ref<SceneObject>> {
    static constexpr bool kIsReference = true;
    static bool Read(const nlohmann::json& j, Ref<SceneObject>& out, FieldContext& ctx,
                     std::string& err);
    static void Remap(Ref<SceneObject>& v, const Remapper& r);
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static constexpr bool kIsReference = true;
    static bool Read(const nlohmann::json& j, Ref<C>& out, FieldContext& ctx, std::string& err) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        SceneObject* o = detail::ResolveObject(j, ctx, err);
        if (!o) {
            return false;
        }
        Component* c =
            detail::FindComponentOn(o, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
        if (!c) {
            err = "the object at \"" + j.get<std::string>() + "\" has no component of that kind";
            return false;
        }
        out.Reset(dynamic_cast<C*>(c));
        return true;
    }
    static void Remap(Ref<C>& v, const Remapper& r) {
        if (C* c = v.Get()) {
            if (Component* m = detail::RemapComponent(r, c)) {
                v.Reset(dynamic_cast<C*>(m));
            }
        }
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static constexpr bool kIsReference = FieldCodec<E>::kIsReference;
    static bool Read(const nlohmann::json& j, std::vector<E>& out, FieldContext& ctx,
                     std::string& err) {
        if (!j.is_array()) {
            err = "expected a list";
            return false;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<E>::Read(j[i], out[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        return true;
    }
    static void Remap(std::vector<E>& v, const Remapper& r) {
        if constexpr (FieldCodec<E>::kIsReference) {
            for (auto& e : v) {
                FieldCodec<E>::Remap(e, r);
            }
        }
    }
};

} // namespace engine
