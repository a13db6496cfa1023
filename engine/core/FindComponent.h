#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The first live component of this type on an active object of the loaded scenes, in
// hierarchy order; nullptr when there is none. For "find the service wherever it lives".
template <class T> T* FindComponent(const Runtime& runtime) {
    for (SceneObject* root : runtime.Roots()) {
        if (root->IsDestroyed()) {
            continue;
        }
        if (T* t = root->GetComponentInChildren<T>()) {
            return t;
        }
    }
    return nullptr;
}

// Every live component of this type on active objects, in hierarchy order.
template <class T> std::vector<T*> FindComponents(const Runtime& runtime) {
    std::vector<T*> out;
    for (SceneObject* root : runtime.Roots()) {
        if (!root->IsDestroyed()) {
            root->GetComponentsInChildren<T>(out);
        }
    }
    return out;
}

} // namespace engine
