// The scene props that react to taps and drags: lamp, decoration and the tap-only props, the
// cradle's swings, the blanket, the shampoo and cream rubbing, and the curtains.

#include "engine/audio/AudioSystem.h"
#include "game/mechanics/BubblesListHolder.h"
#include "game/mechanics/ItemAction.h"
#include "game/platform/input.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/state/GameData.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;

namespace {

// The main camera's ear: every message a prop sends, as "Message argument".
class PropListener : public Behaviour {
public:
    std::vector<std::string> got;
    static void Describe(TypeInfo<PropListener>& t) {
        t.Method("NextPhase", &PropListener::NextPhase);
        t.Method("UndoPhase", &PropListener::UndoPhase);
        t.Method("BabySleep", &PropListener::BabySleep);
    }
    void NextPhase(std::string s) { got.push_back("NextPhase " + s); }
    void UndoPhase(std::string s) { got.push_back("UndoPhase " + s); }
    void BabySleep(int n) { got.push_back("BabySleep " + std::to_string(n)); }
    int Count(const std::string& m) const {
        return static_cast<int>(std::count(got.begin(), got.end(), m));
    }
};
TEST_COMPONENT(PropListener)

// A scene made in code: camera with the listener and the bubble list, a 1920 x 1080 canvas
// (UI point (x, y) from the centre is world (x, y) / 108) and a sound service.
struct PropRoom {
    testing_support::TestWorld world;
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;
    PropListener* listener = nullptr;
    BubblesListHolder* bubbles = nullptr;

    explicit PropRoom(const std::string& scene = "Minigame 3") {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        engine::AudioSystem::ClearPlayLog();
        rt.BeginBatch();
        SceneObject* service = rt.CreateObject("SoundManager");
        rt.MarkSurvivesLoads(service);
        auto* sm = service->AddComponent<SoundManager>();
        for (auto [field, name] :
             std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                 {&SoundManager::LightSwitch, "LightSwitch"},
                 {&SoundManager::Chimes, "Chimes"},
                 {&SoundManager::CradleSwing, "CradleSwing"},
                 {&SoundManager::Blanket, "Blanket"},
                 {&SoundManager::Bubble, "Bubble"},
                 {&SoundManager::CreamTube, "CreamTube"}}) {
            SceneObject* o = rt.CreateObject(name, service);
            auto* s = o->AddComponent<SoundSource>();
            s->SetClip(
                engine::AudioClip::FromSamples(name, 1, 44100, std::vector<float>(4410, 0.25f)));
            s->SetPlayOnAwake(false);
            sm->*field = s;
        }
        rt.EndBatch();
        rt.RegisterScene(scene, [this](Runtime& r, const std::string&) {
            camera = r.CreateObject("Main Camera");
            camera->SetLocalPosition({0, 0, -10});
            camera->AddComponent<Camera>();
            listener = camera->AddComponent<PropListener>();
            bubbles = camera->AddComponent<BubblesListHolder>();
            canvas = r.CreateObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            return true;
        });
        EXPECT_TRUE(rt.LoadSceneNow(scene));
    }

    Runtime& rt() { return world.rt(); }
    engine::HeadlessBackend& input() { return world.backend(); }

    // A hit-testable picture at a world point.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vec3 world, Vec2 size) {
        SceneObject* o = rt().CreateObject(name, parent ? parent : canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        o->AddComponent<Image>();
        o->SetPosition(world);
        return o;
    }
    ItemAction* Prop(const std::string& kind, SceneObject* o, bool click, bool drag) {
        auto* a = o->AddComponent<ItemAction>();
        a->gamePhaseState = kind;
        a->bClickForAction = click;
        a->bDragForAction = drag;
        return a;
    }
    // Lets the props' OnStart run.
    void Start() { world.RunFrames(2); }

    Vec2 ScreenOf(SceneObject* o) { return world.ScreenOf(o->Position()); }
    // Presses on the object and moves past the drag threshold to the right.
    void Grab(SceneObject* o, Vec2 firstMove = {30, 0}) {
        Vec2 p = ScreenOf(o);
        input().Press(p);
        input().MoveTo(p + firstMove);
    }
    void MoveBy(Vec2 d) { input().MoveTo(input().PointerPosition() + d); }
    // Small moves back and forth, one per frame, for this long.
    void Rub(float seconds) {
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            MoveBy({i % 2 ? -12.0f : 12.0f, 0});
        }
    }
};

int Plays(const std::string& clip) {
    return engine::AudioSystem::PlayCount(clip);
}

} // namespace

// Each tap-only prop: what it sends, whether it then ignores taps, and its sound. A prop whose
// taps are not switched on ignores them.
TEST(ItemAction, TapProps) {
    struct Case {
        const char* kind;
        bool click;
        std::vector<std::string> sent;
        bool enabledAfter;
        const char* sound;
    };
    for (const Case& c : {
             Case{"ShowerTap", true, {"NextPhase ShowerTap"}, true, nullptr},
             Case{"BlenderButton", true, {"NextPhase BlenderButton"}, true, nullptr},
             Case{"Cream", true, {"NextPhase Cream"}, false, "CreamTube"},
             Case{"Krema", true, {"NextPhase Krema"}, false, "CreamTube"},
             Case{"Curtains", true, {"NextPhase Curtains"}, false, nullptr},
             Case{"CradleDecoration", true, {}, false, "Chimes"},
             Case{"Cream", false, {}, true, nullptr},
         }) {
        SCOPED_TRACE(std::string(c.kind) + (c.click ? "" : " (taps off)"));
        PropRoom room;
        SceneObject* o = room.Box("Prop", nullptr, {0, 0, 0}, {200, 200});
        ItemAction* prop = room.Prop(c.kind, o, c.click, false);
        room.Start();
        room.world.TapWorld({0, 0, 0});
        EXPECT_EQ(room.listener->got, c.sent);
        EXPECT_EQ(prop->bEnabled, c.enabledAfter);
        if (c.sound) {
            EXPECT_EQ(Plays(c.sound), 1);
        }
        // A second tap on a used prop sends nothing more.
        room.world.TapWorld({0, 0, 0});
        if (!c.enabledAfter) {
            EXPECT_EQ(room.listener->got, c.sent);
        }
    }
    // The decoration is ready again 0.25 s after a tap.
    PropRoom room;
    ItemAction* deco = room.Prop("CradleDecoration",
                                 room.Box("Deco", nullptr, {0, 0, 0}, {200, 200}), true, false);
    room.Start();
    room.world.TapWorld({0, 0, 0});
    room.world.RunFor(0.2f);
    EXPECT_FALSE(deco->bEnabled);
    room.world.RunFor(0.1f);
    EXPECT_TRUE(deco->bEnabled);
}

// On, off, on: each tap sends its message and clicks the switch; a tap within 0.4 s of the last
// does nothing; once the minigame is complete the lamp no longer reacts at all.
TEST(ItemAction, LampSwitch) {
    PropRoom room;
    SceneObject* lamp = room.Box("Lamp", nullptr, {-3, 2, 0}, {100, 300});
    ItemAction* handle =
        room.Prop("LampHandle", room.Box("LampHandle", lamp, {-3, 2, 0}, {80, 80}), true, false);
    room.Start();
    room.world.TapWorld({-3, 2, 0});
    EXPECT_TRUE(handle->bLampOn);
    room.world.RunFor(0.2f);
    room.world.TapWorld({-3, 2, 0});
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"NextPhase LampHandle"});
    room.world.RunFor(0.3f);
    room.world.TapWorld({-3, 2, 0});
    EXPECT_FALSE(handle->bLampOn);
    EXPECT_EQ(room.listener->got.back(), "UndoPhase LampHandle");
    EXPECT_EQ(Plays("LightSwitch"), 2);

    room.world.RunFor(0.5f);
    GameData::bCompletedMinigame = true;
    room.world.TapWorld({-3, 2, 0});
    EXPECT_EQ(room.listener->got.size(), 2u);
    EXPECT_FALSE(handle->bLampOn);
    EXPECT_EQ(Plays("LightSwitch"), 2);
}

// Swings count on alternating sides only, at 40 % of a swing from where the cradle rests,
// wherever the scene puts it: rocking back and forth within one drag counts every side, the
// first and third counted swings make the baby sleepy, the fifth reports "Cradle" once.
TEST(ItemAction, CradleCountsAlternatingSwingsWhereverItRests) {
    for (float restX : {0.0f, 2.0f, -2.0f}) {
        SCOPED_TRACE(restX);
        PropRoom room;
        SceneObject* o = room.Box("Cradle", nullptr, {restX, -1, 0}, {400, 250});
        ItemAction* cradle = room.Prop("Cradle", o, false, true);
        room.Start();
        cradle->bCradleCountEnabled = true;

        // Right twice in one go counts one side; the cradle rests 0.3 s after the release.
        room.Grab(o);
        room.MoveBy({30, 0});
        room.world.RunFor(0.3f);
        EXPECT_EQ(cradle->cradle_swing_count, 1);
        EXPECT_NEAR(o->Position().x, restX + 0.15f, 0.01f);
        room.input().Release();
        room.world.RunFor(0.4f);
        EXPECT_EQ(cradle->moveCredle, 0);
        EXPECT_NEAR(o->Position().x, restX, 0.02f);
        EXPECT_EQ(cradle->lastCompletedSide, 0);

        // Left and right in one drag: every side counts.
        room.Grab(o, {-30, 0});
        room.world.RunFor(0.3f);
        for (int i = 0; i < 5; ++i) {
            room.MoveBy({i % 2 ? -30.0f : 30.0f, 0});
            room.world.RunFor(0.3f);
        }
        room.input().Release();
        // Seven sides: the report at the fifth makes the count 6, the last two add to it.
        EXPECT_EQ(cradle->cradle_swing_count, 8);
        EXPECT_EQ(room.listener->Count("NextPhase Cradle"), 1);
        EXPECT_EQ(room.listener->got,
                  (std::vector<std::string>{"BabySleep 1", "BabySleep 2", "NextPhase Cradle"}));
        EXPECT_EQ(Plays("CradleSwing"), 7);
    }
}

// A cradle that does not count yet still swings and creaks, but reports nothing.
TEST(ItemAction, CradleSwingsWithoutCountingBeforeItIsEnabled) {
    PropRoom room;
    SceneObject* o = room.Box("Cradle", nullptr, {0, -1, 0}, {400, 250});
    ItemAction* cradle = room.Prop("Cradle", o, false, true);
    cradle->bCradleCountEnabled = true; // the scene start clears it
    room.Start();
    room.Grab(o, {-30, 0});
    room.world.RunFor(0.3f);
    for (int i = 0; i < 6; ++i) {
        room.MoveBy({i % 2 ? -30.0f : 30.0f, 0});
        room.world.RunFor(0.3f);
        // Out at a side, the cradle leans that way.
        const float off = (o->Position().x - cradle->StartPos.x) / ItemAction::kCradleSwing;
        EXPECT_NEAR(o->LocalRotation(), ItemAction::kCradleTilt * off, 1e-3f);
        EXPECT_GT(std::fabs(o->LocalRotation()), 3);
    }
    room.input().Release();
    room.world.RunFor(0.5f);
    EXPECT_LT(std::fabs(o->LocalRotation()), 0.5f); // back at rest, upright
    EXPECT_EQ(cradle->cradle_swing_count, 0);
    EXPECT_TRUE(room.listener->got.empty());
    EXPECT_EQ(Plays("CradleSwing"), 7);
}

// Up in 1 s, reporting at every step; while it moves it ignores the pointer. Raised, a
// sideways drag rocks the cradle instead of lowering it, and its release lets the cradle rest.
// Down again reports "UndoPhase" at every step. After completion it stays where it is.
TEST(ItemAction, BlanketCoversUncoversAndRocks) {
    PropRoom room;
    SceneObject* cradleObj = room.Box("Cradle", nullptr, {0, -2, 0}, {500, 200});
    ItemAction* cradle = room.Prop("Cradle", cradleObj, false, true);
    SceneObject* blanketObj = room.Box("Blanket", cradleObj, {0, -3, 0}, {300, 100});
    ItemAction* blanket = room.Prop("Blanket", blanketObj, false, true);
    SceneObject* end = room.rt().CreateObject("BlanketEnd", cradleObj);
    end->SetLocalPosition(blanketObj->LocalPosition() + Vec3{0, 150, 0});
    end->SetLocalScale({1.2f, 1.2f, 1});
    blanket->EndPos = end;
    room.Start();
    Vec3 down = blanketObj->LocalPosition();

    room.Grab(blanketObj, {0, 30});
    room.Rub(0.5f); // sideways rubbing while it moves changes nothing
    EXPECT_FALSE(blanket->bEnabled);
    room.input().Release();
    room.world.RunFor(0.6f);
    EXPECT_TRUE(blanket->bBlanketUp);
    EXPECT_TRUE(blanket->bEnabled);
    EXPECT_EQ(blanketObj->LocalPosition(), end->LocalPosition());
    EXPECT_EQ(blanketObj->LocalScale(), end->LocalScale());
    int steps = room.listener->Count("NextPhase Blanket");
    EXPECT_GE(steps, 49);
    EXPECT_LE(steps, 51);
    EXPECT_EQ(Plays("Blanket"), 1);

    room.Grab(blanketObj, {-30, 0});
    room.world.RunFor(0.1f);
    EXPECT_EQ(cradle->moveCredle, 1);
    room.MoveBy({30, 0});
    room.world.RunFor(0.3f);
    EXPECT_EQ(cradle->moveCredle, 2);
    EXPECT_TRUE(blanket->bBlanketUp);
    room.input().Release();
    EXPECT_EQ(cradle->moveCredle, 3);
    room.world.RunFor(0.4f);
    EXPECT_EQ(cradle->moveCredle, 0);
    EXPECT_NEAR(cradleObj->Position().x, 0, 0.02f);

    room.Grab(blanketObj, {0, -30});
    room.world.RunFor(1.2f);
    room.input().Release();
    EXPECT_FALSE(blanket->bBlanketUp);
    EXPECT_EQ(blanketObj->LocalPosition(), down);
    EXPECT_EQ(room.listener->Count("UndoPhase Blanket"), steps);

    GameData::bCompletedMinigame = true;
    room.Grab(blanketObj, {0, 30});
    room.world.RunFor(1.2f);
    room.input().Release();
    EXPECT_FALSE(blanket->bBlanketUp);
    EXPECT_EQ(room.listener->Count("NextPhase Blanket"), steps);
}

// Rubbed before the bottle has poured, the head makes no bubble and reports nothing. With the
// shampoo on, the drop fades in tenths and goes at the 10th bubble, the 20th reports once and
// the rub area leaves. The first bubbles, with no soap bubble yet, go beside the head.
TEST(ItemAction, ShampooRubbingOnlyAfterThePour) {
    PropRoom room("Minigame 2");
    SceneObject* headArea = room.rt().CreateObject("HeadArea", room.canvas);
    SceneObject* head = room.Box("ShampooHead", headArea, {0, 2, 0}, {400, 300});
    ItemAction* rub = room.Prop("ShampooHead", head, false, true);
    SceneObject* drop = room.Box("ShampooDrop", nullptr, {0, 2.5f, 0}, {60, 60});
    drop->SetActive(false);
    SceneObject* bubble = room.Box("Bubble", nullptr, {0, 0, 0}, {60, 60});
    bubble->AddComponent<Animator>();
    bubble->SetActive(false);
    rub->ShampoDrop = drop->GetComponent<Image>();
    rub->BubblesPref = bubble;
    room.Start();
    EXPECT_EQ(rub->bubblesAnimHolder.Get(), room.bubbles);

    room.Grab(head);
    room.Rub(1);
    EXPECT_EQ(rub->targertProgres, 0);
    EXPECT_TRUE(room.bubbles->bubblesAnim.empty());

    drop->SetActive(true);
    room.Rub(0.6f);
    int n = static_cast<int>(rub->targertProgres);
    EXPECT_GE(n, 4);
    EXPECT_NEAR(drop->GetComponent<Image>()->color.a, 1 - 0.1f * static_cast<float>(n), 1e-4f);
    room.Rub(0.6f);
    EXPECT_FALSE(drop->ActiveSelf());
    room.Rub(1.5f);
    room.input().Release();
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"NextPhase ShampooHead"});
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_FALSE(rub->bDragForAction);
    ASSERT_EQ(room.bubbles->bubblesAnim.size(), 20u);
    for (auto& a : room.bubbles->bubblesAnim) {
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Object()->Parent(), headArea);
        EXPECT_TRUE(a->Object()->ActiveSelf());
        Vec3 off = a->Object()->Position() - head->Position();
        EXPECT_LE(std::abs(off.x), 0.8f + 1e-4f);
        EXPECT_LE(std::abs(off.y), 0.2f + 1e-4f);
    }
    EXPECT_EQ(Plays("Bubble"), 20);

    room.bubbles->WashBubbles();
    EXPECT_TRUE(room.bubbles->bubblesAnim.empty());
}

// Rubbing cream for just over a second reports on every further move until the controller
// switches the rub area off.
TEST(ItemAction, CreamRubbingReportsUntilDisabled) {
    PropRoom room("Minigame 4");
    SceneObject* area = room.Box("RubCream", nullptr, {0, 0, 0}, {400, 400});
    ItemAction* rub = room.Prop("RubCream", area, false, true);
    room.Start();
    room.Grab(area);
    room.Rub(0.9f);
    EXPECT_TRUE(room.listener->got.empty());
    room.Rub(0.25f);
    int reports = room.listener->Count("NextPhase RubCream");
    EXPECT_GE(reports, 5);
    EXPECT_EQ(reports, static_cast<int>(room.listener->got.size()));
    rub->bEnabled = false;
    room.Rub(0.5f);
    room.input().Release();
    EXPECT_EQ(room.listener->Count("NextPhase RubCream"), reports);
}

// The curtains close on their first drag event, also without drags switched on, and report once.
TEST(ItemAction, CurtainsCloseOnTheFirstDrag) {
    PropRoom room("Minigame 7");
    SceneObject* o = room.Box("Curtains", nullptr, {0, 0, 0}, {600, 600});
    ItemAction* curtains = room.Prop("Curtains", o, true, false);
    room.Start();
    room.Grab(o);
    room.Rub(0.3f);
    room.input().Release();
    EXPECT_EQ(room.listener->got, std::vector<std::string>{"NextPhase Curtains"});
    EXPECT_FALSE(curtains->bEnabled);
    // The closing clip's event reports on its own; the scene uses only one route.
    curtains->AnimCurtainsEnd();
    EXPECT_EQ(room.listener->Count("NextPhase Curtains"), 2);
}
