#pragma once

// Template parts of TypeInfo that need the behaviour class.

#include "engine/core/Behaviour.h"

#include <typeinfo>

namespace engine {

namespace detail {
std::string ShortTypeName(const std::type_info& t);
void CopyBaseInfo(std::vector<MethodInfo>& methods, std::vector<FieldInfo>& fields,
                  const TypeInfoBase& base);

// A class overrides a callback when &T::Fn names a class other than Behaviour.
#define BABYCARE_OVERRIDES(T, Fn) (!std::is_same_v<decltype(&T::Fn), decltype(&Behaviour::Fn)>)
} // namespace detail

template <class T> TypeInfo<T>::TypeInfo(std::string name) {
    name_ = std::move(name);
    if constexpr (requires { typename T::Super; }) {
        detail::CopyBaseInfo(methods_, fields_, TypeInfoOf<typename T::Super>());
        for (size_t i = 0; i < methods_.size(); ++i) {
            methodIndex_[methods_[i].name] = i;
        }
        for (size_t i = 0; i < fields_.size(); ++i) {
            fieldIndex_[fields_[i].name] = i;
        }
    } else {
        Field("enabled", &Component::enabled_);
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        isBehaviour_ = true;
        unsigned p = 0;
        if constexpr (BABYCARE_OVERRIDES(T, OnPointerDown))
            p |= kHandlesDown;
        if constexpr (BABYCARE_OVERRIDES(T, OnPointerUp))
            p |= kHandlesUp;
        if constexpr (BABYCARE_OVERRIDES(T, OnPointerExit))
            p |= kHandlesExit;
        if constexpr (BABYCARE_OVERRIDES(T, OnPointerEnter))
            p |= kHandlesEnter;
        if constexpr (BABYCARE_OVERRIDES(T, OnPointerClick))
            p |= kHandlesClick;
        if constexpr (BABYCARE_OVERRIDES(T, OnBeginDrag))
            p |= kHandlesBeginDrag;
        if constexpr (BABYCARE_OVERRIDES(T, OnDrag))
            p |= kHandlesDrag;
        if constexpr (BABYCARE_OVERRIDES(T, OnEndDrag))
            p |= kHandlesEndDrag;
        pointerHandlers_ = p;
        unsigned c = 0;
        if constexpr (BABYCARE_OVERRIDES(T, OnFrame))
            c |= kCallsFrame;
        if constexpr (BABYCARE_OVERRIDES(T, OnAfterFrame))
            c |= kCallsAfterFrame;
        if constexpr (BABYCARE_OVERRIDES(T, OnFixedStep))
            c |= kCallsFixedStep;
        if constexpr (BABYCARE_OVERRIDES(T, OnFocus))
            c |= kCallsFocus;
        if constexpr (BABYCARE_OVERRIDES(T, OnPause))
            c |= kCallsPause;
        callbacks_ = c;
    }
}

// The description of a component class: its methods callable by name and its scene fields,
// from the class's static Describe(TypeInfo<T>&). A class that extends another described
// class says so with `using Super = Base;` and inherits the base's description.
template <class T> TypeInfo<T>& TypeInfoOf() {
    static TypeInfo<T>* info = [] {
        auto* t = new TypeInfo<T>(detail::ShortTypeName(typeid(T)));
        if constexpr (requires(TypeInfo<T> & ti) { T::Describe(ti); }) {
            T::Describe(*t);
        }
        return t;
    }();
    return *info;
}

template <class T> void RegisterType() {
    TypeInfo<T>& info = TypeInfoOf<T>();
    TypeRegistry::Register(info.Name(), &info);
}

} // namespace engine
