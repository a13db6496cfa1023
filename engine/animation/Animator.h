#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Animator;

// The animator's "controller" field: a controller asset, plus the animator it belongs to so that
// reading it from a scene can queue the check of the clips' event methods. Assigning copies only
// the asset.
struct AnimatorControllerSlot {
    AnimatorControllerPtr asset;
    Animator* owner = nullptr;

    AnimatorControllerSlot() = default;
    AnimatorControllerSlot(const AnimatorControllerSlot&) = delete;
    AnimatorControllerSlot& operator=(const AnimatorControllerSlot& o) {
        asset = o.asset;
        return *this;
    }
    AnimatorControllerSlot& operator=(AnimatorControllerPtr a) {
        asset = std::move(a);
        return *this;
    }
    const AnimatorController* get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <> struct FieldCodec<AnimatorControllerSlot> {
    static constexpr bool kIsReference = false;
    // A controller asset name. Once the scene is built, checks that every event of its clips has
    // a method on a behaviour of the animator's object.
    static bool Read(const nlohmann::json& j, AnimatorControllerSlot& out, FieldContext& ctx,
                     std::string& err);
};

// Plays an animator controller on its object: parameters, states, transitions, property curves
// and clip events. The AnimationSystem advances every active and enabled animator once a frame in
// the animation stage. Disabling the animator (or its object) pauses it where it is; it enters
// its controller's default state when it first runs or is first used.
class Animator : public Component {
public:
    Animator();

    AnimatorControllerSlot controller;
    // The playback speed of the whole controller (each state's speed multiplies it).
    float speed = 1;

    static void Describe(TypeInfo<Animator>& t);
    void OnAttach() override;
    void OnDetach() override;

    // Starts the state from its beginning (or a fraction of its length), also when it is the
    // current state. An unknown state logs one line and changes nothing.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Starts the state like Play and blends the animated numbers into it over a fraction of the
    // state's length.
    void CrossFade(const std::string& stateName, float normalizedDuration,
                   float normalizedOffset = 0);
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, float offsetSeconds = 0);
    // The same with a layer argument; a controller has one layer, so any layer means it.
    void Play(const std::string& stateName, int layer, float normalizedTime) {
        (void)layer;
        Play(stateName, normalizedTime);
    }
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer,
                   float normalizedOffset) {
        (void)layer;
        CrossFade(stateName, normalizedDuration, normalizedOffset);
    }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    bool HasState(const std::string& stateName) const;
    // "" when there is no controller.
    std::string CurrentStateName();
    bool IsInState(const std::string& stateName);
    // Time in the current state in passes of its clip (1.5 = one and a half passes).
    float NormalizedTime();
    // Seconds of one pass of the current state.
    float CurrentStateLength();
    // The current state's blend-in is still under way.
    bool IsInTransition() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }

    // Every clip event of the controller names a method of a behaviour on this object; otherwise
    // false and an error naming the object, the clips and the methods.
    bool CheckEventReceivers(std::string& error) const;

    // One step of playback by dt seconds of scaled game time (the AnimationSystem calls this).
    void Advance(float dt);

private:
    struct ParameterValue {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    enum class Target { None, PosX, PosY, PosZ, ScaleX, ScaleY, ScaleZ, RotZ, Active, Component };
    struct Binding {
        Ref<SceneObject> object;
        Ref<Component> component;
        Target target = Target::None;
        int id = -1;
        bool bound = false;
        bool reported = false;
        bool lost = false; // bound once, then its target was destroyed
    };
    enum class EventResult { Done, Gone, Interrupted };

    bool Ready();
    int StateToPlay(const std::string& stateName);
    void Reset();
    void Enter(int state, double time, float blendSeconds);
    int ParameterIndex(const std::string& name, AnimatorController::ParameterType type,
                       const char* what);
    bool ConditionsHold(const AnimatorController::Transition& tr) const;
    bool ExitGateOpen(const AnimatorController::Transition& tr) const;
    double NextExitCrossing(const AnimatorController::Transition& tr, double from) const;
    void Take(int transition);
    float StateRate() const;
    EventResult FireEvents(double from, double to, bool inclusive);
    EventResult FireEvent(const AnimationClip& clip, const AnimationClip::Event& ev);
    std::vector<Binding>& BindingsFor(const AnimationClip& clip);
    bool Bind(Binding& b, const AnimationClip& clip, const AnimationClip::Curve& curve);
    float Read(const Binding& b) const;
    void Write(Binding& b, float value);
    void ApplyPose();
    void LogOnce(const std::string& key, const std::string& line);
    std::string Where() const;

    const AnimatorController* ready_ = nullptr;
    AnimatorControllerPtr keep_; // keeps ready_ alive while a new controller is assigned
    std::vector<ParameterValue> values_;
    int state_ = -1;
    double time_ = 0;      // seconds of clip time since the state was entered
    bool fresh_ = true;    // no time has been played in the state yet: events at its start are due
    uint64_t entries_ = 0; // counts state entries, so an event that plays a state is noticed
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
    std::vector<float> blendFrom_;
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
    std::set<std::string> reported_;
};

} // namespace engine
