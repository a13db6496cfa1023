/*
 * Demonstrates a move to the player with an animated hand that slides, taps or goes back and forth
 * between scene markers. ShowTutorial looks the phase up in a table by scene name and hands it to
 * one of the start methods; BeginDemonstration clears what was running, and a sequence then plays
 * the demonstration. When it ends, Finish records its kind and starts a repeating timer, through
 * which RepeatTutorial plays it again after a pause. phase picks the markers, bActive says that a
 * sequence has put the hand on view, and StopTutorial ends both sequence and timer.
 */
#include "game/services/Tutorial.h"

#include "game/platform/ui.h"

#include <map>

namespace game {

namespace {

Ref<Tutorial> gInstance;
const bool gReset = engine::ResetOnNewRun(gInstance);

// One demonstration of the phase table: a move, a tap or a back-and-forth, after a delay; a
// back-and-forth starts at a named scene object, or at the start marker when none is named.
struct Demo {
    enum Kind { Move, Tap, Repeat } kind;
    float delay;
    const char* from = nullptr;
};

// Keyed by scene name; the position in each list is the phase number, so inserting or reordering
// entries shifts the phases after them. In "Minigame 2", phase 2 is a back-and-forth from "TP2FS"
// after 1 second and phase 4 is one from the start marker.
const std::map<std::string, std::vector<Demo>>& Demonstrations() {
    using K = Demo::Kind;
    static const std::map<std::string, std::vector<Demo>> table = {
        {"Minigame 1",
         {{K::Move, 2},
          {K::Move, 2},
          {K::Move, 2},
          {K::Tap, 2},
          {K::Tap, 2},
          {K::Move, 2},
          {K::Tap, 2},
          {K::Move, 2},
          {K::Tap, 2},
          {K::Move, 2}}},
        {"Minigame 2",
         {{K::Tap, 0},
          {K::Move, 0},
          {K::Repeat, 1, "TP2FS"},
          {K::Move, 0},
          {K::Repeat, 1},
          {K::Tap, 0},
          {K::Tap, 2},
          {K::Move, 2},
          {K::Repeat, 1, "TP8FS"}}},
        {"Minigame 3", {{K::Move, 2}, {K::Move, 2}, {K::Move, 2}, {K::Tap, 2}, {K::Repeat, 2}}},
        {"Minigame 4",
         {{K::Move, 2},
          {K::Move, 2},
          {K::Move, 2},
          {K::Tap, 2},
          {K::Repeat, 2},
          {K::Repeat, 2, "TP5FS"}}},
        {"Minigame 5A",
         {{K::Move, 3}, {K::Tap, 2}, {K::Move, 2}, {K::Repeat, 6, "TP3FS"}, {K::Move, 2}}},
        {"Minigame 5B",
         {{K::Move, 3},
          {K::Move, 2},
          {K::Move, 2},
          {K::Repeat, 2, "TP3FS"},
          {K::Repeat, 2, "TP3FS"},
          {K::Move, 2}}},
        {"Minigame 6", {{K::Move, 2}}},
        {"Minigame 7", {{K::Move, 2}, {K::Tap, 4}, {K::Repeat, 2}, {K::Move, 2}, {K::Repeat, 2}}},
        {"Minigame 8", {{K::Move, 2}, {K::Tap, 1}}},
    };
    return table;
}

// Removes each occurrence of part: "TopMenu 3" without "TopMenu " leaves "3". part must not be
// empty, as an empty match would be found at the same place forever.
std::string Without(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

} // namespace

Tutorial* Tutorial::Instance() {
    return gInstance.Get();
}

void Tutorial::Describe(TypeInfo<Tutorial>& t) {
    t.Field("animTutorial", &Tutorial::animTutorial);
    t.Field("animTutorialHolder", &Tutorial::animTutorialHolder);
    t.Field("phase", &Tutorial::phase);
    t.Field("tutStartPos", &Tutorial::tutStartPos);
    t.Field("tutEndPos", &Tutorial::tutEndPos);
    t.Field("bActive", &Tutorial::bActive);
    t.Field("repeatTime", &Tutorial::repeatTime);
    t.Field("lefttTimeToRepeat", &Tutorial::lefttTimeToRepeat);
    t.Field("lastTutorial", &Tutorial::lastTutorial);
    t.Field("RepStartPosition", &Tutorial::RepStartPosition);
    t.Method("ShowTutorial", &Tutorial::ShowTutorial);
    t.Method("StopTutorial", &Tutorial::StopTutorial);
    t.Method("PauseTutorial", &Tutorial::PauseTutorial);
    t.Method("SwitchState", &Tutorial::SwitchState);
    t.Method("ShowPointerAndMoveToPosition",
             static_cast<void (Tutorial::*)(int)>(&Tutorial::ShowPointerAndMoveToPosition));
    t.Method("ShowPointerAndTapOnPosition",
             static_cast<void (Tutorial::*)(int)>(&Tutorial::ShowPointerAndTapOnPosition));
    t.Method("ShowPointer", &Tutorial::ShowPointer);
    t.Method("HidePointer", &Tutorial::HidePointer);
    t.Method("RepeatTutorial", &Tutorial::RepeatTutorial);
    t.Method("CShowPointerAndMoveToPosition", &Tutorial::CShowPointerAndMoveToPosition);
    t.Method("CShowPointerAndTapOnPosition", &Tutorial::CShowPointerAndTapOnPosition);
}

void Tutorial::OnCreate() {
    gInstance = Ref<Tutorial>(this);
}

void Tutorial::OnDestroy() {
    if (gInstance.Get() == this) {
        gInstance = {};
    }
}

SceneObject* Tutorial::Hand() const {
    return animTutorial ? animTutorial->Object() : nullptr;
}

// Picks the marker at index phase, so phase has to be set before the call. A phase outside the
// list or an empty slot is logged and gives nullptr, on which the callers give up.
SceneObject* Tutorial::Marker(const std::vector<Ref<SceneObject>>& markers, const char* what) {
    if (phase >= 0 && size_t(phase) < markers.size() && markers[size_t(phase)]) {
        return markers[size_t(phase)].Get();
    }
    Log("Tutorial: " + Object()->Path() + ": no " + what + " for phase " + std::to_string(phase));
    return nullptr;
}

// ---------------------------------------------------------------- requests

void Tutorial::ShowTutorial(int _phase) {
    const auto& table = Demonstrations();
    auto scene = table.find(World().SceneName());
    // An unlisted scene or a phase beyond its list starts nothing, and a demonstration already
    // running is left alone. "Minigame 6" has one entry, so 0 is its one valid phase.
    if (scene == table.end() || _phase < 0 || size_t(_phase) >= scene->second.size()) {
        return;
    }
    const Demo& demo = scene->second[size_t(_phase)];
    switch (demo.kind) {
    case Demo::Move:
        ShowPointerAndMoveToPosition(_phase, demo.delay);
        break;
    case Demo::Tap:
        ShowPointerAndTapOnPosition(_phase, demo.delay);
        break;
    case Demo::Repeat:
        if (demo.from) {
            MoveRepeatingFrom(_phase, demo.from, demo.delay);
        } else {
            ShowPointerAndMoveRepeating(_phase, demo.delay);
        }
        break;
    }
}

void Tutorial::MoveRepeatingFrom(int tutorialPhase, const char* objectName, float dly) {
    SceneObject* from = World().Find(objectName);
    if (!from) {
        Log("Tutorial: no scene object \"" + std::string(objectName) + "\" to start phase " +
            std::to_string(tutorialPhase) + " from");
        return;
    }
    ShowPointerAndMoveRepeating(tutorialPhase, from->Position(), dly);
}

// Cancels the replay timer as well as the sequences; without that, RepeatTutorial would bring the
// hand back. If no hand is on view yet, as during the opening delay, there is nothing to fade out.
void Tutorial::StopTutorial() {
    CancelCalls("RepeatTutorial");
    lastTutorial = "";
    StopAllSequences();
    if (bActive) {
        HidePointer();
        bActive = false;
    }
}

void Tutorial::PauseTutorial(std::string state) {
    const std::string& scene = World().SceneName();
    bool stop = false;
    if (scene == "Minigame 1") {
        // The state names the menu: "TopMenu 2" becomes "2" and stops the demonstration only in
        // phase 5. In this scene the other menus pair with phases 2, 7 and 9, and a mismatch
        // leaves the hand running.
        std::string menu = Without(state, "TopMenu ");
        stop = (menu == "1" && phase == 2) || (menu == "2" && phase == 5) ||
               (menu == "3" && phase == 7) || (menu == "4" && phase == 9);
    } else if (scene == "Minigame 2") {
        stop = phase == 1;
    } else if (scene == "Minigame 3" || scene == "Minigame 4" || scene == "Minigame 5A" ||
               scene == "Minigame 5B") {
        stop = true;
    }
    if (stop) {
        StopTutorial();
    }
}

// While bActive is set no replay timer runs, because BeginDemonstration cancelled it and Finish
// starts it only after clearing the flag; stopping the sequences is therefore enough. Otherwise
// the current phase starts over, with the table's delay.
void Tutorial::SwitchState() {
    if (bActive) {
        StopAllSequences();
        HidePointer();
        bActive = false;
    } else {
        ShowTutorial(phase);
    }
}

// ---------------------------------------------------------------- start operations

void Tutorial::BeginDemonstration(int tutorialPhase) {
    // bActive is left alone here: if a cut-off sequence had the hand on view, the new one sees the
    // flag and fades the hand out first. The timer is cancelled so that an old replay cannot
    // interrupt the new demonstration.
    phase = tutorialPhase;
    StopAllSequences();
    CancelCalls("RepeatTutorial");
    lastTutorial = "";
}

void Tutorial::ShowPointerAndMoveToPosition(int tutorialPhase) {
    ShowPointerAndMoveToPosition(tutorialPhase, 0);
}

void Tutorial::ShowPointerAndMoveToPosition(int tutorialPhase, float delay) {
    BeginDemonstration(tutorialPhase);
    StartSequence("CShowPointerAndMoveToPosition", CShowPointerAndMoveToPosition(delay));
}

void Tutorial::ShowPointerAndTapOnPosition(int tutorialPhase) {
    ShowPointerAndTapOnPosition(tutorialPhase, 0);
}

void Tutorial::ShowPointerAndTapOnPosition(int tutorialPhase, float delay) {
    BeginDemonstration(tutorialPhase);
    StartSequence("CShowPointerAndTapOnPosition", CShowPointerAndTapOnPosition(delay));
}

void Tutorial::ShowPointerAndMoveRepeating(int tutorialPhase, float dly) {
    // The start marker's position at the time of the call; the replay keeps it.
    phase = tutorialPhase;
    SceneObject* start = Marker(tutStartPos, "start marker");
    if (!start) {
        return;
    }
    ShowPointerAndMoveRepeating(tutorialPhase, start->Position(), dly);
}

void Tutorial::ShowPointerAndMoveRepeating(int tutorialPhase, Vec3 StartPosition, float dly) {
    BeginDemonstration(tutorialPhase);
    StartSequence("CShowPointerAndMoveRepeating", CShowPointerAndMoveRepeating(StartPosition, dly));
}

// ---------------------------------------------------------------- the hand

void Tutorial::ShowPointer() {
    if (animTutorialHolder) {
        animTutorialHolder->CrossFade("ShowTutorial", 0.05f);
    }
}

void Tutorial::HidePointer() {
    if (!animTutorialHolder) {
        return;
    }
    CanvasGroup* group = animTutorialHolder->GetComponent<CanvasGroup>();
    if (group && group->alpha > 0.05f) {
        animTutorialHolder->CrossFade("HideTutorial", 0.05f);
    } else if (animTutorialHolder->CurrentStateName() == "ShowTutorial") {
        // Only just starting to fade in: it would go on to full view and stay. Nothing worth a
        // fade out shows yet, so it goes straight to hidden.
        animTutorialHolder->Play("Hidden");
        if (group) {
            group->alpha = 0;
        }
    }
}

// Size and rotation come from the marker and the position from the caller, since a back-and-forth
// may begin away from its marker. start must not be null.
void Tutorial::PlaceHand(SceneObject* start, Vec3 position) {
    if (SceneObject* hand = Hand()) {
        hand->SetLocalScale(start->LocalScale());
        hand->SetLocalRotation(start->LocalRotation());
        hand->SetPosition(position);
    }
}

void Tutorial::Finish(const char* kind) {
    bActive = false;
    lastTutorial = kind;
    CallRepeating("RepeatTutorial", kTick, kTick);
}

void Tutorial::RepeatTutorial() {
    // lefttTimeToRepeat counts up, not down. With repeatTime at 3 and a tick of 0.5, six ticks
    // bring it from 0 to 3 and the seventh resets it and replays; the replay adds no delay of its
    // own.
    if (lefttTimeToRepeat < repeatTime) {
        lefttTimeToRepeat += kTick;
        return;
    }
    lefttTimeToRepeat = 0;
    if (lastTutorial == "MoveToPosition") {
        ShowPointerAndMoveToPosition(phase);
    } else if (lastTutorial == "TapOnPosition") {
        ShowPointerAndTapOnPosition(phase);
    } else if (lastTutorial == "MoveRepeating") {
        ShowPointerAndMoveRepeating(phase, RepStartPosition, 0);
    }
}

// ---------------------------------------------------------------- demonstrations

Sequence Tutorial::CShowPointerAndMoveToPosition(float delay) {
    // With a delay of 2 and the hand hidden at first, it appears after 2.1 seconds, presses at 2.3
    // and starts to slide at 3.3. The slide takes about 1 / kSpeed seconds.
    Ref<SceneObject> start = Marker(tutStartPos, "start marker");
    Ref<SceneObject> end = Marker(tutEndPos, "end marker");
    if (!start || !end) {
        co_return;
    }
    // A demonstration cut off midway left the hand showing; it gets a moment to fade before being
    // moved.
    if (bActive) {
        HidePointer();
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.1f);
    if (animTutorial) {
        animTutorial->Play("default");
    }
    co_await Seconds(delay);
    // The markers can be destroyed during the waits, and a Ref then tests false, so they are
    // checked again before use.
    if (!start || !end) {
        co_return;
    }
    PlaceHand(start.Get(), start->Position());
    bActive = true;
    ShowPointer();
    co_await Seconds(0.2f);
    if (animTutorial) {
        animTutorial->CrossFade("pointerDown", 0.05f);
    }
    co_await Seconds(1);
    // The markers may move while the hand slides: follow where they are now.
    float t = 0;
    while (t < 1 && start && end) {
        t += kSpeed * World().fixedDeltaTime;
        if (SceneObject* hand = Hand()) {
            hand->SetPosition(Lerp(start->Position(), end->Position(), t));
        }
        co_await NextFixedStep();
    }
    // The last step can carry t past 1, so the hand is put exactly on the end marker, if that
    // still exists.
    if (SceneObject* hand = Hand(); hand && end) {
        hand->SetPosition(end->Position());
    }
    co_await Seconds(0.3f);
    HidePointer();
    co_await Seconds(0.2f);
    Finish("MoveToPosition");
}

// Same opening as the slide, but one marker will do. With no delay and a hidden hand, it appears
// at 0.1 seconds, taps at 0.9, starts to fade at 1.9 and finishes at 2.1.
Sequence Tutorial::CShowPointerAndTapOnPosition(float delay) {
    Ref<SceneObject> start = Marker(tutStartPos, "start marker");
    if (!start) {
        co_return;
    }
    if (bActive) {
        HidePointer();
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.1f);
    if (animTutorial) {
        animTutorial->Play("default");
    }
    co_await Seconds(delay);
    if (!start) {
        co_return;
    }
    PlaceHand(start.Get(), start->Position());
    bActive = true;
    ShowPointer();
    co_await Seconds(0.8f);
    if (animTutorial) {
        animTutorial->CrossFade("pointerTap", 0.05f);
    }
    co_await Seconds(1);
    HidePointer();
    co_await Seconds(0.2f);
    Finish("TapOnPosition");
}

Sequence Tutorial::CShowPointerAndMoveRepeating(Vec3 StartPosition, float delay) {
    Vec3 s = StartPosition;
    Ref<SceneObject> start = Marker(tutStartPos, "start marker");
    Ref<SceneObject> end = Marker(tutEndPos, "end marker");
    if (!start || !end) {
        co_return;
    }
    if (bActive) {
        HidePointer();
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.1f);
    if (animTutorial) {
        animTutorial->Play("default");
    }
    co_await Seconds(delay);
    if (!start || !end) {
        co_return;
    }
    PlaceHand(start.Get(), StartPosition);
    bActive = true;
    ShowPointer();
    co_await Seconds(0.2f);
    if (animTutorial) {
        animTutorial->CrossFade("pointerDown", 0.05f);
    }
    co_await Seconds(1);
    // Two cycles: the first forward leg starts at StartPosition, every return leg ends on the
    // start marker, and the second forward leg starts from the start marker.
    for (int cycle = 0; cycle < 2 && start && end; ++cycle) {
        float t = 0;
        do {
            t += kSpeed * World().fixedDeltaTime;
            if (SceneObject* hand = Hand()) {
                hand->SetPosition(Lerp(s, end->Position(), t));
            }
            co_await NextFixedStep();
        } while (t < 1 && start && end);
        if (!start || !end) {
            break;
        }
        if (SceneObject* hand = Hand()) {
            hand->SetPosition(end->Position());
        }
        s = start->Position();
        // t carries over from the forward leg and runs back down: with steps of 0.25 it goes 0.25,
        // 0.5, 0.75, 1 on the way out and 0.75, 0.5, 0.25, 0 on the way back. The marker positions
        // are read afresh each step, so moving markers are followed.
        while (t > 0 && start && end) {
            t -= kSpeed * World().fixedDeltaTime;
            if (SceneObject* hand = Hand()) {
                hand->SetPosition(Lerp(start->Position(), end->Position(), t));
            }
            co_await NextFixedStep();
        }
    }
    co_await Seconds(0.3f);
    HidePointer();
    co_await Seconds(0.2f);
    // Keeps the position this demonstration began with, not s, which may by now hold the start
    // marker's. It is set before Finish starts the timer, as RepeatTutorial passes it on.
    RepStartPosition = StartPosition;
    Finish("MoveRepeating");
}

} // namespace game
