#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// The UI walks touch every object each frame; comparing type descriptions is much cheaper than
// a dynamic_cast per component. Only for classes nothing derives from.
template <class T> T* FindExact(const SceneObject* o) {
    if (!o) {
        return nullptr;
    }
    const TypeInfoBase* type = &TypeInfoOf<T>();
    for (auto& c : o->Components()) {
        if (c->Type() == type && !c->IsDestroyed()) {
            return static_cast<T*>(c.get());
        }
    }
    return nullptr;
}

} // namespace engine
