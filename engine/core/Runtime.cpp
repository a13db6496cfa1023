/*
 * Owns the scene objects and drives them through creation, copying, lookup, frames, scene loads
 * and destruction. Step runs the stages of a frame in a fixed order and leaves freeing objects and
 * swapping scenes to its end. Destruction has two phases: marking clears the life token, so
 * references read as empty, and FlushDestroys later runs the callbacks and frees memory. New
 * components pass through a batch, so that attaching comes before creating, and OnStart waits in a
 * queue. A staged build keeps its objects in separate lists until FinishBuild merges them into the
 * world.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace engine {

namespace {
// Every live runtime, in the order they were made; the last is the current one. A runtime
// leaves from wherever it stands, so they may be destroyed in any order.
std::vector<Runtime*>& LiveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}
// Slack for due times and the fixed-step accumulator, so that rounding in a sum of frame times
// does not push an event into the next frame.
constexpr double kTimeEpsilon = 1e-6;
// Bounds the catch-up loop in Step; time that is still left in the accumulator carries over to the
// next frame.
constexpr int kMaxFixedStepsPerFrame = 1000;

// The static cast relies on the type's IsBehaviour flag. A component without a type counts as no
// behaviour.
Behaviour* AsBehaviour(Component* c) {
    return c->Type() && c->Type()->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}
} // namespace

Runtime::Runtime() {
    LiveRuntimes().push_back(this);
}

Runtime::~Runtime() {
    if (build_) {
        DiscardBuild();
    }
    // A copy, because MarkDestroyed detaches each object and that may edit the list being walked.
    std::vector<SceneObject*> roots = roots_;
    for (auto* r : roots) {
        MarkDestroyed(r);
    }
    FlushDestroys();
    // CleanupSequences keeps a frame whose running flag is set, so both flags are forced here. The
    // frames are then destroyed while the systems still exist.
    for (auto* p : sequences_) {
        p->stopped = true;
        p->running = false;
    }
    CleanupSequences();
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    std::erase(LiveRuntimes(), this);
}

Runtime* Runtime::Current() {
    auto& live = LiveRuntimes();
    return live.empty() ? nullptr : live.back();
}

// ---------------------------------------------------------------- objects

SceneObject* Runtime::CreateObject(const std::string& name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = o.get();
    // Objects and sequences draw from the same counter, so they never share an id.
    raw->id_ = nextId_++;
    // Must be set before RootList is called below, because this flag decides between stagedRoots_
    // and roots_.
    raw->staged_ = staging_;
    (staging_ ? stagedObjects_ : objects_).push_back(std::move(o));
    raw->parent_ = parent;
    (parent ? parent->children_ : RootList(raw)).push_back(raw);
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    if (parent && parent->IsDestroyed()) {
        MarkSubtreeDestroyed(raw); // made under a destroyed object: it goes with it
    }
    return raw;
}

void Runtime::Destroy(SceneObject* object, float delay) {
    if (!object || object->IsDestroyed()) {
        return;
    }
    // The entry holds a weak reference, so it lapses if the object is destroyed earlier. With
    // time_ at 10 and a delay of 2, the object is marked at the end of the first frame in which
    // time_ reaches 12. This is scaled time, so a timeScale of 0 holds the delay back.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), time_ + delay});
        return;
    }
    MarkDestroyed(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) {
        return;
    }
    // Has to come before the token is cleared: CancelCalls finds its entries through their weak
    // references, which would no longer compare equal to the target.
    if (auto* b = AsBehaviour(component)) {
        StopSequences(b, nullptr, 0);
        CancelCalls(b, nullptr);
    }
    // References read as empty from here on, but the component stays in memory until FlushDestroys
    // has run its callbacks.
    component->token_->target = nullptr;
    anyDestroyed_ = true;
}

void Runtime::MarkDestroyed(SceneObject* o) {
    if (o->IsDestroyed()) {
        return;
    }
    // Gone at once for every lookup (Children, Child, Find, sibling indices); the subtree keeps
    // its own lists until the flush frees it.
    o->DetachFromParent();
    MarkSubtreeDestroyed(o);
}

void Runtime::MarkSubtreeDestroyed(SceneObject* o) {
    if (o->IsDestroyed()) {
        return;
    }
    // Components are marked before their object, and the object before its children. Nothing is
    // detached on the way down, so the children list does not change while it is walked.
    for (auto& c : o->components_) {
        if (!c->IsDestroyed()) {
            Destroy(c.get());
        }
    }
    o->token_->target = nullptr;
    anyDestroyed_ = true;
    for (auto* ch : o->children_) {
        MarkSubtreeDestroyed(ch);
    }
}

void Runtime::FlushDestroys() {
    if (!anyDestroyed_) {
        return;
    }
    // Cleared before the callbacks run, so that a destroy made inside one sets it again and leads
    // to another pass at the end.
    anyDestroyed_ = false;
    // Callbacks first, while everything is still in memory; they may destroy more.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            // The attached_ flag makes the callbacks happen once: it is cleared just below, and a
            // component that never left its batch is passed over.
            if (!c->IsDestroyed() || !c->attached_) {
                continue;
            }
            c->attached_ = false;
            // OnDestroy pairs with OnCreate, so a behaviour whose object was never active gets
            // OnDetach alone.
            if (auto* b = AsBehaviour(c); b && b->created_) {
                b->OnDestroy();
            }
            c->OnDetach();
        }
    }
    // The lists of raw pointers are purged before objects_ is, since erasing there frees the
    // objects and asking a stale pointer whether it is destroyed would read freed memory.
    auto dead = [](auto* c) { return c->IsDestroyed(); };
    std::erase_if(behaviours_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(roots_, dead);
    for (auto& o : objects_) {
        if (o->IsDestroyed()) {
            continue;
        }
        std::erase_if(o->children_, dead);
        std::erase_if(o->components_, [](auto& c) { return c->IsDestroyed(); });
    }
    std::erase_if(objects_, [](auto& o) { return o->IsDestroyed(); });
    CleanupSequences();
    if (anyDestroyed_) {
        FlushDestroys();
    }
}

namespace {
// Copies one object with its components, then its live children, and records each original with
// its copy in the two maps. Destroyed components and those without a type get no copy and so no
// map entry.
void CopyTree(Runtime& rt, const SceneObject* src, SceneObject* parent,
              std::unordered_map<const SceneObject*, SceneObject*>& objects,
              std::unordered_map<const Component*, Component*>& comps) {
    SceneObject* dst = rt.CreateObject(src->Name(), parent);
    objects[src] = dst;
    dst->layer = src->layer;
    dst->SetLocalPosition(src->LocalPosition());
    dst->SetLocalRotation(src->LocalRotation());
    dst->SetLocalScale(src->LocalScale());
    dst->SetActive(src->ActiveSelf());
    for (auto& c : src->Components()) {
        if (c->IsDestroyed() || !c->Type()) {
            continue;
        }
        Component* copy = dst->AddComponent(*c->Type());
        if (!copy) {
            continue;
        }
        // Copied references still point at the originals here. Instantiate redirects them once the
        // whole tree exists, because a field may refer to an object that is copied later.
        for (auto& f : c->Type()->Fields()) {
            f.copy(*copy, *c);
        }
        comps[c.get()] = copy;
    }
    for (auto* ch : src->Children()) {
        if (!ch->IsDestroyed()) {
            CopyTree(rt, ch, dst, objects, comps);
        }
    }
}
} // namespace

SceneObject* Runtime::Instantiate(const SceneObject* original, SceneObject* parent,
                                  bool keepWorld) {
    if (!original || original->IsDestroyed()) {
        return nullptr;
    }
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> comps;
    // Holds back OnAttach and OnCreate until EndBatch at the earliest, so those callbacks see
    // references that already point into the copy.
    BeginBatch();
    CopyTree(*this, original, parent, objects, comps);
    SceneObject* root = objects[original];
    // With no parent, local values are world values, so the original's world position, rotation
    // and scale can be written directly before the copy goes back under its parent.
    if (keepWorld) {
        root->SetParent(nullptr, false);
        root->SetLocalPosition(original->Position());
        root->SetLocalRotation(original->Rotation());
        root->SetLocalScale(original->LossyScale());
        root->SetParent(parent, true);
    }
    Remapper remap;
    // Null means that the target lies outside the copied tree. The component codec in FieldCodec.h
    // then leaves the reference unchanged, so links within the tree move to the copy and links out
    // of it stay shared with the original.
    remap.object = [&](SceneObject* o) -> SceneObject* {
        auto it = objects.find(o);
        return it == objects.end() ? nullptr : it->second;
    };
    remap.component = [&](Component* c) -> Component* {
        auto it = comps.find(c);
        return it == comps.end() ? nullptr : it->second;
    };
    for (auto& [src, dst] : comps) {
        for (auto& f : dst->Type()->Fields()) {
            if (f.remap) {
                f.remap(*dst, remap);
            }
        }
    }
    EndBatch();
    return root;
}

// Searches by name, or by path when there is a slash: "Canvas/Menu/Play" splits into "Canvas" and
// "Menu/Play". An active match is returned as soon as it is met; the first inactive one is
// remembered and returned only when the search finds no active one.
SceneObject* Runtime::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        std::string rest = nameOrPath.substr(slash + 1);
        SceneObject* inactive = nullptr;
        for (auto* r : roots_) {
            if (r->Name() != first || r->IsDestroyed()) {
                continue;
            }
            if (SceneObject* o = r->Find(rest)) {
                if (o->ActiveInHierarchy()) {
                    return o;
                }
                inactive = inactive ? inactive : o;
            }
        }
        // Ends the search here, so an inactive match that starts at a root wins over an active one
        // that starts further down.
        if (inactive) {
            return inactive;
        }
        // A path that begins below the roots ("PopUps/DailyReward" under "Canvas"): its first
        // name may stand anywhere, depth first in hierarchy order.
        std::vector<SceneObject*> stack;
        // The roots were tried above, so the walk begins with their children. Pushing in reverse
        // makes the first root's first child the first one popped.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
            for (auto c = (*it)->children_.rbegin(); c != (*it)->children_.rend(); ++c) {
                stack.push_back(*c);
            }
        }
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed()) {
                continue;
            }
            if (o->Name() == first) {
                if (SceneObject* found = o->Find(rest)) {
                    if (found->ActiveInHierarchy()) {
                        return found;
                    }
                    inactive = inactive ? inactive : found;
                }
            }
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
                stack.push_back(*it);
            }
        }
        return inactive;
    }
    SceneObject* inactive = nullptr;
    // Depth first, in hierarchy order.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed()) {
            continue;
        }
        if (o->Name() == nameOrPath) {
            if (o->ActiveInHierarchy()) {
                return o;
            }
            inactive = inactive ? inactive : o;
        }
        // Reversed again, so that one child's whole subtree is visited before the next sibling.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return inactive;
}

void Runtime::MarkSurvivesLoads(SceneObject* object) {
    if (!object) {
        return;
    }
    // Only whole trees survive: the root of the object's tree.
    while (object->parent_) {
        object = object->parent_;
    }
    // UnloadScene tests this flag on roots alone; on a child it would have no effect.
    object->survivesLoads_ = true;
}

// Batches nest: just the outermost EndBatch attaches and creates what was collected, so a copy
// made inside a scene builder waits for the whole scene.
void Runtime::BeginBatch() {
    ++batchDepth_;
}

void Runtime::EndBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    // Taken out of the member first, because OnAttach and OnCreate may add components, which open
    // a batch of their own and fill batchCreated_ again.
    std::vector<Component*> created;
    created.swap(batchCreated_);
    for (Component* c : created) {
        if (c->IsDestroyed()) {
            continue;
        }
        c->attached_ = true;
        if (auto* b = AsBehaviour(c)) {
            behaviours_.push_back(b);
        }
        c->OnAttach();
    }
    // A second pass, so that the surviving components of the batch are attached before the first
    // OnCreate runs. Behaviours on inactive objects are left to OnActivated.
    for (Component* c : created) {
        if (auto* b = AsBehaviour(c);
            b && !b->IsDestroyed() && !b->created_ && b->Object()->ActiveInHierarchy()) {
            // Set before the call, so that an activation from inside OnCreate does not create the
            // behaviour twice.
            b->created_ = true;
            b->OnCreate();
            // Asked again because OnCreate may have destroyed or disabled the behaviour.
            if (!b->IsDestroyed() && b->IsEnabled()) {
                QueueStart(b);
            }
        }
    }
}

void Runtime::OnComponentAdded(Component* c) {
    if (staging_) {
        stagedCreated_.push_back(c); // created when the build is done
        return;
    }
    // Outside a batch this pair attaches and creates the component at once. Inside one, the depth
    // stays above zero and the component waits with the others.
    BeginBatch();
    batchCreated_.push_back(c);
    EndBatch();
}

void Runtime::OnActivated(SceneObject* o) {
    // Walks by index and reads the size each turn, because OnCreate may add components to this
    // object and make the vector reallocate.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        auto* b = AsBehaviour(o->components_[i].get());
        // A behaviour that is not attached yet still waits in a batch, and EndBatch will create
        // it.
        if (!b || !b->attached_ || b->IsDestroyed()) {
            continue;
        }
        if (!b->created_) {
            b->created_ = true;
            b->OnCreate();
        }
        if (!b->IsDestroyed() && b->IsEnabled()) {
            QueueStart(b);
        }
    }
}

void Runtime::QueueStart(Behaviour* b) {
    // Allows one OnStart in a lifetime and one queue entry at a time. An unattached behaviour is
    // turned away, since its OnCreate has not run yet.
    if (b->started_ || b->startQueued_ || !b->attached_) {
        return;
    }
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

void Runtime::RunPendingStarts() {
    // The size is read each turn, so a behaviour queued by another one's OnStart starts in this
    // same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        // Cleared even when the behaviour is skipped below, so one that is inactive now can be
        // queued again when it is activated.
        b->startQueued_ = false;
        if (b->IsDestroyed() || b->started_ || !b->IsActiveAndEnabled()) {
            continue;
        }
        b->started_ = true;
        b->OnStart();
    }
    startQueue_.clear();
}

template <class F> void Runtime::ForEachBehaviour(unsigned callback, F&& f) {
    // The count is fixed up front, so behaviours added by a callback wait for the next round.
    // Indexing stays valid when the vector grows, where an iterator would not.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Requiring started_ keeps frame and fixed-step callbacks from arriving before OnStart.
        if (!(b->Type()->Callbacks() & callback) || !b->started_ || !b->IsActiveAndEnabled()) {
            continue;
        }
        f(b);
    }
}

// ---------------------------------------------------------------- calls by name

bool Runtime::Invoke(Component& component, const std::string& method, const Arg& arg) {
    const MethodInfo* m = component.Type() ? component.Type()->FindMethod(method) : nullptr;
    if (!m) {
        return false;
    }
    m->invoke(component, arg);
    return true;
}

bool Runtime::SendNamed(SceneObject* object, const std::string& method, const Arg& arg,
                        Receiver receiver) {
    if (!object || object->IsDestroyed()) {
        return false;
    }
    // Ends the loop as soon as one of the called methods destroys the object.
    Ref<SceneObject> keep(object);
    bool any = false;
    for (size_t i = 0; keep && i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->IsDestroyed() || !AsBehaviour(c)) {
            continue;
        }
        // Invoke stands on the left, so || cannot skip it: after one behaviour has taken the call,
        // the others still get theirs.
        any = Invoke(*c, method, arg) || any;
    }
    if (!any && receiver == Receiver::Required) {
        Log("No receiver for \"" + method + "\" on " + object->Path());
    }
    return any;
}

void Runtime::BroadcastNamed(SceneObject* object, const std::string& method, const Arg& arg) {
    if (!object || object->IsDestroyed()) {
        return;
    }
    SendNamed(object, method, arg);
    // Gathered after the object's own call, so children added by it are reached too. Weak
    // references are used because a call may destroy a sibling; its Get then yields null, which
    // the recursive call ignores.
    std::vector<Ref<SceneObject>> children(object->children_.begin(), object->children_.end());
    for (auto& ch : children) {
        BroadcastNamed(ch.Get(), method, arg);
    }
}

// Resolves the method now, so an unknown name is logged when the call is scheduled and not when it
// falls due.
void Runtime::ScheduleCall(Behaviour* target, const std::string& method, float delay, float period,
                           const Arg& arg) {
    const MethodInfo* m = target->Type() ? target->Type()->FindMethod(method) : nullptr;
    if (!m) {
        Log("No method \"" + method + "\" to call later on " + target->Object()->Path());
        return;
    }
    // Counts from sequenceBase_, which during a delayed call is that call's due time and not the
    // frame's time. A call due at 1.0 that runs at 1.02 and schedules another 0.5 later gets 1.5,
    // so chains do not drift. The order number settles equal due times.
    calls_.push_back({Ref<Behaviour>(target), m, arg, sequenceBase_ + std::max(0.0f, delay), period,
                      nextCallOrder_++, false});
}

// Entries are only flagged here and are erased at the end of RunDelayedCalls. A null method
// matches any call of the target.
void Runtime::CancelCalls(Behaviour* target, const std::string* method) {
    for (auto& c : calls_) {
        if (c.target.Get() == target && (!method || c.method->name == *method)) {
            c.cancelled = true;
        }
    }
}

bool Runtime::HasCall(const Behaviour* target, const std::string* method) const {
    for (auto& c : calls_) {
        if (!c.cancelled && c.target.Get() == target && (!method || c.method->name == *method)) {
            return true;
        }
    }
    return false;
}

// Runs due calls one at a time and looks for the earliest afresh after each, because a call may
// add or cancel others. A repeating call catches up: due at 1.0 with a period of 0.5, it runs for
// 1.0, 1.5 and 2.0 when time_ is 2.1.
void Runtime::RunDelayedCalls() {
    for (;;) {
        size_t best = calls_.size();
        for (size_t i = 0; i < calls_.size(); ++i) {
            auto& c = calls_[i];
            if (c.cancelled || c.due > time_ + kTimeEpsilon) {
                continue;
            }
            if (!c.target) {
                c.cancelled = true;
                continue;
            }
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.order < calls_[best].order)) {
                best = i;
            }
        }
        if (best == calls_.size()) {
            break;
        }
        auto& c = calls_[best];
        Behaviour* target = c.target.Get();
        const MethodInfo* m = c.method;
        Arg arg = c.arg;
        sequenceBase_ = c.due;
        // A negative period marks a call that runs once. It is cancelled before it is invoked, so
        // HasCall no longer reports it from inside the method.
        if (c.period < 0) {
            c.cancelled = true;
        } else {
            // The lower bound moves the due time on even with a period of 0; without it this loop
            // would pick the same call forever.
            c.due += std::max(c.period, 1e-3f);
        }
        m->invoke(*target, arg); // may add calls: `c` is not used after this
    }
    sequenceBase_ = time_;
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

// ---------------------------------------------------------------- sequences

void Runtime::RegisterSequence(Sequence::promise_type* p) {
    p->id = nextId_++;
    sequences_.push_back(p);
    if (p->owner->IsDestroyed()) {
        // Started from OnDestroy, or on a behaviour added to a destroyed object: nothing would
        // stop it before its object is freed.
        p->stopped = true;
        p->running = false;
        sequencesDirty_ = true;
        Log("Sequence not started on " + p->owner->Object()->Path() + ": it is destroyed");
    }
}

void Runtime::NameSequence(const Behaviour* owner, uint64_t id, const std::string& name) {
    for (auto* p : sequences_) {
        if (p->id == id) {
            // The name is for stopping by name on the owner; on another behaviour it would be a
            // name that stops nothing.
            if (p->owner != owner) {
                Log("Sequence \"" + name + "\" started on " + owner->Object()->Path() +
                    " belongs to " + p->owner->Object()->Path() + " and is named there");
            }
            p->name = name;
            return;
        }
    }
}

// A null name and an id of 0 each match anything, so passing both stops all sequences of the
// owner, as Destroy does.
void Runtime::StopSequences(Behaviour* owner, const std::string* name, uint64_t id) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        auto* p = sequences_[i];
        if (p->owner != owner || p->stopped) {
            continue;
        }
        if ((name && p->name != *name) || (id && p->id != id)) {
            continue;
        }
        StopSequence(p);
    }
}

void Runtime::StopSequence(Sequence::promise_type* p) {
    if (p->stopped) {
        return;
    }
    // Set before the awaited sequence is stopped: Unlink looks at the awaiter's flag there, and
    // without it would set this sequence to wait for the next frame. The frame itself is not freed
    // here, as it may be the one running.
    p->stopped = true;
    sequencesDirty_ = true;
    if (auto* awaited = p->awaited) {
        StopSequence(awaited); // part of this one's work
    }
    Unlink(p);
}

// Cuts the links of a sequence that stops or is freed. One that was waiting for it goes on with
// the sequences that wait for a frame (this one may be stopped from anywhere, even from inside
// a resume), and never resumes a frame that is gone.
void Runtime::Unlink(Sequence::promise_type* p) {
    if (auto* w = p->awaiter) {
        p->awaiter = nullptr;
        w->awaited = nullptr;
        if (!w->stopped && w->wait == SequenceWait::Awaiting) {
            w->wait = SequenceWait::NextFrame;
            // Zero is older than any frame number that Step has counted, so ResumeSecondsAndFrames
            // can pick the sequence up in its next pass, even within the same frame.
            w->stamp = 0;
            w->catchUp = false;
        }
    }
    if (auto* a = p->awaited) {
        p->awaited = nullptr;
        a->awaiter = nullptr;
    }
}

// Returns true when the waiter is now linked and has to stay suspended, and false when there is
// nothing to wait for and it goes on at once.
bool Runtime::AwaitSequence(Sequence::promise_type& waiter, uint64_t id) {
    for (auto* p : sequences_) {
        if (p->id != id) {
            continue;
        }
        if (p->stopped || p->wait == SequenceWait::Done) {
            return false;
        }
        if (p->awaiter) {
            Log("A sequence of " + waiter.owner->Object()->Path() +
                " waits for one that another sequence already waits for; it goes on at once");
            return false;
        }
        // Linked both ways, so that whichever of the two ends first, Unlink can clear the pointer
        // held by the other.
        p->awaiter = &waiter;
        waiter.awaited = p;
        waiter.wait = SequenceWait::Awaiting;
        // A waiter counts as suspended, which lets CleanupSequences free it if it is stopped while
        // waiting.
        waiter.running = false;
        return true;
    }
    return false; // ended and freed already
}

bool Runtime::HasSequence(const Behaviour* owner, const std::string& name) const {
    for (auto* p : sequences_) {
        if (p->owner == owner && !p->stopped && p->wait != SequenceWait::Done && p->name == name) {
            return true;
        }
    }
    return false;
}

// Frees sequences that ended or were stopped, except one that is executing, such as a sequence
// that stops itself: destroying a coroutine that is not suspended is undefined. It stays in the
// list for a later cleanup.
void Runtime::CleanupSequences() {
    std::erase_if(sequences_, [](Sequence::promise_type* p) {
        if ((p->stopped || p->wait == SequenceWait::Done) && !p->running) {
            // Cuts the links while the promise still exists; destroying the frame destroys the
            // promise too, and other sequences must not keep pointers to it.
            Unlink(p);
            Sequence::Handle::from_promise(*p).destroy();
            return true;
        }
        return false;
    });
    sequencesDirty_ = false;
}

namespace {
// Sets the state before resuming, so that the wait chosen by the body is not overwritten
// afterwards.
void Resume(Sequence::promise_type* p) {
    p->running = true;
    p->wait = SequenceWait::Running;
    Sequence::Handle::from_promise(*p).resume();
}
} // namespace

void Runtime::ResumeSequences(SequenceWait wait) {
    // Sequences started during this pass lie beyond the count and are not resumed by it.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        auto* p = sequences_[i];
        if (p->stopped || p->wait != wait) {
            continue;
        }
        uint64_t now = wait == SequenceWait::FixedStep ? fixedStepCount_ : endOfFramePass_;
        // Only a stamp older than the current count passes; a sequence stamped with this count
        // waits for the next one.
        if (p->stamp < now) {
            Resume(p);
        }
    }
}

void Runtime::ResumeSecondsAndFrames() {
    bool progressed = true;
    // Repeats until a full pass resumes nothing, because a resumed sequence may release another
    // that stands earlier in the list.
    while (progressed) {
        progressed = false;
        for (size_t i = 0; i < sequences_.size(); ++i) {
            auto* p = sequences_[i];
            if (p->stopped) {
                continue;
            }
            if (p->wait == SequenceWait::NextFrame && p->stamp < frameCount_) {
                Resume(p);
                progressed = true;
            } else if (p->wait == SequenceWait::Seconds && p->due <= time_ + kTimeEpsilon &&
                       (p->stamp < frameCount_ || p->catchUp)) {
                // Makes delays count from when the wait was due, not from the frame that noticed
                // it. The minimum keeps the base from running ahead of time_ when the epsilon lets
                // a wait end slightly early.
                sequenceBase_ = std::min(p->due, time_);
                Resume(p);
                sequenceBase_ = time_;
                progressed = true;
            }
        }
    }
}

// ---------------------------------------------------------------- frame

void Runtime::SetHeld(bool held) {
    // Systems are told only of a change. While held, Step returns before it counts a frame or
    // advances any clock.
    if (held == held_) {
        return;
    }
    held_ = held;
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
        systemOrder_[i]->OnHeld(held);
    }
}

namespace {
// Raises a depth counter for as long as it lives, so nested scopes add up and an exception still
// undoes the count. LoadSceneNow reads the counter and puts the load off while it is above zero.
struct CallbackScope {
    explicit CallbackScope(int& depth) : depth_(depth) { ++depth_; }
    ~CallbackScope() { --depth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    int& depth_;
};
} // namespace

void Runtime::Step(float dt) {
    if (held_) {
        return;
    }
    CallbackScope scope(callbackDepth_);
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // Scaled time feeds fixed steps, delayed calls, timed sequences and delayed destroys, so a
    // timeScale of 0 stops them while the unscaled clock goes on.
    deltaTime_ = dt * timeScale;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    sequenceBase_ = time_;
    input_.BeginFrame();

    // Starts what was queued since the last frame. The same call is repeated before OnFrame for
    // behaviours that the input stage or a fixed step has added or activated.
    RunPendingStarts();
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
        systemOrder_[i]->OnInputStage();
    }

    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // Spends the accumulated time in whole steps: with a step of 0.02, a frame of 0.05 runs two
    // and leaves 0.01. A step length of 0 or less turns fixed steps off; subtracting 0 would never
    // finish.
    while (fixedDeltaTime > 0 && fixedAccumulator_ + kTimeEpsilon >= fixedDeltaTime &&
           steps++ < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime;
        inFixedStep_ = true;
        ForEachBehaviour(kCallsFixedStep, [](Behaviour* b) { b->OnFixedStep(); });
        // Raised before the sequences are resumed, so that those stamped with the previous count
        // are let through.
        ++fixedStepCount_;
        ResumeSequences(SequenceWait::FixedStep);
        inFixedStep_ = false;
    }
    // The epsilon can admit a step slightly early, which leaves a tiny negative remainder.
    if (fixedAccumulator_ < 0) {
        fixedAccumulator_ = 0;
    }

    RunPendingStarts();
    ForEachBehaviour(kCallsFrame, [](Behaviour* b) { b->OnFrame(); });
    RunDelayedCalls();
    ResumeSecondsAndFrames();
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
        systemOrder_[i]->OnAnimationStage(deltaTime_);
    }
    ForEachBehaviour(kCallsAfterFrame, [](Behaviour* b) { b->OnAfterFrame(); });
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
        systemOrder_[i]->OnRenderStage();
    }
    ++endOfFramePass_;
    ResumeSequences(SequenceWait::EndOfFrame);

    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (d.due <= time_ + kTimeEpsilon && d.object) {
                MarkDestroyed(d.object.Get());
            }
        }
        std::erase_if(delayedDestroys_,
                      [](const DelayedDestroy& d) { return !d.object || d.object->IsDestroyed(); });
    }
    FlushDestroys();
    // FlushDestroys returns early when nothing was destroyed, so ended sequences need this call of
    // their own.
    CleanupSequences();

    if (build_) {
        ContinueBuild(false); // loads asked for meanwhile wait for it
        return;
    }
    if (!asyncLoads_.empty()) {
        // Progress counts frames, not work done: from 0 it goes to 0.3, 0.6 and 0.9, then stays
        // there until activation is allowed. Complete sets it to 1.
        for (auto& op : asyncLoads_) {
            op->progress = std::min(0.9f, op->progress + 0.3f);
        }
        auto ready = std::find_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& op) {
            return op->progress >= 0.9f && op->allowSceneActivation;
        });
        if (ready != asyncLoads_.end()) {
            // Copied before the erase, which invalidates the iterator and drops the list's share
            // of the operation.
            auto op = *ready;
            asyncLoads_.erase(ready);
            // This load replaces a plain one asked for earlier. Clearing first keeps a request
            // that the new scene's callbacks make.
            pendingScene_.clear();
            DoLoadScene(op->scene, false, op);
        }
    }
    if (!pendingScene_.empty() && !build_) {
        std::string name;
        // Emptied before loading, so that a LoadScene from the new scene's callbacks is kept for
        // the next frame.
        name.swap(pendingScene_);
        DoLoadScene(name);
    }
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name) {
    // Only notes the name for the end of a Step; a later call replaces an earlier one.
    pendingScene_ = name;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene = name;
    asyncLoads_.push_back(op);
    return op;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    if (callbackDepth_ > 0) {
        Log("LoadSceneNow(\"" + name +
            "\") called from a callback inside a frame: the scene loads at the end of the frame "
            "(use LoadScene)");
        LoadScene(name);
        return false;
    }
    // The flag is cleared to learn whether this load fails, then joined with its old value so that
    // an earlier failure stays recorded.
    bool before = sceneLoadError_;
    sceneLoadError_ = false;
    DoLoadScene(name, true);
    bool ok = !sceneLoadError_;
    sceneLoadError_ = sceneLoadError_ || before;
    return ok;
}

std::vector<SceneObject*>& Runtime::RootList(const SceneObject* o) {
    return o->staged_ ? stagedRoots_ : roots_;
}

void Runtime::Complete(const std::shared_ptr<SceneLoadOperation>& op) {
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

// A registered builder takes precedence over the sources. Without one, a staged source is
// preferred, and the current scene then stays until FinishBuild; otherwise the current scene is
// unloaded before the new one is built.
void Runtime::DoLoadScene(const std::string& name, bool atOnce,
                          std::shared_ptr<SceneLoadOperation> op) {
    CallbackScope scope(callbackDepth_);
    if (build_) {
        DiscardBuild(); // a load now replaces the one under way (its scene never came)
    }
    sceneLoadFailure_.clear();
    if (stagedSource_ && !scenes_.count(name)) {
        build_ = stagedSource_(*this, name);
        buildScene_ = name;
        buildOp_ = std::move(op);
        buildFrames_ = 0;
        ContinueBuild(atOnce);
        return;
    }
    // Checked before UnloadScene, so a scene that fails the check leaves the current one standing.
    // A builder that fails later does so after the unload.
    if (sceneCheck_ && sceneSource_ && !scenes_.count(name) && !sceneCheck_(*this, name)) {
        SceneLoadFailed(name);
        Complete(op);
        return;
    }
    UnloadScene();
    sceneName_ = name;
    SceneBuilder* builder = nullptr;
    if (auto it = scenes_.find(name); it != scenes_.end()) {
        builder = &it->second;
    } else if (sceneSource_) {
        builder = &sceneSource_;
    }
    bool ok = false;
    if (builder) {
        BeginBatch();
        ok = (*builder)(*this, name);
        EndBatch();
    } else {
        Log("No scene named \"" + name + "\"");
    }
    // Completed on failure as well, so code waiting for isDone does not wait forever.
    Complete(op);
    if (!ok) {
        SceneLoadFailed(name);
        return;
    }
    Log("Scene loaded: " + name);
    Notify(listeners_, name);
}

void Runtime::UnloadScene() {
    // Systems are told while the outgoing objects still exist.
    for (size_t i = 0; i < systemOrder_.size(); ++i) {
        systemOrder_[i]->OnSceneUnloading();
    }
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) {
        if (!r->survivesLoads_) {
            MarkDestroyed(r);
        }
    }
    FlushDestroys();
    CleanupSequences();
}

void Runtime::ContinueBuild(bool atOnce) {
    CallbackScope scope(callbackDepth_);
    ++buildFrames_;
    // Once kMaxSceneBuildFrames is reached, the remaining pieces are built in one go, whatever the
    // limits say.
    const bool limited = !atOnce && buildFrames_ < kMaxSceneBuildFrames &&
                         (sceneBuildPiecesPerFrame > 0 || sceneBuildMsPerFrame > 0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start =
        limited && sceneBuildMsPerFrame > 0 ? Clock::now() : Clock::time_point{};
    bool done = false;
    // While this is set, new objects and components go into the staged lists, so Find does not see
    // the half-built scene and its callbacks do not run.
    staging_ = true;
    for (int pieces = 1; !done; ++pieces) {
        // The limits are checked after a piece, so each frame makes progress even when one piece
        // exceeds the time budget.
        done = build_->Advance();
        if (!done && limited) {
            if (sceneBuildPiecesPerFrame > 0 && pieces >= sceneBuildPiecesPerFrame) {
                break;
            }
            if (sceneBuildMsPerFrame > 0 &&
                std::chrono::duration<double, std::milli>(Clock::now() - start).count() >=
                    sceneBuildMsPerFrame) {
                break;
            }
        }
    }
    staging_ = false;
    if (done) {
        FinishBuild();
    }
}

void Runtime::FinishBuild() {
    // Moved out first, because DiscardBuild clears both members and they are still needed to
    // report the failure.
    std::string name = std::move(buildScene_);
    std::shared_ptr<SceneLoadOperation> op = std::move(buildOp_);
    bool ok = build_->Succeeded();
    if (!ok) {
        DiscardBuild();
        Complete(op);
        SceneLoadFailed(name);
        return;
    }
    build_.reset();
    UnloadScene();
    sceneName_ = name;
    // The new scene joins the world as a scene built at once would: its roots after the ones
    // that survive, its components created together once all of it stands.
    BeginBatch();
    for (auto& o : stagedObjects_) {
        // From here on RootList sends the object to roots_, where its root is about to be added.
        o->staged_ = false;
        objects_.push_back(std::move(o));
    }
    stagedObjects_.clear();
    roots_.insert(roots_.end(), stagedRoots_.begin(), stagedRoots_.end());
    stagedRoots_.clear();
    batchCreated_.insert(batchCreated_.end(), stagedCreated_.begin(), stagedCreated_.end());
    stagedCreated_.clear();
    EndBatch();
    Complete(op);
    Log("Scene loaded: " + name);
    Notify(listeners_, name);
}

void Runtime::DiscardBuild() {
    build_.reset();
    buildScene_.clear();
    buildOp_.reset();
    for (SceneObject* r : stagedRoots_) {
        // Marks without detaching, so stagedRoots_ is not edited during the loop.
        MarkSubtreeDestroyed(r);
    }
    stagedRoots_.clear();
    for (auto& o : stagedObjects_) {
        o->staged_ = false;
        // Also covers staged objects that the walk from the roots did not reach. FlushDestroys
        // works on objects_ alone and frees only what is marked, so they are handed over in that
        // state.
        o->token_->target = nullptr;
        objects_.push_back(std::move(o));
    }
    stagedObjects_.clear();
    stagedCreated_.clear();
    anyDestroyed_ = true;
    FlushDestroys();
}

void Runtime::SceneLoadFailed(const std::string& name) {
    sceneLoadError_ = true;
    Log("Scene failed to load: " + name +
        (sceneLoadFailure_.empty() ? "" : " (" + sceneLoadFailure_ + ")"));
    Notify(failedListeners_, name);
}

void Runtime::Notify(std::vector<Listener>& listeners, const std::string& name) {
    // Drops listeners whose owner is gone. The owner is tested again in the loop, because one
    // listener may destroy the owner of a later one.
    std::erase_if(listeners, [](const Listener& l) { return l.hasOwner && !l.owner->target; });
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (!listeners[i].hasOwner || listeners[i].owner->target) {
            auto fn = listeners[i].fn; // the listener may add listeners
            fn(name);
        }
    }
}

void Runtime::AddSceneLoadedListener(Component* owner, SceneLoadedListener listener) {
    // The separate flag tells a listener without an owner, which Notify never drops, from one
    // whose owner has been destroyed.
    listeners_.push_back({owner ? owner->Token() : nullptr, owner != nullptr, std::move(listener)});
}

void Runtime::AddSceneLoadFailedListener(Component* owner, SceneLoadedListener listener) {
    failedListeners_.push_back(
        {owner ? owner->Token() : nullptr, owner != nullptr, std::move(listener)});
}

// ---------------------------------------------------------------- focus, pause, platform

void Runtime::SetFocus(bool focused) {
    CallbackScope scope(callbackDepth_);
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Asks for created_ where ForEachBehaviour asks for started_, so a behaviour can hear of
        // focus before its OnStart.
        if ((b->Type()->Callbacks() & kCallsFocus) && b->created_ && b->IsActiveAndEnabled()) {
            b->OnFocus(focused);
        }
    }
}

void Runtime::SetPaused(bool paused) {
    // Makes a LoadSceneNow from inside OnPause wait for the end of a frame, so behaviours_ is not
    // purged during this loop.
    CallbackScope scope(callbackDepth_);
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if ((b->Type()->Callbacks() & kCallsPause) && b->created_ && b->IsActiveAndEnabled()) {
            b->OnPause(paused);
        }
    }
}

void Runtime::Quit() {
    // Set before the hook, so that code called from it already sees the request.
    quitRequested_ = true;
    if (onQuit) {
        onQuit();
    }
}

void Runtime::OpenUrl(const std::string& url) {
    if (onOpenUrl) {
        onOpenUrl(url);
    } else {
        Log("Open address: " + url);
    }
}

} // namespace engine
