#pragma once

#include "engine/core/Arg.h"
#include "engine/core/Input.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class Behaviour;
class Component;
struct MethodInfo;

// An engine subsystem that takes part in the frame (pointer routing, animation, audio, ...).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnInputStage() {}
    virtual void OnAnimationStage(float dt) { (void)dt; }
    virtual void OnRenderStage() {}
    virtual void OnSceneUnloading() {}
    // The runtime was held or released (see Runtime::SetHeld).
    virtual void OnHeld(bool held) { (void)held; }
};

enum class Receiver { Optional, Required };

// An asynchronous scene load: progress rises over a few frames, then the scene replaces the
// current one at the end of a frame (when activation is allowed).
struct SceneLoadOperation {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The world: scene objects, behaviours, sequences, delayed calls, time and scenes.
//
// Frame order (Step):
//   pending OnStart calls -> input and pointer events -> fixed steps (OnFixedStep, then the
//   sequences waiting for the fixed step, as many steps as the accumulated time needs) ->
//   pending OnStart calls -> OnFrame -> delayed calls due -> sequences waiting for seconds or
//   the next frame -> animation stage (clip events fire here) -> OnAfterFrame -> render stage ->
//   sequences waiting for the end of the frame -> deferred destroys -> pending scene load (or
//   the next pieces of a scene being built, see SetStagedSceneSource).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime most recently created (nullptr when none). Runtimes may be destroyed in
    // any order; code that has an object or a behaviour asks it for its World() instead.
    static Runtime* Current();

    // --- Objects
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Marks the object (and its subtree) destroyed at once; frees it at the end of the frame.
    // From the mark on it is gone for every lookup: its parent's Children(), ChildCount() and
    // Child(i) no longer list it, and Find() does not find it.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    // Copies a template with its components and field values; references that pointed inside
    // the template point inside the copy. The copy is active as the template is.
    SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                             bool keepWorld = false);
    // The first object of that name, or that path from a root ("Canvas/Baby"): active objects
    // first, then inactive ones. When no root starts the path, it may begin at any object
    // below one ("PopUps/PopUpRate" under "Canvas").
    SceneObject* Find(const std::string& nameOrPath) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    void MarkSurvivesLoads(SceneObject* object);
    size_t ObjectCount() const { return objects_.size(); }

    // While a batch is open, behaviours added are created (OnCreate) only when it closes,
    // so that a whole tree and its fields are in place first. Batches nest.
    void BeginBatch();
    void EndBatch();

    // --- Calls by name
    // Calls the method on every behaviour of the object.
    bool SendNamed(SceneObject* object, const std::string& method, const Arg& arg = {},
                   Receiver receiver = Receiver::Optional);
    // The same on the object and every object below it.
    void BroadcastNamed(SceneObject* object, const std::string& method, const Arg& arg = {});
    // Calls one component's method by name; false when it has none.
    static bool Invoke(Component& component, const std::string& method, const Arg& arg = {});

    // --- Time
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Scaled frame time; during a fixed step, the fixed step length.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    uint64_t FrameCount() const { return frameCount_; }
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;

    // Runs one frame of the given length (unscaled seconds).
    void Step(float dt);
    // While held (a portrait screen asking to be turned round), Step runs nothing: the game's
    // clocks, sequences, timers and animations stand still, and the systems pause what they
    // drive on their own (the sound device plays silence); all of it carries on when released.
    void SetHeld(bool held);
    bool Held() const { return held_; }

    // --- Scenes
    using SceneBuilder = std::function<bool(Runtime&, const std::string&)>;
    // A scene made in code; takes precedence over the scene source.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Builds scenes by name (the asset loader); returns false on error.
    void SetSceneSource(SceneBuilder source) { sceneSource_ = std::move(source); }
    // Asked before the current scene is unloaded for a scene the source would build: false
    // keeps the current scene (the check logs why) and counts as a scene load error.
    void SetSceneCheck(SceneBuilder check) { sceneCheck_ = std::move(check); }
    // Scenes built a piece at a time (SceneBuild), ahead of the scene source and its check for
    // every name not registered in code. A load the frame asks for (LoadScene, LoadSceneAsync)
    // starts its build at the end of that frame and goes on at the end of the next ones, each
    // within the budget below, while the current scene keeps running; at the end of the frame
    // the build is done, the current scene is unloaded and the new one created, its behaviours
    // in file order, exactly as a scene built at once. A build that fails leaves the current
    // scene in place. Loads asked for meanwhile wait for it. LoadSceneNow builds at once.
    using StagedSceneSource =
        std::function<std::unique_ptr<SceneBuild>(Runtime&, const std::string&)>;
    void SetStagedSceneSource(StagedSceneSource source) { stagedSource_ = std::move(source); }
    // How much of a build one frame's end does: pieces or milliseconds of wall time, whichever
    // comes first; 0 and 0 (the default, and the deterministic clock's) is the whole build at
    // once. At least one piece a frame; the frame kMaxSceneBuildFrames finishes the build.
    int sceneBuildPiecesPerFrame = 0;
    double sceneBuildMsPerFrame = 0;
    static constexpr int kMaxSceneBuildFrames = 30;
    // A staged build is under way (its scene not loaded yet).
    bool SceneBuilding() const { return build_ != nullptr; }
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads a scene now, outside a frame (start-up and tests); true when it loaded. Called from
    // inside a frame, a scene load or a focus change (a behaviour's callback), it would free
    // objects those still walk: it logs one line and loads the scene at the end of the frame
    // instead, as LoadScene does, and returns false.
    bool LoadSceneNow(const std::string& name);
    const std::string& SceneName() const { return sceneName_; }
    using SceneLoadedListener = std::function<void(const std::string&)>;
    // The listener lives as long as the owner (a component) does; nullptr means forever.
    void AddSceneLoadedListener(Component* owner, SceneLoadedListener listener);
    // Told the name of a scene that failed to load: its check refused it (the current scene
    // stays) or its build failed (the current scene is gone). Lives as long as the owner.
    void AddSceneLoadFailedListener(Component* owner, SceneLoadedListener listener);
    // For a scene check or source that fails: why, for the failure's log line.
    void SetSceneLoadFailure(std::string why) { sceneLoadFailure_ = std::move(why); }
    bool HasSceneLoadError() const { return sceneLoadError_; }
    // A hint that this scene is loaded soon (a transition's cover is closing): the backend may
    // start reading its pictures. Changes nothing the game sees.
    std::function<void(const std::string&)> onSceneComing;
    void SceneComing(const std::string& name) {
        if (onSceneComing) {
            onSceneComing(name);
        }
    }

    // --- Focus and pause, broadcast to every behaviour.
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    // --- Input and screen
    Input& GetInput() { return input_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    // The screen's edges that a notch, a camera hole or rounded corners may hide, in pixels,
    // as the device reports them (zero where it reports nothing).
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    const Insets& ScreenInsets() const { return screenInsets_; }
    void SetScreenInsets(const Insets& insets) { screenInsets_ = insets; }
    // Quitting and opening addresses: the backend decides what they do.
    std::function<void()> onQuit;
    std::function<void(const std::string&)> onOpenUrl;
    void Quit();
    // While set, the backend keeps the device's screen from dimming or sleeping by itself.
    bool keepScreenAwake = false;
    void OpenUrl(const std::string& url);
    bool QuitRequested() const { return quitRequested_; }

    // --- Systems
    template <class S> S& System() {
        auto it = systems_.find(typeid(S));
        if (it == systems_.end()) {
            auto s = std::make_unique<S>(*this);
            S& ref = *s;
            systemOrder_.push_back(s.get());
            systems_.emplace(typeid(S), std::move(s));
            return ref;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S> S* FindSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // --- Internal: used by Behaviour, SceneObject and Sequence.
    void RegisterSequence(Sequence::promise_type* p);
    void StopSequences(Behaviour* owner, const std::string* name, uint64_t id);
    // Makes `waiter` wait for the sequence `id`; false (go on at once) when that one is over.
    bool AwaitSequence(Sequence::promise_type& waiter, uint64_t id);
    bool HasSequence(const Behaviour* owner, const std::string& name) const;
    void NameSequence(const Behaviour* owner, uint64_t id, const std::string& name);
    double SequenceBaseTime() const { return sequenceBase_; }
    uint64_t FixedStepCount() const { return fixedStepCount_; }
    uint64_t EndOfFramePass() const { return endOfFramePass_; }
    void ScheduleCall(Behaviour* target, const std::string& method, float delay, float period,
                      const Arg& arg);
    void CancelCalls(Behaviour* target, const std::string* method);
    bool HasCall(const Behaviour* target, const std::string* method) const;
    void OnComponentAdded(Component* c);
    void OnActivated(SceneObject* o);
    void QueueStart(Behaviour* b);
    size_t SequenceCount() const { return sequences_.size(); }
    size_t PendingCallCount() const { return calls_.size(); }

private:
    friend class SceneObject;
    struct DelayedCall {
        Ref<Behaviour> target;
        const MethodInfo* method;
        Arg arg;
        double due;
        float period; // < 0: once
        uint64_t order;
        bool cancelled;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    struct Listener {
        LifeTokenPtr owner; // empty: forever
        bool hasOwner;
        SceneLoadedListener fn;
    };

    void RunPendingStarts();
    void ResumeSequences(SequenceWait wait);
    void ResumeSecondsAndFrames();
    void CleanupSequences();
    void StopSequence(Sequence::promise_type* p);
    static void Unlink(Sequence::promise_type* p);
    void RunDelayedCalls();
    void FlushDestroys();
    void MarkDestroyed(SceneObject* o);
    void MarkSubtreeDestroyed(SceneObject* o);
    void DoLoadScene(const std::string& name, bool atOnce = false,
                     std::shared_ptr<SceneLoadOperation> op = nullptr);
    void UnloadScene();
    void ContinueBuild(bool atOnce);
    void FinishBuild();
    void DiscardBuild();
    static void Complete(const std::shared_ptr<SceneLoadOperation>& op);
    // The list a root object stands in: the world's, or the staged build's.
    std::vector<SceneObject*>& RootList(const SceneObject* o);
    void SceneLoadFailed(const std::string& name);
    static void Notify(std::vector<Listener>& listeners, const std::string& name);
    void CreateBehaviours(SceneObject* o);
    template <class F> void ForEachBehaviour(unsigned callback, F&& f);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Sequence::promise_type*> sequences_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Listener> listeners_;
    std::vector<Listener> failedListeners_;
    std::unordered_map<std::string, SceneBuilder> scenes_;
    SceneBuilder sceneSource_;
    SceneBuilder sceneCheck_;
    StagedSceneSource stagedSource_;
    // The staged build under way: what it made stays here until it is done.
    std::unique_ptr<SceneBuild> build_;
    std::string buildScene_;
    std::shared_ptr<SceneLoadOperation> buildOp_;
    int buildFrames_ = 0;
    bool staging_ = false; // while a piece of the build runs
    std::vector<SceneObject*> stagedRoots_;
    std::vector<std::unique_ptr<SceneObject>> stagedObjects_;
    std::vector<Component*> stagedCreated_;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<RuntimeSystem*> systemOrder_;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    std::string pendingScene_;
    std::string sceneName_;
    std::string sceneLoadFailure_;
    Input input_;
    double time_ = 0, unscaledTime_ = 0, sequenceBase_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0, fixedStepCount_ = 0, endOfFramePass_ = 0;
    uint64_t nextId_ = 1, nextCallOrder_ = 0;
    int batchDepth_ = 0;
    std::vector<Component*> batchCreated_;
    bool inFixedStep_ = false;
    bool anyDestroyed_ = false;
    bool sequencesDirty_ = false;
    bool sceneLoadError_ = false;
    bool quitRequested_ = false;
    bool held_ = false;
    int screenWidth_ = 1920, screenHeight_ = 1080;
    Insets screenInsets_;
    int callbackDepth_ = 0; // > 0 while a frame, a scene load or a focus change runs callbacks
};

} // namespace engine
