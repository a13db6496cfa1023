#pragma once

#include "engine/core/Arg.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// What a scene file's field values are read against: references are paths from the scene root.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at a path, or nullptr (the caller reports the error).
    virtual SceneObject* Resolve(const std::string& path) = 0;
    // Extra value kinds the asset layer knows (sprites, clips, controllers) come through here.
    virtual bool ReadAsset(const std::string& kind, const nlohmann::json& value, void* out,
                           std::string& error) {
        (void)kind, (void)value, (void)out;
        error = "no asset loader";
        return false;
    }
    // A check to run once the whole file is built and every reference resolved (the method
    // names of button bindings and clip events). Returning false with a message makes it a load
    // error that names the file and the object.
    using DeferredCheck = std::function<bool(std::string& error)>;
    virtual void Defer(DeferredCheck check) { (void)check; }
};

// Maps objects and components of a template to those of its copy.
struct Remapper {
    std::function<SceneObject*(SceneObject*)> object;
    std::function<Component*(Component*)> component;
};

template <class T> struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)> read;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const Remapper&)> remap; // only for reference fields
};

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    bool returnsSequence = false;
    std::function<void(Component&, const Arg&)> invoke;
};

enum BehaviourCallback : unsigned {
    kCallsFrame = 1u << 0,
    kCallsAfterFrame = 1u << 1,
    kCallsFixedStep = 1u << 2,
    kCallsFocus = 1u << 3,
    kCallsPause = 1u << 4,
};

class TypeInfoBase {
public:
    virtual ~TypeInfoBase() = default;
    const std::string& Name() const { return name_; }
    virtual std::unique_ptr<Component> Create() const = 0;
    const MethodInfo* FindMethod(const std::string& name) const;
    const FieldInfo* FindField(const std::string& name) const;
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const std::vector<MethodInfo>& Methods() const { return methods_; }
    unsigned PointerHandlers() const { return pointerHandlers_; }
    unsigned Callbacks() const { return callbacks_; }
    bool IsBehaviour() const { return isBehaviour_; }

protected:
    std::string name_;
    std::vector<MethodInfo> methods_;
    std::vector<FieldInfo> fields_;
    std::unordered_map<std::string, size_t> methodIndex_;
    std::unordered_map<std::string, size_t> fieldIndex_;
    unsigned pointerHandlers_ = 0;
    unsigned callbacks_ = 0;
    bool isBehaviour_ = false;

    void AddMethod(MethodInfo m);
    void AddField(FieldInfo f);
};

// All component classes that scene files may name.
class TypeRegistry {
public:
    static void Register(const std::string& name, const TypeInfoBase* info);
    static const TypeInfoBase* Find(const std::string& name);
    static std::vector<std::string> Names();
};

namespace detail {
template <class A> constexpr ArgKind KindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<D, std::string>) {
        return ArgKind::String;
    } else {
        static_assert(std::is_same_v<D, SceneObject*>, "unsupported argument type");
        return ArgKind::Object;
    }
}
template <class A> std::remove_cvref_t<A> ArgTo(const Arg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) {
        return ArgAsInt(a);
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgAsFloat(a);
    } else if constexpr (std::is_same_v<D, bool>) {
        return ArgAsBool(a);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return ArgAsString(a);
    } else {
        return ArgAsObject(a);
    }
}
void NameSequence(const Sequence& s, const std::string& name);
} // namespace detail

template <class T> class TypeInfo : public TypeInfoBase {
public:
    explicit TypeInfo(std::string name);
    std::unique_ptr<Component> Create() const override {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return std::make_unique<T>();
        }
    }

    // A method callable by name: void or Sequence, with no argument or one.
    template <class C, class R, class... A> void Method(const std::string& name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.returnsSequence = std::is_same_v<R, Sequence>;
        if constexpr (sizeof...(A) == 1) {
            m.kind = detail::KindOf<A...>();
        }
        m.invoke = [fn, name](Component& c, const Arg& arg) {
            auto& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Sequence>) {
                if constexpr (sizeof...(A) == 1) {
                    detail::NameSequence((self.*fn)(detail::ArgTo<A...>(arg)), name);
                } else {
                    detail::NameSequence((self.*fn)(), name);
                }
            } else {
                (void)arg;
                if constexpr (sizeof...(A) == 1) {
                    (self.*fn)(detail::ArgTo<A...>(arg));
                } else {
                    (self.*fn)();
                }
            }
        };
        AddMethod(std::move(m));
    }

    // A field set by scene files and copied with templates.
    template <class C, class V> void Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx,
                          std::string& err) {
            return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (FieldCodec<V>::kIsReference) {
            f.remap = [member](Component& c, const Remapper& r) {
                FieldCodec<V>::Remap(static_cast<T&>(c).*member, r);
            };
        }
        AddField(std::move(f));
    }
};

template <class T> TypeInfo<T>& TypeInfoOf();

// Adds a component class to the registry under its class name, so that scene files can name it.
// The runtime's classes are listed in RegisterEngineTypes, the game's in game::RegisterAllTypes.
template <class T> void RegisterType();

} // namespace engine

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfoImpl.h"
