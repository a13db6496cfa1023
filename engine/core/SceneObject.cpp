/*
 * Keeps the scene tree consistent as it changes: sibling order, the active flag inherited from
 * above, and world matrices computed on demand. Transform setters store local values and mark the
 * subtree dirty; the next WorldMatrix read recomputes through the parents. SetParent ties this
 * together: it relinks the object, marks its matrices, then passes the active state down.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Runtime& world, std::string name)
    : world_(world), name_(std::move(name)), token_(std::make_shared<LifeToken>()) {
    token_->target = this;
}

SceneObject::~SceneObject() {
    // The token is shared and can outlive the object, so a null target is how its remaining
    // holders learn that the object is gone.
    token_->target = nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    // Reads the parent's stored flag, so a parent must be updated before its children. If the
    // result is unchanged the walk ends here: SetActive(true) under an inactive parent changes
    // activeSelf_ alone.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before the callbacks run, so they already see the new state.
    activeInHierarchy_ = now;
    if (now && !IsDestroyed()) {
        world_.OnActivated(this);
    }
    for (auto& c : components_) {
        c->OnEnabledChanged();
    }
    // A copy: the callbacks above and below may destroy or move children.
    std::vector<SceneObject*> children = children_;
    for (auto* ch : children) {
        // A child that a callback moved elsewhere got its state from SetParent, under its new
        // parent.
        if (ch->parent_ == this) {
            ch->UpdateActiveInHierarchy();
        }
    }
}

void SceneObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : world_.RootList(this);
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this)) ||
        IsDestroyed()) {
        return;
    }
    // Copied while parent_ is still the old parent, because the matrix is computed through it.
    // DetachFromParent also picks its list by parent_, so both steps come before the assignment.
    Affine world = WorldMatrix();
    DetachFromParent();
    parent_ = parent;
    (parent ? parent->children_ : world_.RootList(this)).push_back(this);
    if (keepWorld) {
        // Since world = parent * local, local = inverse(parent) * world. With an unrotated,
        // unscaled parent at x = 10 and the object at world x = 25, the local x becomes 15.
        Affine local = parent ? parent->WorldMatrix().Inverse() * world : world;
        localPosition_ = {local.tx, local.ty, local.tz};
        localRotation_ = local.RotationDeg();
        localScale_ = local.Scale();
    }
    MarkWorldDirty();
    if (parent && parent->IsDestroyed()) {
        world_.MarkSubtreeDestroyed(this);
        return;
    }
    UpdateActiveInHierarchy();
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.RootList(this);
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (IsDestroyed()) {
        return;
    }
    auto& list = parent_ ? parent_->children_ : world_.RootList(this);
    DetachFromParent();
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A B C D
    // gives B C A D, and too large an index appends.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    // For "A/B" start is 0, then 2. Because of the <=, an empty path or a trailing slash still
    // looks for a child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto* ch : cur->children_) {
            if (ch->name_ == part && !ch->IsDestroyed()) {
                // The first living match is final: with two children of the same name, the second
                // one's subtree is not searched.
                next = ch;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::MarkWorldDirty() const {
    // Reading a matrix cleans every ancestor first, so below a dirty object all are dirty.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (auto* ch : children_) {
        ch->MarkWorldDirty();
    }
}

const Affine& SceneObject::WorldMatrix() const {
    if (worldDirty_) {
        Affine local = LocalMatrix();
        world_matrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_matrix_;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void SceneObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkWorldDirty();
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

void SceneObject::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

void SceneObject::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

Component* SceneObject::AddComponent(const TypeInfoBase& type) {
    std::unique_ptr<Component> c = type.Create();
    if (!c) {
        return nullptr;
    }
    // Set before the runtime is told of the component, so it can already reach its object and
    // type.
    c->object_ = this;
    c->type_ = &type;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (IsDestroyed()) {
        world_.Destroy(raw); // freed with its object; it never starts
    }
    world_.OnComponentAdded(raw);
    return raw;
}

} // namespace engine
