#pragma once

// How field values are read from scene files and remapped when a template is copied.
// Included by TypeInfo.h; other modules add specialisations for their own value kinds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class FieldContext;
struct Remapper;
class SceneObject;

namespace detail {
// The JSON side of every codec lives in TypeInfo.cpp, so that a class describing its fields
// needs only the forward declaration of the JSON type.
bool ReadValue(const nlohmann::json& j, bool& out, std::string& err);
bool ReadValue(const nlohmann::json& j, long long& out, std::string& err); // any integer
bool ReadValue(const nlohmann::json& j, float& out, std::string& err);
bool ReadValue(const nlohmann::json& j, double& out, std::string& err);
bool ReadValue(const nlohmann::json& j, std::string& out, std::string& err);
// The list's length, or -1 (with the error) when the value is not a list; and its items.
long long ListSize(const nlohmann::json& j, std::string& err);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t i);
// Null reads as "none"; otherwise the value must be a string (the error names `what`).
bool ReadOptionalName(const nlohmann::json& j, std::string& out, bool& none, const char* what,
                      std::string& err);
SceneObject* ResolveObject(const nlohmann::json& j, FieldContext& ctx, std::string& err);
// The first component that `matches` on the object at the path (null reads as none); false, with
// the error naming the path, when there is no such object or component.
bool ResolveComponent(const nlohmann::json& j, FieldContext& ctx, bool (*matches)(Component*),
                      Component*& out, std::string& err);
SceneObject* RemapObject(const Remapper& r, SceneObject* o);
Component* RemapComponent(const Remapper& r, Component* c);
bool ReadFloats(const nlohmann::json& j, float* out, int n, std::string& err);
} // namespace detail

template <class T> struct FieldCodec {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, T& out, FieldContext&, std::string& err) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
            return detail::ReadValue(j, out, err);
        } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
            long long v = 0;
            if (!detail::ReadValue(j, v, err)) {
                return false;
            }
            out = static_cast<T>(v);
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
        Component* c = nullptr;
        if (!detail::ResolveComponent(
                j, ctx, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; }, c, err)) {
            return false;
        }
        if (c) {
            out.Reset(dynamic_cast<C*>(c));
        } else {
            out.Reset();
        }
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
        long long n = detail::ListSize(j, err);
        if (n < 0) {
            return false;
        }
        out.clear();
        out.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < out.size(); ++i) {
            if (!FieldCodec<E>::Read(detail::ListItem(j, i), out[i], ctx, err)) {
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
