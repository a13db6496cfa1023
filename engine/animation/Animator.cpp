/*
 * Plays an AnimatorController's states on one scene object. Each frame Advance lets Ready adopt
 * the assigned controller, takes transitions, fires the clip events that playback passes and
 * writes the pose. Play, the cross fades, transitions and the default state all start a state
 * through Enter, which raises entries_. Events and activation run game code that may destroy the
 * animator, play a state or swap the controller, so the callers compare a life token and entries_
 * before and after. Bindings tie each clip curve to an object or component property and are looked
 * up again when the target is lost.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using PType = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// Later than any real time, so an exit that can't be crossed any more fails the comparison with
// the end of the frame.
constexpr double kNever = std::numeric_limits<double>::infinity();
// More than this many state changes in one frame means transitions that keep firing each other;
// the rest wait for the next frame.
constexpr int kMaxTransitionsPerFrame = 8;
// A long frame on a very short looping clip fires at most this many laps of events.
constexpr double kMaxLapsPerFrame = 10000;

const char* TypeName(PType t) {
    switch (t) {
    case PType::Bool:
        return "bool";
    case PType::Int:
        return "int";
    case PType::Float:
        return "float";
    case PType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// A null clears the slot and a string loads the controller by name. The receiver check looks at
// the object's other components, so it is deferred instead of running while this field is read. It
// captures a Ref and not the bare pointer, and passes if the animator is gone by then.
bool FieldCodec<AnimatorControllerSlot>::Read(const nlohmann::json& j, AnimatorControllerSlot& out,
                                              FieldContext& ctx, std::string& err) {
    if (j.is_null()) {
        out.asset.reset();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a controller name (string)";
        return false;
    }
    out.asset = AssetCache::Get<AnimatorController>(j.get<std::string>(), err);
    if (!out.asset) {
        return false;
    }
    if (out.owner) {
        Ref<Animator> self(out.owner);
        ctx.Defer([self](std::string& error) {
            Animator* a = self.Get();
            return !a || a->CheckEventReceivers(error);
        });
    }
    return true;
}

// Gives the slot its way back to this animator; without an owner the field codec skips the
// receiver check.
Animator::Animator() {
    controller.owner = this;
}

void Animator::Describe(TypeInfo<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
}

void Animator::OnAttach() {
    World().System<AnimationSystem>().Add(this);
}

// Uses FindSystem and accepts null, so detaching also works when there is no animation system to
// leave.
void Animator::OnDetach() {
    if (auto* s = World().FindSystem<AnimationSystem>()) {
        s->Remove(this);
    }
}

// Looks for a receiver for each event of each state's clip, with the same test FireEvent uses at
// run time. It collects all the misses into one error instead of stopping at the first. Without a
// controller or an object there is nothing to check, and it passes.
bool Animator::CheckEventReceivers(std::string& error) const {
    const AnimatorController* c = controller.get();
    SceneObject* o = Object();
    if (!c || !o) {
        return true;
    }
    std::string missing;
    std::set<std::string> seen;
    for (const auto& s : c->states) {
        if (!s.clip) {
            continue;
        }
        for (const auto& ev : s.clip->events) {
            // Clip name and function together form the key, so a clip shared by two states, or one
            // that calls the same method twice, is listed once.
            if (!seen.insert(s.clip->name + "\n" + ev.function).second) {
                continue;
            }
            bool found = false;
            for (const auto& comp : o->Components()) {
                const TypeInfoBase* t = comp->Type();
                if (!comp->IsDestroyed() && t && t->IsBehaviour() && t->FindMethod(ev.function)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                missing += (missing.empty() ? "" : "; ") + std::string("clip \"") + s.clip->name +
                           "\" calls \"" + ev.function + "\"";
            }
        }
    }
    if (missing.empty()) {
        return true;
    }
    error = "no behaviour of the object has the method an event calls: " + missing;
    return false;
}

// ---------------------------------------------------------------- set-up

std::string Animator::Where() const {
    return Object() ? Object()->Path() : std::string("(no object)");
}

// The key decides what counts as the same problem. Reset leaves reported_ alone, so a new
// controller doesn't bring back lines already logged under the same key.
void Animator::LogOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) {
        Log("Animator on " + Where() + ": " + line);
    }
}

// Forgets all that belongs to the old controller. The bindings have to go with it, since they are
// keyed by the address of its clips. entries_ is not reset, because callers further up the stack
// may be comparing it with an earlier value.
void Animator::Reset() {
    ready_ = nullptr;
    keep_.reset();
    values_.clear();
    state_ = -1;
    time_ = 0;
    fresh_ = true;
    blendDuration_ = blendElapsed_ = 0;
    blendFrom_.clear();
    bindings_.clear();
}

// Sets up playback on first use and whenever another controller has been assigned; callers go
// through it before they touch ready_ or values_. False means there is no state to play.
bool Animator::Ready() {
    const AnimatorController* c = controller.get();
    if (c == ready_) {
        return c != nullptr && state_ >= 0;
    }
    Reset();
    if (!c) {
        return false;
    }
    // Set before the checks below, so a controller without a default state is adopted once and its
    // parameters still work, while later calls return false early. keep_ owns what the raw pointer
    // refers to, even after the slot is given another asset.
    ready_ = c;
    keep_ = controller.asset;
    values_.resize(c->parameters.size());
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const auto& p = c->parameters[i];
        // A trigger starts unset whatever default the asset carries.
        values_[i].b = p.type == PType::Trigger ? false : p.defaultBool;
        values_[i].i = p.defaultInt;
        values_[i].f = p.defaultFloat;
    }
    if (c->defaultState < 0 || c->states.empty()) {
        return false;
    }
    Enter(c->defaultState, 0, 0);
    return true;
}

// Starts a state at a time in seconds, with a blend in seconds. It writes no pose; the next
// ApplyPose does. fresh_ lets events right at the start time fire, and the raised entries_ tells
// code waiting on a callback that the state was changed, even if the same state was entered again.
void Animator::Enter(int state, double time, float blendSeconds) {
    state_ = state;
    time_ = std::max(0.0, time);
    fresh_ = true;
    ++entries_;
    blendDuration_ = std::max(0.0f, blendSeconds);
    blendElapsed_ = 0;
    blendFrom_.clear();
    const AnimationClip* clip = ready_->states[state].clip.get();
    if (!clip) {
        return;
    }
    // A state entered again gets another chance at the paths that did not resolve before.
    std::vector<Binding>& bs = BindingsFor(*clip);
    // Bindings and clip curves run in parallel, so index i means the same curve in both.
    for (size_t i = 0; i < bs.size(); ++i) {
        if (!bs[i].bound) {
            Bind(bs[i], *clip, clip->curves[i]);
        }
    }
    // The blend starts from what the object shows now, not from the old clip, so it also works for
    // properties the old state never animated. Advance therefore writes the old state's pose
    // before it takes a transition.
    if (blendDuration_ > 0) {
        blendFrom_.resize(bs.size());
        for (size_t i = 0; i < bs.size(); ++i) {
            blendFrom_[i] = bs[i].bound ? Read(bs[i]) : 0;
        }
    }
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(const std::string& name, AnimatorController::ParameterType type,
                             const char* what) {
    if (!controller) {
        LogOnce("no controller", "no controller to set \"" + name + "\" on");
        return -1;
    }
    // The result is ignored on purpose: with a controller assigned, ready_ is set even if there is
    // no state to play, so parameters can still be read and set.
    Ready();
    int i = ready_->FindParameter(name);
    if (i < 0) {
        LogOnce("parameter " + name, "no parameter \"" + name + "\"");
        return -1;
    }
    PType actual = ready_->parameters[i].type;
    // A trigger is a bool that transitions clear, so the bool calls reach it too.
    if (actual != type && !(type == PType::Bool && actual == PType::Trigger)) {
        LogOnce("type " + name,
                "parameter \"" + name + "\" is a " + TypeName(actual) + ", not a " + what);
        return -1;
    }
    return i;
}

// The index from ParameterIndex also fits values_, which Ready sizes to the parameter list. On a
// wrong name or type nothing is stored.
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParameterIndex(name, PType::Bool, "bool"); i >= 0) {
        values_[i].b = value;
    }
}
// Not const, because the first call may set up the controller. A wrong name or type reads as
// false.
bool Animator::GetBool(const std::string& name) {
    int i = ParameterIndex(name, PType::Bool, "bool");
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = ParameterIndex(name, PType::Int, "int"); i >= 0) {
        values_[i].i = value;
    }
}
int Animator::GetInteger(const std::string& name) {
    int i = ParameterIndex(name, PType::Int, "int");
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParameterIndex(name, PType::Float, "float"); i >= 0) {
        values_[i].f = value;
    }
}
float Animator::GetFloat(const std::string& name) {
    int i = ParameterIndex(name, PType::Float, "float");
    return i >= 0 ? values_[i].f : 0;
}
// Stays set until a transition that tests it is taken or ResetTrigger clears it. A plain bool is
// refused here, although SetBool does reach triggers.
void Animator::SetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, PType::Trigger, "trigger"); i >= 0) {
        values_[i].b = true;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, PType::Trigger, "trigger"); i >= 0) {
        values_[i].b = false;
    }
}
// Asks the asset directly, so it neither starts playback nor logs when the name is unknown.
bool Animator::HasParameter(const std::string& name) const {
    return controller && controller.get()->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

bool Animator::HasState(const std::string& stateName) const {
    return controller && controller.get()->FindState(stateName) >= 0;
}

std::string Animator::CurrentStateName() {
    return Ready() ? ready_->states[state_].name : std::string();
}

bool Animator::IsInState(const std::string& stateName) {
    return Ready() && ready_->states[state_].name == stateName;
}

float Animator::CurrentStateLength() {
    return Ready() ? ready_->states[state_].Length() : 0;
}

// Counts whole passes too, because time_ is not wrapped in a looping state: 5 seconds into a state
// of length 2 gives 2.5.
float Animator::NormalizedTime() {
    return Ready() ? static_cast<float>(time_ / ready_->states[state_].Length()) : 0;
}

// A cross fade of duration 0, so the next pose is written at full weight.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    CrossFade(stateName, 0, normalizedTime);
}

// The state to play, or -1 after one log line saying why there is none.
int Animator::StateToPlay(const std::string& stateName) {
    if (!Ready()) {
        LogOnce("no controller", "no controller to play \"" + stateName + "\" on");
        return -1;
    }
    // Names are looked up only after Ready, so a controller assigned just before the call is the
    // one searched.
    int s = ready_->FindState(stateName);
    if (s < 0) {
        LogOnce("state " + stateName, "no state \"" + stateName + "\"");
    }
    return s;
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration,
                         float normalizedOffset) {
    int s = StateToPlay(stateName);
    if (s < 0) {
        return;
    }
    // Both fractions are of the target state's length, not the current one's. For a target of 2
    // seconds, a duration of 0.25 blends for 0.5 seconds and an offset of 0.5 starts at 1 second.
    float len = ready_->states[s].Length();
    Enter(s, normalizedOffset * len, normalizedDuration * len);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds,
                                    float offsetSeconds) {
    int s = StateToPlay(stateName);
    if (s < 0) {
        return;
    }
    // Already in seconds, so the target's length plays no part; Enter raises negative values to 0.
    Enter(s, offsetSeconds, seconds);
}

// ---------------------------------------------------------------- transitions

bool Animator::ConditionsHold(const AnimatorController::Transition& tr) const {
    // All conditions must hold, so a transition without conditions is always ready as far as this
    // test goes.
    for (const auto& c : tr.conditions) {
        const ParameterValue& v = values_[c.parameter];
        PType type = ready_->parameters[c.parameter].type;
        bool ok = false;
        switch (c.mode) {
        case Mode::True:
            ok = v.b;
            break;
        case Mode::False:
            ok = !v.b;
            break;
        case Mode::Equals:
            // The threshold is a float and is cut toward zero here, so 2.0 matches an int of 2.
            ok = v.i == static_cast<int>(c.threshold);
            break;
        case Mode::NotEquals:
            ok = v.i != static_cast<int>(c.threshold);
            break;
        case Mode::Greater:
            // Int parameters are compared with the uncut threshold: 3 is greater than 2.5, while 2
            // is not.
            ok = type == PType::Int ? v.i > c.threshold : v.f > c.threshold;
            break;
        case Mode::Less:
            ok = type == PType::Int ? v.i < c.threshold : v.f < c.threshold;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A looping state with an exit time below one pass may leave at that point of every pass; it is
// reached only by crossing it. Otherwise the exit time is a threshold: once passed, it stays open.
bool Animator::ExitGateOpen(const AnimatorController::Transition& tr) const {
    const auto& s = ready_->states[state_];
    // Left to NextExitCrossing. As a threshold it would stay open from the first pass on and let
    // the state leave at any moment.
    if (s.loop && tr.exitTime < 1) {
        return false;
    }
    // The tiny margin keeps rounding from holding the gate shut when time_ has just been cut to
    // this very point.
    return time_ >= tr.exitTime * s.Length() - 1e-9;
}

// Gives the first time strictly after from at which the exit point is crossed, or kNever.
// ExitGateOpen covers a threshold that has already been reached.
double Animator::NextExitCrossing(const AnimatorController::Transition& tr, double from) const {
    const auto& s = ready_->states[state_];
    double len = s.Length();
    double e = tr.exitTime;
    if (s.loop && e < 1) {
        // Guesses the pass and then steps forward until the result lies after from. With length 2,
        // exit time 0.25 and from 3, k is floor(1.25) = 1 and x is 2.5, which is too early, so the
        // result is 4.5.
        double k = std::max(0.0, std::floor(from / len - e));
        double x = (e + k) * len;
        while (x <= from) {
            x += len;
        }
        return x;
    }
    double x = e * len;
    return x > from ? x : kNever;
}

// Uses up the triggers this transition tests, so that one SetTrigger doesn't drive a second
// transition; other triggers stay set. The offset is a fraction of the target's length, while the
// duration is passed on as seconds.
void Animator::Take(int transition) {
    const auto& tr = ready_->transitions[transition];
    for (const auto& c : tr.conditions) {
        if (ready_->parameters[c.parameter].type == PType::Trigger) {
            values_[c.parameter].b = false;
        }
    }
    Enter(tr.to, tr.offset * ready_->states[tr.to].Length(), tr.duration);
}

// Clip seconds per animator second. Without a speed parameter the factor is 1; a negative product
// counts as 0, so time stands still and never runs backwards.
float Animator::StateRate() const {
    const auto& s = ready_->states[state_];
    float r = s.speed * (s.speedParameter >= 0 ? values_[s.speedParameter].f : 1.0f);
    return std::max(0.0f, r);
}

// ---------------------------------------------------------------- playback

void Animator::Advance(float dt) {
    if (!Ready()) {
        return;
    }
    // The token outlives the animator, and its target is null once the animator is gone. After a
    // call that may run game code it has to be checked before any member is touched.
    LifeTokenPtr token = Token();
    AnimatorControllerPtr hold = keep_; // an event may assign another controller
    // Time in animator seconds, before the state's own rate: a dt of 0.1 at speed 2 gives 0.2, and
    // a state rate of 1.5 then moves the clip by 0.3. A negative speed stops playback.
    const double step = std::max(0.0, static_cast<double>(dt) * speed);
    double remaining = step;
    int switches = 0;
    // Each pass either takes a transition or plays a stretch of time. The bound of 4 * 8 = 32
    // passes ends the frame whatever the transitions do.
    for (int guard = 0; guard < 4 * kMaxTransitionsPerFrame; ++guard) {
        const auto& list = ready_->TransitionsFrom(state_);
        // Holds back a transition with no source state that leads to the state already playing,
        // unless it allows that. Otherwise it would restart the state for as long as its
        // conditions hold.
        auto skip = [&](const AnimatorController::Transition& tr) {
            return tr.from < 0 && tr.to == state_ && !tr.canTransitionToSelf;
        };
        // Transitions open right now go first and use up no time, so the new state gets all that
        // remains of the frame. The first match in list order wins.
        if (switches < kMaxTransitionsPerFrame) {
            int open = -1;
            for (int idx : list) {
                const auto& tr = ready_->transitions[idx];
                if (!skip(tr) && (!tr.hasExitTime || ExitGateOpen(tr)) && ConditionsHold(tr)) {
                    open = idx;
                    break;
                }
            }
            if (open >= 0) {
                // Brings the object to the moment of the change, so that Enter reads the right
                // values to blend from.
                ApplyPose();
                if (!token->target) {
                    return;
                }
                Take(open);
                ++switches;
                continue;
            }
        }

        // Play up to the end of the frame, or up to the first exit time whose conditions hold.
        const double rate = StateRate();
        // from and cut are times in the state, while remaining is in animator seconds; the rate
        // converts between them.
        const double from = time_;
        double cut = rate > 0 ? from + remaining * rate : from;
        int exitAt = -1;
        if (switches < kMaxTransitionsPerFrame) {
            for (int idx : list) {
                const auto& tr = ready_->transitions[idx];
                if (!tr.hasExitTime || skip(tr) || !ConditionsHold(tr)) {
                    continue;
                }
                double x = NextExitCrossing(tr, from);
                // Keeps the earliest crossing within the frame, and on a tie the one listed first.
                // With from 0, an end at 0.3 and crossings at 0.25 and 0.1, playback is cut at
                // 0.1.
                if (x <= cut && (exitAt < 0 || x < cut)) {
                    cut = x;
                    exitAt = idx;
                }
            }
        }
        // Only the first stretch after Enter includes its start time. Later stretches begin where
        // the last one ended, and an event exactly there has already fired.
        const bool inclusive = fresh_;
        fresh_ = false;
        // Fires before time_ moves to the cut, because each event puts time_ at its own moment.
        EventResult r = FireEvents(from, cut, inclusive);
        if (r == EventResult::Gone) {
            return;
        }
        if (r == EventResult::Interrupted) {
            if (!IsActiveAndEnabled()) {
                return; // an event stopped playback: everything stays where it is
            }
            break; // an event played a state: it starts next frame
        }
        time_ = cut;
        // Takes off the time just played, turned back into animator seconds: 0.1 of clip time at
        // rate 2 costs 0.05. A state at rate 0 uses up the whole frame.
        remaining = rate > 0 ? std::max(0.0, remaining - (cut - from) / rate) : 0;
        // Tested again because an event in this stretch may have changed a parameter.
        if (exitAt >= 0 && ConditionsHold(ready_->transitions[exitAt])) {
            ApplyPose();
            if (!token->target) {
                return;
            }
            Take(exitAt);
            ++switches;
            continue;
        }
        // Anything this small is left over from rounding.
        if (remaining <= 1e-12) {
            break;
        }
    }
    // Blends run on the animator's speed and not on the state's rate, so a state standing still at
    // rate 0 still blends in.
    blendElapsed_ += static_cast<float>(step);
    ApplyPose();
}

// Fires the events after from and up to to, and includes from itself on request. It stops at the
// first event that destroys the animator or interrupts playback; the result tells Advance which of
// the two happened.
Animator::EventResult Animator::FireEvents(double from, double to, bool inclusive) {
    const auto& s = ready_->states[state_];
    AnimationClipPtr clip = s.clip; // kept alive whatever the events do
    if (!clip || clip->events.empty() || to < from) {
        return EventResult::Done;
    }
    auto inWindow = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    if (!s.loop) {
        for (const auto& ev : clip->events) {
            if (inWindow(ev.time)) {
                // Lets a handler that asks for the time see the event's own moment, and leaves
                // playback there if the handler interrupts it.
                time_ = ev.time;
                if (EventResult r = FireEvent(*clip, ev); r != EventResult::Done) {
                    return r;
                }
            }
        }
        return EventResult::Done;
    }
    const double len = s.Length();
    // Starts one lap early because an event at the very end of the clip belongs to the lap before.
    // With length 2 and from 4, floor gives lap 2, but an event at 2 falls on 4 in lap 1. inWindow
    // drops the surplus: for 3.5 to 6.1, an event at 1 gives 1, 3, 5 and 7, and only 5 fires.
    double lastLap = std::floor(to / len);
    double lap = std::max({0.0, std::floor(from / len) - 1, lastLap - kMaxLapsPerFrame});
    for (; lap <= lastLap; lap += 1) {
        for (const auto& ev : clip->events) {
            double t = lap * len + ev.time;
            if (inWindow(t)) {
                time_ = t;
                if (EventResult r = FireEvent(*clip, ev); r != EventResult::Done) {
                    return r;
                }
            }
        }
    }
    return EventResult::Done;
}

// Sends one event to the object's behaviours and reports what the call did to this animator.
Animator::EventResult Animator::FireEvent(const AnimationClip& clip,
                                          const AnimationClip::Event& ev) {
    SceneObject* o = Object();
    bool found = false;
    for (const auto& c : o->Components()) {
        const TypeInfoBase* t = c->Type();
        if (!c->IsDestroyed() && t && t->IsBehaviour() && t->FindMethod(ev.function)) {
            found = true;
            break;
        }
    }
    // A missing method is logged once and playback goes on, so a clip can still run on an object
    // that lacks the handler.
    if (!found) {
        LogOnce("event " + ev.function, "clip \"" + clip.name + "\" calls \"" + ev.function +
                                            "\", which no behaviour of the object has");
        return EventResult::Done;
    }
    // Both are taken before the call, for comparison afterwards.
    LifeTokenPtr token = Token();
    const uint64_t entries = entries_;
    World().SendNamed(o, ev.function, ev.arg, Receiver::Required);
    // Comes first, because the members read below no longer exist if the animator is gone.
    if (!token->target) {
        return EventResult::Gone;
    }
    // The controller is compared as well, since assigning one doesn't raise entries_ until Ready
    // adopts it.
    if (entries_ != entries || !IsActiveAndEnabled() || controller.get() != ready_) {
        return EventResult::Interrupted;
    }
    return EventResult::Done;
}

// ---------------------------------------------------------------- properties

std::vector<Animator::Binding>& Animator::BindingsFor(const AnimationClip& clip) {
    // One list per clip with a slot for each curve, created unbound. States that share a clip
    // share its bindings.
    auto it = bindings_.find(&clip);
    if (it == bindings_.end()) {
        it = bindings_.emplace(&clip, std::vector<Binding>(clip.curves.size())).first;
    }
    return it->second;
}

// Resolves a curve's path, component and property once, so that writing a frame needs no search by
// name. On failure the binding stays unbound, and ApplyPose skips its curve.
bool Animator::Bind(Binding& b, const AnimationClip& clip, const AnimationClip::Curve& curve) {
    // Logs once per binding, although Enter tries again each time the state starts.
    auto fail = [&](const std::string& why) {
        b.bound = false;
        if (!b.reported) {
            b.reported = true;
            Log("Animator on " + Where() + ": clip \"" + clip.name + "\", path \"" + curve.path +
                "\": " + why);
        }
        return false;
    };
    SceneObject* o = curve.path.empty() ? Object() : Object()->Find(curve.path);
    if (!o) {
        return fail("no object at that path");
    }
    b.object.Reset(o);
    b.component.Reset();
    if (curve.component.empty()) {
        static const std::pair<const char*, Target> kProps[] = {
            {"localPosition.x", Target::PosX}, {"localPosition.y", Target::PosY},
            {"localPosition.z", Target::PosZ}, {"localScale.x", Target::ScaleX},
            {"localScale.y", Target::ScaleY},  {"localScale.z", Target::ScaleZ},
            {"localRotation.z", Target::RotZ}, {"active", Target::Active},
        };
        // Cleared first, so a target from an earlier binding can't pass for a match.
        b.target = Target::None;
        for (const auto& [name, target] : kProps) {
            if (curve.property == name) {
                b.target = target;
            }
        }
        // The object's own properties take floats, and ApplyPose hands sprites to b.component,
        // which is not set on this path.
        if (b.target == Target::None || curve.curve.holdsSprites) {
            return fail("the object has no animated property \"" + curve.property + "\"");
        }
    } else {
        Component* found = nullptr;
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyed() && c->Type() && c->Type()->Name() == curve.component) {
                found = c.get();
                break;
            }
        }
        if (!found) {
            return fail("no " + curve.component + " on the object");
        }
        // The component turns the name into an id for the later reads and writes; a negative id
        // means it doesn't know the property.
        b.id = found->AnimatedPropertyId(curve.property);
        if (b.id < 0) {
            return fail(curve.component + " has no animated property \"" + curve.property + "\"");
        }
        b.component.Reset(found);
        b.target = Target::Component;
    }
    b.bound = true;
    return true;
}

// Fetches the current value as a float for Enter to blend from. A target that is gone reads as 0.
float Animator::Read(const Binding& b) const {
    SceneObject* o = b.object.Get();
    if (!o) {
        return 0;
    }
    switch (b.target) {
    case Target::PosX:
        return o->LocalPosition().x;
    case Target::PosY:
        return o->LocalPosition().y;
    case Target::PosZ:
        return o->LocalPosition().z;
    case Target::ScaleX:
        return o->LocalScale().x;
    case Target::ScaleY:
        return o->LocalScale().y;
    case Target::ScaleZ:
        return o->LocalScale().z;
    case Target::RotZ:
        return o->LocalRotation();
    case Target::Active:
        return o->ActiveSelf() ? 1.0f : 0.0f;
    case Target::Component:
        return b.component ? b.component->GetAnimatedFloat(b.id) : 0;
    case Target::None:
        break;
    }
    return 0;
}

// Needs a bound binding whose target is alive; ApplyPose makes sure of that before it calls.
void Animator::Write(Binding& b, float v) {
    SceneObject* o = b.object.Get();
    Vec3 p;
    switch (b.target) {
    case Target::PosX:
    case Target::PosY:
    case Target::PosZ:
        // The vector is read, changed on one axis and written back, so the axes without a curve
        // keep their values.
        p = o->LocalPosition();
        (b.target == Target::PosX ? p.x : b.target == Target::PosY ? p.y : p.z) = v;
        o->SetLocalPosition(p);
        break;
    case Target::ScaleX:
    case Target::ScaleY:
    case Target::ScaleZ:
        p = o->LocalScale();
        (b.target == Target::ScaleX ? p.x : b.target == Target::ScaleY ? p.y : p.z) = v;
        o->SetLocalScale(p);
        break;
    case Target::RotZ:
        o->SetLocalRotation(v);
        break;
    case Target::Active:
        // The middle is the border: 0.5 and above activates, anything below deactivates.
        o->SetActive(v >= 0.5f);
        break;
    case Target::Component:
        b.component->SetAnimatedFloat(b.id, v);
        break;
    case Target::None:
        break;
    }
}

// Samples the current clip at time_ and writes each bound curve to its target. It doesn't move
// time, so Advance can call it in the middle of a frame, before a transition, and again at the
// end.
void Animator::ApplyPose() {
    if (state_ < 0) {
        return;
    }
    const auto& s = ready_->states[state_];
    AnimationClipPtr clip = s.clip;
    if (!clip || clip->curves.empty()) {
        return;
    }
    double len = s.Length();
    // A looping state wraps: 5 seconds at length 2 samples at 1, and exactly 4 samples at 0. Any
    // other state holds its end pose.
    float t = static_cast<float>(s.loop ? std::fmod(time_, len) : std::min(time_, len));
    // The new clip's share: 0.2 seconds into a blend of 0.5 gives 0.4. Without a blend it is 1.
    float w = blendDuration_ > 0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
    LifeTokenPtr token = Token();
    const uint64_t entries = entries_;
    std::vector<Binding>& bs = BindingsFor(*clip);
    for (size_t i = 0; i < bs.size(); ++i) {
        Binding& b = bs[i];
        const AnimationClip::Curve& curve = clip->curves[i];
        // A target destroyed since it was bound is looked up again each frame until an object
        // takes its place; the game destroys objects that clips animate, so that is not logged.
        if (b.bound && (!b.object || (b.target == Target::Component && !b.component))) {
            b.bound = false;
            b.lost = true;
        }
        // Bind logs a failure unless reported is set, so the flag is raised for the quiet retry
        // and then put back. That way a later failure in Enter can still be logged.
        if (b.lost) {
            bool reported = b.reported;
            b.reported = true;
            b.lost = !Bind(b, *clip, curve);
            b.reported = reported;
        }
        if (!b.bound) {
            continue;
        }
        if (curve.curve.holdsSprites) {
            // Sprites can't be mixed, so they switch at once even during a blend. The component is
            // there, because Bind refuses sprite curves on the object's own properties.
            b.component->SetAnimatedSprite(b.id, curve.curve.SampleSprite(t));
            continue;
        }
        float v = curve.curve.Sample(t);
        // Moves from the value read in Enter toward the clip's: from 2 to 12 at weight 0.4 gives
        // 6. "active" is left out, since a blended value would delay the switch until it crosses
        // 0.5.
        if (w < 1 && i < blendFrom_.size() && b.target != Target::Active) {
            v = blendFrom_[i] + (v - blendFrom_[i]) * w;
        }
        Write(b, v);
        if (b.target == Target::Active && (!token->target || entries_ != entries)) {
            return; // activation ran callbacks that destroyed the animator or played a state
        }
    }
}

} // namespace engine
