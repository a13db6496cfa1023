// The bath's cleaning tools with the pointer: the soap's bubbles and its fiftieth, the towel's
// wipes, the bottle's snap and pour, the plug, the one-tool rule, the shared cleaning flag, and
// a drag cut short by leaving the app.

#include "engine/assets/SceneLoader.h"
#include "game/mechanics/BubblesListHolder.h"
#include "game/mechanics/CleaningTool.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/ui.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace {

// The main camera's ear: every message a tool sends, as "Message argument".
class ToolListener : public Behaviour {
public:
    std::vector<std::string> got;
    static void Describe(TypeInfo<ToolListener>& t) {
        t.Method("NextPhase", &ToolListener::NextPhase);
        t.Method("HideWaterDropsTowel", &ToolListener::HideWaterDropsTowel);
    }
    void NextPhase(std::string s) { got.push_back("NextPhase " + s); }
    void HideWaterDropsTowel() { got.push_back("HideWaterDropsTowel"); }
};
TEST_COMPONENT(ToolListener)

// Four tools at the sides of a 1920 x 1080 canvas (UI point (x, y) from the centre is world
// (x, y) / 108) and, in the middle, a body the soap and towel work on (layers 1 and 4), a head
// for the bottle (layer 2) and a drain for the plug (layer 3). The animated children play the
// bath's own clips, whose events come back through the relay.
const char* kScene = R"({"objects": [
 {"name": "Main Camera", "position": [0, 0, -10], "components": [
   {"type": "Camera", "orthographicSize": 5}, {"type": "BubblesListHolder"},
   {"type": "ToolListener"}]},
 {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
  {"name": "Baby", "components": [{"type": "RectTransform", "sizeDelta": [400, 600]}],
   "children": [
    {"name": "Scrub", "layer": "Tool1Interact", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 300]},
      {"type": "BoxCollider2D", "size": [300, 300]}]},
    {"name": "Dry", "layer": "Tool4Interact", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 300]},
      {"type": "BoxCollider2D", "size": [300, 300]}]},
    {"name": "Head", "layer": "Tool2Interact", "position": [0, 260], "components": [
      {"type": "RectTransform", "sizeDelta": [120, 120]},
      {"type": "CircleCollider2D", "radius": 60}]}]},
  {"name": "Drain", "layer": "Tool3Interact", "position": [300, 0], "components": [
    {"type": "RectTransform", "sizeDelta": [120, 120]},
    {"type": "CircleCollider2D", "radius": 60}]},
  {"name": "Drop", "active": false, "position": [0, 330], "components": [
    {"type": "RectTransform", "sizeDelta": [100, 60]}, {"type": "Image"},
    {"type": "Animator", "controller": "Minigame2/ShampooDrop"}]},
  {"name": "Bubble", "active": false, "components": [
    {"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image"},
    {"type": "Animator", "controller": "Minigame2/Bubble"}]},
  {"name": "Soap", "position": [-700, -300], "components": [
    {"type": "RectTransform", "sizeDelta": [200, 150]},
    {"type": "CleaningTool", "toolType": 0, "ToolNo": 1, "AnimationChild": "Canvas/Soap/Anim",
     "BubblesPref": "Canvas/Bubble"}],
   "children": [
    {"name": "Anim", "components": [{"type": "RectTransform", "sizeDelta": [200, 150]},
      {"type": "Image"}, {"type": "Animator", "controller": "Minigame2/Soap"},
      {"type": "AnimationEvents"}]},
    {"name": "TestPoint", "components": [{"type": "RectTransform"}]}]},
  {"name": "Shampoo", "position": [-700, 200], "components": [
    {"type": "RectTransform", "sizeDelta": [170, 260]},
    {"type": "CleaningTool", "toolType": 1, "ToolNo": 2, "AnimationChild": "Canvas/Shampoo/Anim",
     "ShampooCover": "Canvas/Shampoo/Anim/Cap", "ShampooDrop": "Canvas/Drop"}],
   "children": [
    {"name": "Anim", "components": [{"type": "RectTransform", "sizeDelta": [170, 260]},
      {"type": "Image"}, {"type": "Animator", "controller": "Minigame2/ShampooBottle"},
      {"type": "AnimationEvents"}],
     "children": [{"name": "Cap", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "TestPoint", "components": [{"type": "RectTransform"}]}]},
  {"name": "Plug", "position": [700, 200], "components": [
    {"type": "RectTransform", "sizeDelta": [150, 220]},
    {"type": "CleaningTool", "toolType": 3, "ToolNo": 3, "AnimationChild": "Canvas/Plug/Anim"}],
   "children": [
    {"name": "Anim", "components": [{"type": "RectTransform", "sizeDelta": [150, 220]},
      {"type": "Image"}, {"type": "Animator", "controller": "Minigame2/Plug"},
      {"type": "AnimationEvents"}]},
    {"name": "TestPoint", "components": [{"type": "RectTransform"}]}]},
  {"name": "Towel", "position": [700, -300], "components": [
    {"type": "RectTransform", "sizeDelta": [260, 170]},
    {"type": "CleaningTool", "toolType": 2, "ToolNo": 4, "AnimationChild": "Canvas/Towel/Anim",
     "TowelImage": "Canvas/Towel/Anim/Open"}],
   "children": [
    {"name": "Anim", "components": [{"type": "RectTransform", "sizeDelta": [260, 170]},
      {"type": "Image"}, {"type": "Animator", "controller": "Minigame2/Towel"},
      {"type": "AnimationEvents"}],
     "children": [{"name": "Open", "components": [{"type": "RectTransform"},
       {"type": "Image", "enabled": false}]}]},
    {"name": "TestPoint", "components": [{"type": "RectTransform"}]}]},
  {"name": "ActiveItemHolder", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
    "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
  {"name": "Cover", "components": [{"type": "RectTransform"}]}]}]})";

struct ToolRoom {
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    ToolListener* listener = nullptr;
    BubblesListHolder* bubbles = nullptr;

    ToolRoom() {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(rt);
        rt.RegisterScene("Bath tools", [this](Runtime& r, const std::string&) {
            return engine::SceneLoader::LoadSceneText(r, kScene, "scenes/Bath tools.json", errors);
        });
        EXPECT_TRUE(rt.LoadSceneNow("Bath tools")) << ::testing::PrintToString(errors);
        SceneObject* cam = rt.Find("Main Camera");
        listener = cam->GetComponent<ToolListener>();
        bubbles = cam->GetComponent<BubblesListHolder>();
        world.RunFor(0.2f); // past the tools' start-up
        CleaningTool::OneToolEnabledNo = -1;
    }

    Runtime& rt() { return world.rt(); }
    engine::HeadlessBackend& input() { return world.backend(); }
    SceneObject* Obj(const std::string& path) { return rt().Find(path); }
    CleaningTool* Tool(const std::string& name) {
        return Obj("Canvas/" + name)->GetComponent<CleaningTool>();
    }
    Vec2 ScreenOf(const std::string& path) { return world.ScreenOf(Obj(path)->Position()); }

    // Presses on the tool and carries it to the point in a few moves.
    void Grab(const std::string& tool, Vec2 to) {
        Vec2 from = ScreenOf("Canvas/" + tool);
        input().Press(from);
        for (int i = 1; i <= 10; ++i) {
            input().MoveTo(from + (to - from) * (static_cast<float>(i) / 10));
        }
    }
    // Small moves back and forth, one per frame.
    void Rub(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            input().MoveTo(input().PointerPosition() + Vec2{i % 2 ? -6.0f : 6.0f, 0});
        }
    }
    int Count(const std::string& m) const {
        return static_cast<int>(std::count(listener->got.begin(), listener->got.end(), m));
    }
};

bool Near(Vec3 a, Vec3 b, float d = 1e-3f) {
    return Distance2D(a, b) < d;
}

} // namespace

// The soap makes one bubble per 0.1 s over the body, under the body's parent at the soap's own
// place; the fiftieth reports "Soap" in the middle of the drag, and the soap goes home at its
// old place among its siblings and cannot be taken again. The shower's wash then removes them.
TEST(CleaningTool, SoapReportsAtTheFiftiethBubbleAndIsUsed) {
    ToolRoom room;
    CleaningTool& soap = *room.Tool("Soap");
    SceneObject* home = soap.Object();
    const Vec3 start = home->Position();
    const int index = home->SiblingIndex();
    room.Grab("Soap", room.ScreenOf("Canvas/Baby"));
    EXPECT_FLOAT_EQ(home->LocalScale().x, CleaningTool::kDragScale);
    EXPECT_EQ(home->Parent(), room.Obj("ActiveItemHolder"));
    room.world.RunFor(1);
    EXPECT_GT(soap.bubblesCount, 3);
    EXPECT_LT(soap.bubblesCount, 14);
    EXPECT_TRUE(room.listener->got.empty());
    room.Rub(5);
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"NextPhase Soap"});
    EXPECT_EQ(soap.bubblesCount, 50);
    EXPECT_TRUE(soap.bIskoriscen);
    room.world.RunFor(0.7f); // home while the finger is still down
    EXPECT_TRUE(Near(home->Position(), start));
    EXPECT_EQ(home->Parent(), room.Obj("Canvas"));
    EXPECT_EQ(home->SiblingIndex(), index);
    EXPECT_FLOAT_EQ(home->LocalScale().x, 1);
    room.input().Release();

    ASSERT_EQ(room.bubbles->bubblesAnim.size(), 50u);
    for (auto& a : room.bubbles->bubblesAnim) {
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Object()->Parent(), room.Obj("Canvas/Baby"));
        EXPECT_TRUE(a->Object()->ActiveInHierarchy());
    }
    room.Grab("Soap", room.ScreenOf("Canvas/Baby"));
    room.world.RunFor(1);
    room.input().Release();
    EXPECT_TRUE(Near(home->Position(), start));
    EXPECT_EQ(soap.bubblesCount, 50);

    std::vector<Ref<Animator>> made = room.bubbles->bubblesAnim;
    room.bubbles->WashBubbles();
    EXPECT_TRUE(room.bubbles->bubblesAnim.empty());
    room.world.RunFor(0.3f);
    EXPECT_TRUE(made.back()->IsInState("Hide"));
    room.world.RunFor(1.8f);
    EXPECT_TRUE(std::none_of(made.begin(), made.end(), [](auto& a) { return bool(a); }));
    room.bubbles->WashBubbles(); // an empty list: nothing to do
}

// Only the enabled tool (or any, at -1) follows the finger; a refused one stays where it lies,
// and shakes once when another tool has the turn (not while no tool has it).
TEST(CleaningTool, OnlyTheEnabledToolMoves) {
    struct Case {
        int enabled;
        bool moves;
        bool shakes;
    };
    for (Case c : {Case{-1, true, false}, Case{1, true, false}, Case{2, false, true},
                   Case{0, false, false}}) {
        SCOPED_TRACE(c.enabled);
        ToolRoom room;
        CleaningTool::OneToolEnabledNo = c.enabled;
        SceneObject* soap = room.Obj("Canvas/Soap");
        Vec3 start = soap->Position();
        room.Grab("Soap", {960, 700});
        float tilt = std::fabs(soap->LocalRotation());
        for (int i = 0; i < 30; ++i) {
            room.world.RunFrames(1);
            tilt = std::max(tilt, std::fabs(soap->LocalRotation()));
        }
        EXPECT_EQ(tilt > 3, c.shakes);
        EXPECT_EQ(soap->LocalRotation(), 0);
        EXPECT_EQ(!Near(soap->Position(), start, 0.5f), c.moves);
        EXPECT_EQ(soap->GetComponent<CleaningTool>()->bDrag, c.moves);
        room.input().Release();
        room.world.RunFor(0.7f);
        EXPECT_TRUE(Near(soap->Position(), start));
    }
}

// Held still over the body, a soap that only works while moving neither scrubs nor bubbles; it
// starts as soon as the finger moves.
TEST(CleaningTool, MovingOnlySoapWaitsForTheFingerToMove) {
    ToolRoom room;
    CleaningTool& soap = *room.Tool("Soap");
    soap.toolBehavior = ToolBehavior::AnimateOnlyWhenMovingOverObject;
    room.Grab("Soap", room.ScreenOf("Canvas/Baby"));
    room.world.RunFor(1.5f);
    EXPECT_EQ(soap.bubblesCount, 0);
    EXPECT_FALSE(CleaningTool::bCleaning);
    room.Rub(0.5f);
    EXPECT_GT(soap.bubblesCount, 2);
    EXPECT_TRUE(soap.AnimationChild->IsInState("Rub"));
    room.input().Release();
}

// The towel shows its open picture while carried, asks for the drops to stop after its fourth
// wipe and reports "Towel" after the fifth; a second report never follows.
TEST(CleaningTool, TowelWipesFiveTimes) {
    ToolRoom room;
    CleaningTool& towel = *room.Tool("Towel");
    Image* open = room.Obj("Canvas/Towel/Anim/Open")->GetComponent<Image>();
    Image* folded = room.Obj("Canvas/Towel/Anim")->GetComponent<Image>();
    room.Grab("Towel", room.ScreenOf("Canvas/Baby"));
    EXPECT_TRUE(open->IsEnabled());
    EXPECT_FALSE(folded->IsEnabled());
    auto wipeUntil = [&](int n) {
        for (int i = 0; i < 600 && towel.cycles < n; ++i) {
            room.world.RunFrames(1);
        }
    };
    wipeUntil(4);
    ASSERT_EQ(towel.cycles, 4);
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"HideWaterDropsTowel"});
    wipeUntil(5);
    EXPECT_EQ(towel.cycles, 5);
    EXPECT_EQ(room.listener->got,
              (std::vector<std::string>{"HideWaterDropsTowel", "NextPhase Towel"}));
    towel.ToolCleaningFinished();
    EXPECT_EQ(room.Count("NextPhase Towel"), 1);
    room.world.RunFor(0.7f);
    room.input().Release();
    EXPECT_FALSE(open->IsEnabled());
    EXPECT_TRUE(folded->IsEnabled());
}

// The bottle settles on the head it touched and stops following the finger; the clip shows the
// drop and, at its end, the bottle reports "Shampoo" and goes home with its cap back on. The
// plug is never enlarged and reports at the end of its pull.
TEST(CleaningTool, BottleSnapsAndPoursPlugPulls) {
    ToolRoom room;
    SceneObject* bottle = room.Obj("Canvas/Shampoo");
    SceneObject* head = room.Obj("Canvas/Baby/Head");
    SceneObject* cap = room.Obj("Canvas/Shampoo/Anim/Cap");
    CleaningTool& shampoo = *room.Tool("Shampoo");
    room.Grab("Shampoo", room.ScreenOf("Canvas/Baby/Head"));
    room.world.RunFor(0.3f);
    EXPECT_FALSE(cap->ActiveSelf());
    EXPECT_FALSE(shampoo.bDrag);
    EXPECT_EQ(CleaningTool::OneToolEnabledNo, 0);
    room.input().MoveTo({200, 200}); // the finger wanders off; the bottle stays
    room.world.RunFor(0.5f);
    EXPECT_TRUE(Near(bottle->Position(), head->Position()));
    room.input().Release();
    EXPECT_FALSE(room.Obj("Canvas/Drop")->ActiveSelf());
    room.world.RunFor(0.6f);
    EXPECT_TRUE(room.Obj("Canvas/Drop")->ActiveSelf());
    EXPECT_TRUE(room.listener->got.empty());
    room.world.RunFor(1.0f);
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"NextPhase Shampoo"});
    room.world.RunFor(0.7f);
    EXPECT_TRUE(cap->ActiveSelf());
    EXPECT_FLOAT_EQ(bottle->LocalScale().x, 1);

    CleaningTool::OneToolEnabledNo = 3;
    SceneObject* plug = room.Obj("Canvas/Plug");
    room.Grab("Plug", room.ScreenOf("Canvas/Drain"));
    room.world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(plug->LocalScale().x, 1);
    room.world.RunFor(1);
    room.input().Release();
    EXPECT_EQ(room.Count("NextPhase BathtubPlug"), 1);
}

// Taken again while it settles onto the head, the bottle is not stopped halfway: it settles and
// pours on the head.
TEST(CleaningTool, BottleTakenAgainWhileSettlingStillPoursOnTheHead) {
    ToolRoom room;
    SceneObject* bottle = room.Obj("Canvas/Shampoo");
    SceneObject* head = room.Obj("Canvas/Baby/Head");
    room.Grab("Shampoo", room.ScreenOf("Canvas/Baby/Head"));
    room.world.RunFor(0.15f);
    ASSERT_FALSE(bottle->GetComponent<CleaningTool>()->bDrag); // settling
    room.input().Release();
    const Vec2 at = room.world.ScreenOf(bottle->Position()); // carried: out of its own place
    room.input().Press(at);
    for (int i = 1; i <= 10; ++i) {
        room.input().MoveTo(at +
                            Vec2{-15.0f * static_cast<float>(i), -10.0f * static_cast<float>(i)});
    }
    room.world.RunFor(0.6f);
    EXPECT_TRUE(Near(bottle->Position(), head->Position()));
    room.input().Release();
    room.world.RunFor(1.5f);
    EXPECT_EQ(room.Count("NextPhase Shampoo"), 1);
}

// While one tool's cleaning animation runs no other tool starts one; the flag goes with the
// animation's end, or with any grab.
TEST(CleaningTool, OneCleaningAnimationAtATime) {
    ToolRoom room;
    room.Grab("Soap", room.ScreenOf("Canvas/Baby"));
    room.world.RunFor(0.15f);
    ASSERT_TRUE(CleaningTool::bCleaning);
    CleaningTool& towel = *room.Tool("Towel");
    towel.Object()->SetPosition(room.Obj("Canvas/Baby")->Position());
    towel.TestClean();
    room.world.RunFrames(2);
    EXPECT_TRUE(room.Obj("Canvas/Towel/Anim")->GetComponent<Animator>()->IsInState("Idle"));
    EXPECT_EQ(towel.trPom.Get(), nullptr);
    room.input().Release();
    room.world.RunFor(0.6f);
    EXPECT_FALSE(CleaningTool::bCleaning);
    towel.TestClean();
    room.world.RunFrames(2);
    EXPECT_TRUE(room.Obj("Canvas/Towel/Anim")->GetComponent<Animator>()->IsInState("Rub"));
}

// Leaving the app mid-drag and coming back ends the drag: the soap goes home and makes no more
// bubbles, even where it now lies over something it could soap. A grab in the tools' first
// 0.1 s, before they know their holder and test point, is ignored.
TEST(CleaningTool, FocusLossEndsTheDragAndEarlyGrabIsIgnored) {
    {
        ToolRoom room;
        CleaningTool& soap = *room.Tool("Soap");
        room.Grab("Soap", room.ScreenOf("Canvas/Baby"));
        room.world.RunFor(0.5f);
        ASSERT_GT(soap.bubblesCount, 0);
        room.rt().SetFocus(false);
        room.world.RunFrames(1);
        room.rt().SetFocus(true);
        // Whatever the soap lies on at home is soapable too.
        room.Obj("Canvas/Baby")->SetPosition(soap.StartPosition);
        room.world.RunFor(0.7f);
        int made = soap.bubblesCount;
        room.world.RunFor(2);
        EXPECT_EQ(soap.bubblesCount, made);
        EXPECT_FALSE(soap.bDrag);
        EXPECT_TRUE(Near(soap.Object()->Position(), soap.StartPosition));
        room.input().Release();
    }
    ToolRoom fresh;
    ASSERT_TRUE(fresh.rt().LoadSceneNow("Bath tools"));
    CleaningTool::OneToolEnabledNo = -1;
    CleaningTool& early = *fresh.Tool("Soap");
    Vec3 start = early.Object()->Position();
    fresh.Grab("Soap", {960, 700});
    fresh.world.RunFor(0.5f);
    EXPECT_TRUE(Near(early.Object()->Position(), start));
    fresh.input().Release();
    fresh.world.RunFor(0.2f);
    ASSERT_TRUE(early.StartedUp());
    fresh.Grab("Soap", {960, 700});
    fresh.world.RunFor(0.5f);
    EXPECT_FALSE(Near(early.Object()->Position(), start, 0.5f));
    fresh.input().Release();
}
