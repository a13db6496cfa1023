/*
 * Runs Animator against controllers written as JSON text and checks the pose, state, play
 * position, event calls and log lines that result. A test builds an animated object with
 * MakeAnimated, sets parameters or calls Play, then advances the runtime by a chosen time with
 * Step; nothing is asserted about a pose before a step has produced it. Clip events land in
 * EventSink, which appends to the shared list gCalls, so the order of calls can be compared as a
 * whole. The fixture empties that list before a test starts.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by the sinks of a test. Entries have the form "object:what", so one list shows both which
// object was called and in what order.
std::vector<std::string> gCalls;

// Receives clip events; records each call, and can be told to do something drastic from one.
class EventSink : public Behaviour {
public:
    // Left empty, Act just records the call. A test sets it to destroy objects, switch state or
    // change scene while the animator is still in the middle of firing events.
    std::function<void()> onAct;
    // A clip event finds its receiver by the names registered here, so they must match the
    // "function" values in the JSON. The methods differ in parameters on purpose: none, a string
    // or an int, the latter two filled from the event's "arg".
    static void Describe(TypeInfo<EventSink>& t) {
        t.Method("Hit", &EventSink::Hit);
        t.Method("Note", &EventSink::Note);
        t.Method("Count", &EventSink::Count);
        t.Method("Act", &EventSink::Act);
    }
    void Hit() { gCalls.push_back(Object()->Name() + ":Hit"); }
    void Note(std::string s) { gCalls.push_back(Object()->Name() + ":" + s); }
    void Count(int n) { gCalls.push_back(Object()->Name() + ":" + std::to_string(n)); }
    void Act() {
        // Recorded before the callback runs, because the callback may destroy the object whose
        // name is read here.
        gCalls.push_back(Object()->Name() + ":Act");
        if (onAct) {
            onAct();
        }
    }
};
TEST_COMPONENT(EventSink)

AnimatorControllerPtr MakeController(const std::string& json, const std::string& name = "test") {
    // A parse failure is reported with EXPECT, since ASSERT needs a function returning void. The
    // caller then gets an empty pointer, and the test carries on with an animator that has no
    // controller.
    std::string err;
    auto c = AnimatorController::FromString(json, name, err);
    EXPECT_TRUE(c) << err;
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    TestWorld w;
    void SetUp() override { gCalls.clear(); }

    Animator* MakeAnimated(const std::string& name, const std::string& json,
                           SceneObject* parent = nullptr) {
        // The controller is assigned only after the component exists, so the default state has to
        // be entered by a later step, not when the component is added. The object's name doubles
        // as the controller's name, which is why log lines speak of clip "Baby/S" for an object
        // called Baby.
        SceneObject* o = w.rt().CreateObject(name, parent);
        auto* a = o->AddComponent<Animator>();
        a->controller = MakeController(json, name);
        return a;
    }
    void Step(float dt) { w.rt().Step(dt); }
};

// Two states with a trigger, a bool, an int and a float parameter; each state's clip moves the
// object to a distinct x so the pose shows which state played.
const char* kMachine = R"({
  "parameters": [
    {"name": "tGo", "type": "trigger"},
    {"name": "bFlag", "type": "bool"},
    {"name": "n", "type": "int", "default": 0},
    {"name": "f", "type": "float", "default": 0}
  ],
  "defaultState": "A",
  "states": [
    {"name": "A", "clip": {"length": 1, "loop": true,
       "curves": [{"property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]}},
    {"name": "B", "clip": {"length": 1,
       "curves": [{"property": "localPosition.x", "keys": [[0, 2], [1, 2]]}]}}
  ],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [{"parameter": "tGo"}]},
    {"from": "B", "to": "A", "conditions": [{"parameter": "bFlag", "mode": "true"}]}
  ]
})";

// Clip values are constant, 1 in A and 2 in B, so x tells which state wrote the pose in the same
// step that the state name changed.
TEST_F(AnimatorTest, EntersDefaultStateAndTriggerIsConsumedByItsTransition) {
    Animator* a = MakeAnimated("Obj", kMachine);
    Step(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(a->Object()->LocalPosition().x, 1);

    a->SetTrigger("tGo");
    Step(0.1f);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FLOAT_EQ(a->Object()->LocalPosition().x, 2);
    EXPECT_FALSE(a->GetBool("tGo")) << "the transition consumes the trigger";

    // Back to A; the trigger is not still set, so A stays.
    a->SetBool("bFlag", true);
    Step(0.1f);
    // Cleared before stepping on. With bFlag still true, a trigger wrongly left set would send A
    // to B and the flag would send it straight back, which could hide the mistake.
    a->SetBool("bFlag", false);
    Step(0.1f);
    Step(0.1f);
    EXPECT_TRUE(a->IsInState("A"));

    // A reset trigger does not fire.
    a->SetTrigger("tGo");
    a->ResetTrigger("tGo");
    Step(0.1f);
    EXPECT_TRUE(a->IsInState("A"));
}

// Builds one controller per case and steps it once. Each comparison is tried on both sides of its
// outcome; for greater and less the failing value equals the threshold, so an inclusive comparison
// would be caught. The value 0.5 is exact in binary and survives the trip through text, so the
// equal float cases do not hang on rounding.
TEST_F(AnimatorTest, ConditionsOnIntFloatAndBool) {
    struct Case {
        const char* param;
        const char* mode;
        float threshold;
        float value; // set as int, float or bool (non-zero) according to the parameter
        bool moves;
    };
    const Case cases[] = {
        {"n", "equals", 3, 3, true},        {"n", "equals", 3, 2, false},
        {"n", "notEquals", 3, 2, true},     {"n", "notEquals", 3, 3, false},
        {"n", "greater", 3, 4, true},       {"n", "greater", 3, 3, false},
        {"n", "less", 3, 2, true},          {"n", "less", 3, 3, false},
        {"f", "greater", 0.5f, 0.6f, true}, {"f", "greater", 0.5f, 0.5f, false},
        {"f", "less", 0.5f, 0.4f, true},    {"f", "less", 0.5f, 0.5f, false},
        {"bFlag", "true", 0, 1, true},      {"bFlag", "true", 0, 0, false},
        {"bFlag", "false", 0, 0, true},     {"bFlag", "false", 0, 1, false},
    };
    for (const Case& c : cases) {
        // The defaults differ from the values under test: -100 for the numbers and true for the
        // bool. A setter without effect would therefore show up, for example as n still being -100
        // where "equals 3" should move. No defaultState is given, so the test relies on A, the
        // first state listed, being entered.
        std::string json = std::string(R"({
          "parameters": [{"name": "n", "type": "int", "default": -100},
                         {"name": "f", "type": "float", "default": -100},
                         {"name": "bFlag", "type": "bool", "default": true}],
          "states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "conditions":
            [{"parameter": ")") +
                           c.param + R"(", "mode": ")" + c.mode + R"(", "threshold": )" +
                           std::to_string(c.threshold) + "}]}]}";
        Animator* a = MakeAnimated(std::string(c.param) + c.mode, json);
        if (std::string(c.param) == "n") {
            a->SetInteger("n", static_cast<int>(c.value));
        } else if (std::string(c.param) == "f") {
            a->SetFloat("f", c.value);
        } else {
            a->SetBool("bFlag", c.value != 0);
        }
        // One short step must do both things: enter A and then take the transition if its
        // condition holds.
        Step(0.02f);
        EXPECT_EQ(a->IsInState("B"), c.moves)
            << c.param << " " << c.mode << " " << c.threshold << " with " << c.value;
        // Removes this case's animator so that it does not go on being stepped with the following
        // ones.
        w.rt().Destroy(a->Object());
    }
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTargetUnlessAllowed) {
    const char* json = R"({
      "parameters": [{"name": "bHide", "type": "bool"}, {"name": "tAgain", "type": "trigger"}],
      "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}},
                 {"name": "Hide", "clip": {"length": 1, "loop": true}}],
      "transitions": [
        {"from": "Any State", "to": "Hide", "conditions": [{"parameter": "bHide", "mode": "true"}]},
        {"from": "Any State", "to": "Idle", "canTransitionToSelf": true,
         "conditions": [{"parameter": "tAgain"}]}]
    })";
    Animator* a = MakeAnimated("Obj", json);
    a->SetBool("bHide", true);
    Step(0.1f);
    ASSERT_TRUE(a->IsInState("Hide"));
    // Hide was entered in the previous step and already played that step's 0.1 s, so 0.5 s more
    // gives 0.6. If the true bool restarted Hide each frame, the result would be 0.5.
    Step(0.5f);
    EXPECT_NEAR(a->NormalizedTime(), 0.6f, 1e-4) << "the bool stays true, yet Hide runs on";

    // Cleared first, because the transition to Hide also starts from any state and would pull Idle
    // back while the bool is true.
    a->SetBool("bHide", false);
    a->SetTrigger("tAgain");
    Step(0.1f);
    ASSERT_TRUE(a->IsInState("Idle"));
    Step(0.3f);
    // Idle has played 0.1 + 0.3 = 0.4 s here. The next step reads 0.1 if the trigger restarts Idle
    // and 0.5 if it is ignored, so the position tells the two apart where the state name cannot.
    a->SetTrigger("tAgain");
    Step(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_NEAR(a->NormalizedTime(), 0.1f, 1e-4) << "allowed to self: Idle started again";
}

TEST_F(AnimatorTest, ExitTimeSwitchesAtThatPointEvenWithinOneLongFrame) {
    // Show (1 s, no loop) leaves at its end for Idle; Idle's clip raises Hit at 0.1 s.
    const char* json = R"({
      "states": [
        {"name": "Show", "clip": {"length": 1, "events": [{"time": 1, "function": "Note", "arg": "end"}]}},
        {"name": "Idle", "clip": {"length": 2, "loop": true,
          "events": [{"time": 0.1, "function": "Hit"}]}}],
      "transitions": [{"from": "Show", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
    })";
    Animator* a = MakeAnimated("Obj", json);
    a->Object()->AddComponent<EventSink>();
    Step(0.9f);
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_TRUE(gCalls.empty());
    Step(0.5f); // 0.1 s of Show left, then 0.4 s of Idle
    EXPECT_TRUE(a->IsInState("Idle"));
    // Of the 0.5 s step, 0.1 s finishes Show and 0.4 s carries over into Idle, whose clip lasts 2
    // s: 0.4 / 2 = 0.2. Dropping the remainder at the switch would leave it at 0.
    EXPECT_NEAR(a->NormalizedTime(), 0.4f / 2, 1e-4);
    // Show's event lies exactly on the exit point, so it must fire before the switch. Hit at 0.1 s
    // of Idle then fires from the carried-over time in the same step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Obj:end", "Obj:Hit"}));
}

TEST_F(AnimatorTest, PlayRestartsAndUnknownNamesLogOnceWithoutEffect) {
    const char* json = R"({
      "parameters": [{"name": "n", "type": "int"}],
      "states": [{"name": "Loop", "clip": {"length": 1, "loop": true,
        "events": [{"time": 0, "function": "Note", "arg": "start"}]}}]})";
    Animator* a = MakeAnimated("Baby", json);
    a->Object()->AddComponent<EventSink>();
    Step(0.25f);
    Step(0.25f);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_EQ(gCalls, std::vector<std::string>{"Baby:start"}) << "an event at 0 fires on entry";

    a->Play("Loop");
    // Checked without a step in between: Play moves the position at once.
    EXPECT_NEAR(a->NormalizedTime(), 0, 1e-6);
    Step(0.1f);
    EXPECT_NEAR(a->NormalizedTime(), 0.1f, 1e-4);
    EXPECT_EQ(gCalls.size(), 2u) << "playing the current state starts it again";

    // The second argument is a normalized start position, here halfway through the one-second
    // clip.
    a->Play("Loop", 0.5f);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-6);

    w.ClearLog();
    a->Play("Nope");
    a->Play("Nope");
    a->SetInteger("missing", 1);
    a->SetTrigger("n"); // an int, not a trigger
    a->SetTrigger("n");
    EXPECT_TRUE(a->IsInState("Loop"));
    // Five faulty calls give three lines: "Nope" and "n" are each used twice but reported once,
    // and "missing" is used once.
    EXPECT_EQ(w.LogCount("Baby"), 3) << ::testing::PrintToString(w.LogLines());
    EXPECT_EQ(w.LogCount("\"Nope\""), 1);
    EXPECT_EQ(w.LogCount("\"missing\""), 1);
    // The quotes are part of the search text, otherwise the single letter n would match almost any
    // line.
    EXPECT_EQ(w.LogCount("\"n\""), 1);
    EXPECT_FALSE(a->HasState("Nope"));
    EXPECT_TRUE(a->HasState("Loop"));
}

// The curve makes x equal to the clip time, so x reads directly how far the clip has played. The
// factors multiply: frame time, time scale, the animator's speed, the state's speed and the value
// of its speed parameter.
TEST_F(AnimatorTest, SpeedsScalePlaybackAndDisablingPausesInPlace) {
    const char* json = R"({
      "parameters": [{"name": "mul", "type": "float", "default": 1}],
      "states": [{"name": "Move", "speed": 2, "speedParameter": "mul",
        "clip": {"length": 4, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [4, 4]]}]}}]})";
    Animator* a = MakeAnimated("Obj", json);
    Step(0.25f); // state speed 2
    EXPECT_NEAR(a->Object()->LocalPosition().x, 0.5f, 1e-4);
    a->speed = 0.5f;
    a->SetFloat("mul", 3);
    // That is 0.75 s of clip time on top of the 0.5 already played, hence 1.25.
    Step(0.25f); // 0.25 * 0.5 * 2 * 3
    EXPECT_NEAR(a->Object()->LocalPosition().x, 1.25f, 1e-4);

    a->SetEnabled(false);
    // 9 lies outside the curve's range of 0 to 4, so the clip could not have produced it; still
    // reading 9 after a second proves that no pose was written.
    a->Object()->SetLocalPosition({9, 0, 0});
    Step(1);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 9, 1e-4) << "a disabled animator writes nothing";
    a->SetEnabled(true);
    // Adds another 0.75 to the 1.25 kept from before the pause. The disabled second would have
    // added 3 had it counted.
    Step(0.25f);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 2.0f, 1e-4) << "resumes where it stopped";

    a->Object()->SetActive(false);
    Step(1);
    a->Object()->SetActive(true);
    // A step of no length lets the animator write its pose without moving on, so x shows the time
    // it held while inactive. Counting that second would have run the clip to its end at 4.
    Step(0);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 2.0f, 1e-4) << "an inactive object pauses too";

    w.rt().timeScale = 2;
    // The time scale doubles 0.25 s to 0.5 s, and the speeds multiply that by 3: 2.0 + 1.5 = 3.5.
    Step(0.25f);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 3.5f, 1e-4) << "scaled game time";
}

TEST_F(AnimatorTest, CrossFadeBlendsNumbersIntoTheNewState) {
    const char* json = R"({
      "states": [
        {"name": "Left", "clip": {"length": 1, "loop": true,
          "curves": [{"property": "localPosition.x", "keys": [[0, 0]]}]}},
        {"name": "Right", "clip": {"length": 2, "loop": true,
          "curves": [{"property": "localPosition.x", "keys": [[0, 10]]},
                     {"path": "Child", "property": "active", "keys": [[0, 0]]}]}}]})";
    Animator* a = MakeAnimated("Obj", json);
    SceneObject* child = w.rt().CreateObject("Child", a->Object());
    Step(0.1f);
    // CrossFade takes its duration as a fraction of the target clip: 0.5 of Right's 2 s is 1 s.
    // The x values that follow are therefore the elapsed fade times ten: 0.25 s gives 2.5 and 0.75
    // s gives 7.5.
    a->CrossFade("Right", 0.5f); // a second: half of Right's length
    Step(0.25f);
    // During the fade the target already counts as the current state; only IsInTransition tells
    // that the old one still has a share in the pose.
    EXPECT_TRUE(a->IsInState("Right"));
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(a->Object()->LocalPosition().x, 2.5f, 1e-3);
    EXPECT_FALSE(child->ActiveSelf()) << "on/off values switch at once";
    Step(0.5f);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 7.5f, 1e-3);
    // 1.25 s have passed since the fade began, more than its one second, so the pose must settle
    // at 10 and not overshoot.
    Step(0.5f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(a->Object()->LocalPosition().x, 10, 1e-4);

    // Here the duration is in seconds. After 0.1 of 0.2 s the pose is halfway between 10 and 0.
    a->CrossFadeInFixedTime("Left", 0.2f);
    Step(0.1f);
    EXPECT_NEAR(a->Object()->LocalPosition().x, 5, 1e-3);
}

// The events are listed out of order in the JSON (0.8, 0.2, 1.0, 0.0) but must fire in order of
// time. The numeric "arg" goes to Count and the text one to Note.
TEST_F(AnimatorTest, EventsFireInOrderOnLongFramesAndOnEveryLap) {
    const char* json = R"({"states": [{"name": "S", "clip": {"length": 1, "loop": true,
      "events": [{"time": 0.8, "function": "Count", "arg": 8},
                 {"time": 0.2, "function": "Count", "arg": 2},
                 {"time": 1.0, "function": "Note", "arg": "end"},
                 {"time": 0.0, "function": "Note", "arg": "start"}]}}]})";
    Animator* a = MakeAnimated("Obj", json);
    a->Object()->AddComponent<EventSink>();
    // Two and a half laps in one step: two full laps of start, 2, 8, end make eight calls, and the
    // half lap adds start and 2. The end of one lap comes before the start of the next although
    // both fall on the same instant.
    Step(2.5f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"Obj:start", "Obj:2", "Obj:8", "Obj:end", "Obj:start",
                                        "Obj:2", "Obj:8", "Obj:end", "Obj:start", "Obj:2"}));
    gCalls.clear();
    // 27 frames of 1/60 s are 0.45 s, from 0.5 to 0.95 within the third lap. Only the event at 0.8
    // lies in that stretch, and it must not repeat or get lost at a frame boundary.
    for (int i = 0; i < 27; ++i) {
        Step(1.0f / 60);
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Obj:8"})) << "from 2.5 s to 2.95 s of play";
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipThatDoesNotLoopFiresOnce) {
    Animator* a = MakeAnimated("Obj", R"({"states": [{"name": "S", "clip": {"length": 0.5,
      "events": [{"time": 0.5, "function": "Hit"}]}}]})");
    a->Object()->AddComponent<EventSink>();
    // Two seconds of play on a half-second clip, so many frames follow the one that reaches the
    // event at the very end.
    for (int i = 0; i < 120; ++i) {
        Step(1.0f / 60);
    }
    EXPECT_EQ(gCalls, std::vector<std::string>{"Obj:Hit"});
    // The position keeps counting past 1 after a clip without looping has ended, while the event
    // stays at one call.
    EXPECT_GT(a->NormalizedTime(), 1.5f);
}

TEST_F(AnimatorTest, EventsReachOnlyTheAnimatorsObjectAndAMissingReceiverLogsOnce) {
    SceneObject* parent = w.rt().CreateObject("Parent");
    parent->AddComponent<EventSink>();
    Animator* a = MakeAnimated("Child", R"({"states": [{"name": "S", "clip": {"length": 1,
      "loop": true, "events": [{"time": 0.5, "function": "Hit"}]}}]})",
                               parent);
    // Three laps reach the event at 0.5 three times with no receiver on the object, yet the log
    // gets a single line, which names the object by its full path.
    Step(3);
    EXPECT_TRUE(gCalls.empty()) << "the parent's behaviour is not a receiver";
    EXPECT_EQ(w.LogCount("Hit"), 1) << ::testing::PrintToString(w.LogLines());
    EXPECT_TRUE(w.LogContains("Parent/Child"));

    // A receiver added later must still be found: the next lap's event reaches it even though
    // earlier ones missed.
    a->Object()->AddComponent<EventSink>();
    Step(1);
    EXPECT_EQ(gCalls, std::vector<std::string>{"Child:Hit"});
}

TEST_F(AnimatorTest, AnEventThatDestroysOrReplaysCutsTheFrameShort) {
    const char* json = R"({"states": [
      {"name": "S", "clip": {"length": 1, "events": [
        {"time": 0.2, "function": "Act"}, {"time": 0.4, "function": "Hit"}]}},
      {"name": "T", "clip": {"length": 1, "events": [{"time": 0, "function": "Note", "arg": "T"}]}}]})";
    // Destroying: the later event of the same frame does not fire, and nothing dangles.
    Animator* a = MakeAnimated("Doomed", json);
    auto* sink = a->Object()->AddComponent<EventSink>();
    Runtime& rt = w.rt();
    SceneObject* doomed = a->Object();
    sink->onAct = [&rt, doomed] { rt.Destroy(doomed); };
    // A second animator destroyed by the first one's event, before its turn.
    Animator* b = MakeAnimated("Second", json);
    b->Object()->AddComponent<EventSink>();
    SceneObject* second = b->Object();
    // Both pointers are captured by value because the callback runs later, inside Step. The first
    // animator is destroyed while its own events are being fired, the second while it still waits
    // for its turn in the same walk.
    sink->onAct = [&rt, doomed, second] {
        rt.Destroy(doomed);
        rt.Destroy(second);
    };
    Step(1);
    // One call in all: Hit at 0.4 s is dropped with its object, and the second animator, whose
    // sink would have logged its own Act and Hit, never gets its turn.
    EXPECT_EQ(gCalls, std::vector<std::string>{"Doomed:Act"});
    // After one more step, neither animator may be left in the system's list.
    Step(1);
    EXPECT_EQ(rt.System<AnimationSystem>().Count(), 0u);

    // Playing another state from an event: the rest of the old clip's events are dropped.
    gCalls.clear();
    Animator* c = MakeAnimated("Replay", json);
    auto* s2 = c->Object()->AddComponent<EventSink>();
    // Play is called from inside S's event at 0.2 s. Hit at 0.4 s belongs to the state just left
    // and must not fire, while T's event at 0 must fire exactly once, which the extra short step
    // confirms.
    s2->onAct = [c] { c->Play("T"); };
    Step(1);
    EXPECT_TRUE(c->IsInState("T"));
    Step(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Replay:Act", "Replay:T"}));

    // Changing scenes from an event happens at the end of the frame, so the clip finishes the
    // frame; LoadSceneNow there would free the animators still being walked, and waits too.
    rt.RegisterScene("Empty", [](Runtime&, const std::string&) { return true; });
    // Both ways of asking for a scene must behave alike when called from an event: Hit at 0.4 s
    // still fires after Act at 0.2 s, and the old objects are gone when the step returns. The
    // registered scene creates nothing, so an object count of zero means that the whole previous
    // scene was removed.
    for (bool now : {false, true}) {
        gCalls.clear();
        Animator* d = MakeAnimated("Loader", json);
        auto* s3 = d->Object()->AddComponent<EventSink>();
        s3->onAct = [&rt, now] {
            if (now) {
                rt.LoadSceneNow("Empty");
            } else {
                rt.LoadScene("Empty");
            }
        };
        Step(1);
        EXPECT_EQ(gCalls, (std::vector<std::string>{"Loader:Act", "Loader:Hit"}));
        EXPECT_EQ(rt.ObjectCount(), 0u);
    }
}

TEST_F(AnimatorTest, CurvesDriveObjectAndChildPropertiesAndImages) {
    const char* json = R"({"states": [{"name": "S", "clip": {"length": 1, "curves": [
      {"property": "localScale.x", "keys": [[0, 1], [1, 3]]},
      {"property": "localRotation.z", "keys": [[0, 0], [1, 90]]},
      {"path": "Head/Mouth", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1, "constant"], [1, 5]]},
      {"path": "Head/Mouth", "property": "active", "keys": [[0, 1], [0.75, 0]]},
      {"path": "Head", "component": "Image", "property": "color.a", "keys": [[0, 1], [1, 0]]},
      {"path": "Head", "component": "Image", "property": "fillAmount", "keys": [[0, 0], [1, 1]]}
    ]}}]})";
    Animator* a = MakeAnimated("Baby", json);
    SceneObject* head = w.rt().CreateObject("Head", a->Object());
    auto* img = head->AddComponent<Image>();
    SceneObject* mouth = w.rt().CreateObject("Mouth", head);
    // Starts inactive, so the path lookup has to reach inactive children before the curve can
    // switch Mouth on.
    mouth->SetActive(false);

    // A quarter of the way: scale 1 + 2 * 0.25 = 1.5, rotation 90 * 0.25 = 22.5, alpha 0.75.
    // Mouth's y is halfway to its key at 0.5 s, so it reads 0.5.
    Step(0.25f);
    EXPECT_NEAR(a->Object()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(a->Object()->LocalRotation(), 22.5f, 1e-3);
    EXPECT_NEAR(mouth->LocalPosition().y, 0.5f, 1e-4);
    EXPECT_TRUE(mouth->ActiveSelf()) << "an inactive child is found and switched on";
    EXPECT_NEAR(img->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(img->fillAmount, 0.25f, 1e-4);
    // Now at 0.75 s. The constant key keeps y at 1, where a straight line towards 5 would give 3,
    // and the active curve's second key takes effect exactly at its time.
    Step(0.5f);
    EXPECT_NEAR(mouth->LocalPosition().y, 1, 1e-4) << "a constant key holds";
    EXPECT_FALSE(mouth->ActiveSelf());
    Step(1);
    EXPECT_NEAR(img->color.a, 0, 1e-4) << "the end pose stays";
    // Mouth was switched off at 0.75 s, yet its position is still driven and reaches the last key.
    EXPECT_NEAR(mouth->LocalPosition().y, 5, 1e-4);
}

TEST_F(AnimatorTest, MissingTargetsLogOnceAndAReplacedTargetIsFoundAgain) {
    const char* json = R"({"states": [{"name": "S", "clip": {"length": 1, "loop": true, "curves": [
      {"path": "Arm", "property": "localPosition.x", "keys": [[0, 7]]},
      {"path": "Gone", "property": "localPosition.x", "keys": [[0, 1]]},
      {"path": "Arm", "component": "Image", "property": "color.a", "keys": [[0, 0.5]]},
      {"path": "Arm", "property": "wobble", "keys": [[0, 1]]}]}}]})";
    Animator* a = MakeAnimated("Baby", json);
    SceneObject* arm = w.rt().CreateObject("Arm", a->Object());
    // Ten frames over four curves, three of which have a fault: no object called Gone, no Image on
    // Arm, no property called wobble. Each is logged once, not once per frame, and the sound curve
    // on Arm still works beside them.
    for (int i = 0; i < 10; ++i) {
        Step(0.1f);
    }
    EXPECT_NEAR(arm->LocalPosition().x, 7, 1e-4);
    EXPECT_EQ(w.LogCount("\"Gone\""), 1) << ::testing::PrintToString(w.LogLines());
    EXPECT_EQ(w.LogCount("Image"), 1);
    EXPECT_EQ(w.LogCount("wobble"), 1);
    EXPECT_EQ(w.LogCount("Animator on Baby: clip \"Baby/S\""), 3);

    // The curve's target disappears and a new object takes over the same path. The animator must
    // not hold on to the old object; it looks the path up again and drives arm2.
    w.rt().Destroy(arm);
    Step(0.1f);
    SceneObject* arm2 = w.rt().CreateObject("Arm", a->Object());
    auto* img = arm2->AddComponent<Image>();
    Step(0.1f);
    EXPECT_NEAR(arm2->LocalPosition().x, 7, 1e-4);
    a->Play("S"); // a state entered again retries what was missing
    Step(0.1f);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, CopiesStartFreshAndFieldsComeFromTheTemplate) {
    Animator* a = MakeAnimated("Bubble", kMachine);
    a->speed = 1.5f;
    a->SetTrigger("tGo");
    Step(0.1f);
    ASSERT_TRUE(a->IsInState("B"));
    // The original is in B at this moment. If the copy took over its run-time state, it would
    // start in B; after its first step it must be in A, with the speed copied and the same
    // controller object shared.
    SceneObject* copy = w.rt().Instantiate(a->Object());
    auto* ca = copy->GetComponent<Animator>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->controller.get(), a->controller.get());
    EXPECT_FLOAT_EQ(ca->speed, 1.5f);
    Step(0.1f);
    EXPECT_TRUE(ca->IsInState("A"));
    // The copy was registered with the system as well, next to its original.
    EXPECT_EQ(w.rt().System<AnimationSystem>().Count(), 2u);
}

} // namespace
