/*
 * Represents one node of the scene tree and answers questions about it and its surroundings.
 * Parent and child links are plain pointers, while components are owned by their object. Local
 * position, rotation and scale are the source data; world values are derived from them through a
 * matrix refreshed when read. The component searches follow the same links, upwards or depth
 * first, and pass over destroyed components.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// A node of the scene tree: name, active flag, transform, layer and components.
class SceneObject {
public:
    SceneObject(Runtime& world, std::string name);
    ~SceneObject();
    // Parents, children, components and the token hold this object's address, so a copy would not
    // be linked to any of them.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Runtime& World() const { return world_; }
    const LifeTokenPtr& Token() const { return token_; }
    // Can be true while the object's memory still exists; methods such as SetParent and
    // SetSiblingIndex check it and then do nothing.
    bool IsDestroyed() const { return token_->target == nullptr; }
    uint64_t Id() const { return id_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer = 0;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. A child destroyed this frame is no longer listed (Runtime::Destroy). Children()
    // is a copy, so a loop over it may destroy or move the children it meets.
    SceneObject* Parent() const { return parent_; }
    std::vector<SceneObject*> Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // keepWorld keeps the world position, rotation and scale; otherwise the local values stay.
    // A destroyed object stays where it is; a destroyed parent takes the object with it.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // SetSiblingIndex clamps this to the number of other siblings: among three objects it becomes
    // 2.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const SceneObject* ancestor) const;
    // Path below this object ("EyeLeft/Eye_Left/EyeWhite"), inactive objects included.
    SceneObject* Find(const std::string& path) const;
    // Path from the scene root ("Canvas/Baby").
    std::string Path() const;

    // Transform. Rotation is about z, in degrees.
    Vec3 LocalPosition() const { return localPosition_; }
    float LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);
    Vec3 Position() const { return WorldMatrix().Apply({0, 0, 0}); }
    void SetPosition(Vec3 world);
    float Rotation() const { return WorldMatrix().RotationDeg(); }
    void SetRotation(float degrees);
    Vec3 LossyScale() const { return WorldMatrix().Scale(); }
    const Affine& WorldMatrix() const;
    Affine LocalMatrix() const { return Affine::From(localPosition_, localRotation_, localScale_); }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Components.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(TypeInfoOf<T>())); }
    Component* AddComponent(const TypeInfoBase& type);
    // Goes through the components in the order they were added. The dynamic_cast also matches
    // classes derived from T, so T may be a base class.
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    // Appends without clearing out, which GetComponentsInChildren relies on to gather a whole
    // subtree in one vector.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
    }
    // Tests this object first, then each child's subtree in sibling order. Without includeInactive
    // an inactive object ends the search of its branch, so a match under an inactive first child
    // is passed over for one under an active second child.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (auto* ch : children_) {
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (auto* ch : children_) {
            ch->GetComponentsInChildren(out, includeInactive);
        }
    }
    // Starts at this object itself and, unlike the searches downwards, ignores the active flags.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // The live list, not a copy: it can include destroyed components, and adding one during a loop
    // over it may invalidate the iterators.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    void MarkWorldDirty() const;
    void UpdateActiveInHierarchy();
    void DetachFromParent();

    Runtime& world_;
    std::string name_;
    uint64_t id_ = 0;
    LifeTokenPtr token_;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ combined with the parent's own cached value. It starts true
    // because a new object is active and has no parent.
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool staged_ = false; // part of a scene still being built (Runtime::SetStagedSceneSource)
    // Null for a root object, whose siblings are then in the runtime's RootList.
    SceneObject* parent_ = nullptr;
    // In sibling order. The destructor does not delete these objects.
    std::vector<SceneObject*> children_;
    // Declared after token_, so destroyed before it: component destructors run while the token
    // still exists, with its target already null.
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_matrix_;
    // While this is set, it is set for every descendant too; MarkWorldDirty stops early on that
    // basis. Mutable, like the matrix, because const readers refresh the cache.
    mutable bool worldDirty_ = true;
};

// Defined here because it needs the complete SceneObject. Gives null for a component that has no
// object yet.
template <class T> T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

} // namespace engine
