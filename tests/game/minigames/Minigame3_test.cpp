// The bedtime controller on the real "Minigame 3" scene: preparations in any order, each
// counted once, the undo of the blanket and the lamp, the cradle counting only while all four
// are done, falling asleep, and the toy in the cradle answering a tap.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/baby/BabyController.h"
#include "game/mechanics/DragHelper.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/Minigame3.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/particles.h"
#include "game/platform/ui.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace game;

namespace {

struct Bedroom {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    Minigame3* mg = nullptr;
    ItemAction* cradle = nullptr;
    SceneObject* camera = nullptr;

    explicit Bedroom(int w = 1920, int h = 1080) {
        world.rt().SetScreenSize(w, h);
        engine::InstallSceneFiles(world.rt());
        Adverts::SetInstance(adverts);
        // The intro brings the sound service, as a run does.
        EXPECT_TRUE(world.rt().LoadSceneNow("Intro"));
        world.RunFrames(2);
        GameData::Init();
        EXPECT_TRUE(world.rt().LoadSceneNow("Minigame 3"));
        world.RunFor(2.5f);
        camera = world.rt().Find("Main Camera");
        mg = camera->GetComponent<Minigame3>();
        cradle = world.rt().Find("Canvas/Cradle")->GetComponent<ItemAction>();
        engine::AudioSystem::ClearPlayLog();
    }
    void Send(const std::string& message, const std::string& phase) {
        world.rt().SendNamed(camera, message, phase, Receiver::Required);
        world.RunFrames(2);
    }
    int Tut() { return Tutorial::Instance()->phase; }
    float Bar() {
        return world.rt().Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount;
    }
    Animator* BabyAnim() { return world.rt().Find("Canvas/Cradle/Baby")->GetComponent<Animator>(); }
    // Back and forth on the cradle within one drag, resting on each side.
    void Rock(int sides) {
        Vec2 p = world.ScreenOf(world.rt().Find("Canvas/Cradle/CradleFront")->Position());
        world.backend().Press(p);
        for (int i = 0; i < sides; ++i) {
            world.backend().MoveTo(p + Vec2{i % 2 ? 40.0f : -40.0f, 0});
            world.RunFor(0.3f);
        }
        world.backend().Release();
        world.RunFor(0.5f);
    }
};

int Plays(const std::string& clip) {
    return engine::AudioSystem::PlayCount(clip);
}

} // namespace

// Any order; the tutorial always shows the first preparation still missing; the blanket's
// report at every step of its way up counts once, and a second toy counts nothing.
TEST(Minigame3, PreparationsInAnyOrderCountOnce) {
    Bedroom room;
    EXPECT_EQ(room.Tut(), 0);
    struct Step {
        const char* phase;
        int repeats;
        int count;
        int tutorial;
    };
    for (Step s : {Step{"LampHandle", 1, 1, 0}, Step{"GiveToy", 1, 2, 1}, Step{"GiveToy", 1, 2, 1},
                   Step{"Blanket", 50, 3, 1}, Step{"GivePacifier", 1, 4, 4}}) {
        SCOPED_TRACE(std::string(s.phase) + " -> " + std::to_string(s.count));
        for (int i = 0; i < s.repeats; ++i) {
            room.Send("NextPhase", s.phase);
        }
        room.world.RunFor(1); // lets the action sound end, so that each one is heard
        EXPECT_EQ(Minigame3::CompletedActionNo, s.count);
        EXPECT_EQ(room.mg->phase, s.count);
        EXPECT_EQ(room.Tut(), s.tutorial);
        EXPECT_EQ(room.cradle->bCradleCountEnabled, s.count == 4);
    }
    EXPECT_EQ(Plays("ActionCompleted"), 4);
    // The pacifier calms the baby.
    EXPECT_FALSE(room.BabyAnim()->GetBool("bCrying"));
    // "Cradle" counts only with all four done, and only once.
    room.Send("NextPhase", "Cradle");
    room.Send("NextPhase", "Cradle");
    EXPECT_EQ(Minigame3::CompletedActionNo, 5);
    EXPECT_EQ(room.mg->phase, 5);
}

// Taking the lamp back at count 3: the bar slides from 3/5 to 2/5 at the falling rate, without
// a sound, and the tutorial shows the lamp. An undo whose flag is not set counts nothing but
// still sets the cradle's counting and the tutorial straight.
TEST(Minigame3, UndoTakesTheActionBackQuietly) {
    Bedroom room;
    room.Send("NextPhase", "GiveToy");
    room.Send("NextPhase", "GivePacifier");
    room.Send("NextPhase", "LampHandle");
    room.world.RunFor(3);
    EXPECT_NEAR(room.Bar(), 0.6f, 1e-3f);
    engine::AudioSystem::ClearPlayLog();

    room.Send("UndoPhase", "LampHandle");
    EXPECT_EQ(Minigame3::CompletedActionNo, 2);
    EXPECT_EQ(room.mg->phase, 2);
    EXPECT_EQ(room.Tut(), 2);
    room.world.RunFor(0.1f);
    EXPECT_GT(room.Bar(), 0.45f);
    EXPECT_LT(room.Bar(), 0.6f);
    room.world.RunFor(0.4f);
    EXPECT_NEAR(room.Bar(), 0.4f, 1e-3f);
    EXPECT_EQ(Plays("ActionCompleted"), 0);

    room.cradle->bCradleCountEnabled = true;
    room.Send("UndoPhase", "Blanket");
    EXPECT_EQ(Minigame3::CompletedActionNo, 2);
    EXPECT_FALSE(room.cradle->bCradleCountEnabled);
    EXPECT_EQ(room.Tut(), 2);
}

// With the pointer: the blanket up and the lamp on make four; rocking counts; lowering the
// blanket stops the counting until it is back; then the baby grows sleepy, falls asleep and
// the scene celebrates. The lamp no longer reacts afterwards, and leaving stops the sleepy
// particles.
TEST(Minigame3, RockedToSleepAfterTheBlanketIsBack) {
    Bedroom room;
    room.Send("NextPhase", "GiveToy");
    room.Send("NextPhase", "GivePacifier");
    ASSERT_TRUE(room.world.TapObject("Canvas/Lamp/LampHandle"));
    room.world.RunFor(0.6f);
    EXPECT_TRUE(room.BabyAnim() != nullptr);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    EXPECT_NEAR(room.world.rt().Find("Canvas/Lamp/Glow")->GetComponent<Image>()->color.a, 1, 1e-3f);

    SceneObject* blanket = room.world.rt().Find("Canvas/Cradle/Blanket");
    auto lift = [&](float dy) {
        Vec2 at = room.world.ScreenOf(blanket->Position());
        room.world.backend().Drag(at, at + Vec2{0, dy}, 0.2f);
        room.world.RunFor(1.3f);
    };
    lift(80);
    ASSERT_EQ(Minigame3::CompletedActionNo, 4);
    EXPECT_TRUE(room.cradle->bCradleCountEnabled);

    room.Rock(2);
    EXPECT_EQ(room.cradle->cradle_swing_count, 2);
    EXPECT_TRUE(room.BabyAnim()->IsInState("Sleepy") || room.BabyAnim()->IsInTransition());

    lift(-80);
    EXPECT_EQ(Minigame3::CompletedActionNo, 3);
    EXPECT_FALSE(room.cradle->bCradleCountEnabled);
    room.Rock(4);
    EXPECT_EQ(room.cradle->cradle_swing_count, 2);

    lift(80);
    room.Rock(4);
    EXPECT_EQ(Minigame3::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(room.world.rt().Find("Canvas/psSleeping")->ActiveInHierarchy());
    EXPECT_EQ(Plays("MinigameCompleted"), 1);
    room.world.RunFor(1.5f);
    EXPECT_TRUE(room.BabyAnim()->IsInState("Sleeping"));
    EXPECT_TRUE(room.world.rt().Find("Canvas/ButtonNext")->ActiveInHierarchy());

    ASSERT_TRUE(room.world.TapObject("Canvas/Lamp/LampHandle"));
    room.world.RunFor(0.6f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 5);

    ASSERT_TRUE(room.world.TapObject("Canvas/ButtonNext"));
    EXPECT_FALSE(room.world.rt()
                     .Find("Canvas/psSleeping")
                     ->GetComponent<ParticleSystem>()
                     ->EmissionEnabled());
}

// A toy given with the pointer sits in the cradle where it is seen; tapped, it wobbles back to
// rest with the rattle, and counts nothing. A drag that starts on it still rocks the cradle.
TEST(Minigame3, AGivenToyRattlesAndWobblesWhenTapped) {
    Bedroom room;
    ASSERT_TRUE(room.world.DragObjectTo("Canvas/TopMenu/Scroll/Content/M05_02",
                                        "Canvas/Cradle/ToyTarget", 0.5f));
    room.world.RunFor(1);
    ASSERT_EQ(Minigame3::CompletedActionNo, 1);
    SceneObject* toy = room.world.rt().Find("Canvas/Cradle/ToyTarget/M05_02");
    ASSERT_NE(toy, nullptr);
    SceneObject* cradle = room.cradle->Object();
    const Vec3 cradleAt = cradle->Position();
    const int rattles = Plays("RattleToy");

    ASSERT_TRUE(room.world.TapObject("Canvas/Cradle/ToyTarget/M05_02"));
    EXPECT_EQ(Plays("RattleToy"), rattles + 1);
    float tilt = 0, squash = 0;
    for (int frame = 0; frame < 40; ++frame) {
        room.world.RunFrames(1);
        tilt = std::max(tilt, std::fabs(toy->LocalRotation()));
        squash = std::max(squash, std::fabs(toy->LocalScale().y - 1));
    }
    EXPECT_GT(tilt, 3.0f);
    EXPECT_GT(squash, 0.08f);
    EXPECT_FLOAT_EQ(toy->LocalRotation(), 0);
    EXPECT_FLOAT_EQ(toy->LocalScale().y, 1);
    EXPECT_EQ(Minigame3::CompletedActionNo, 1);
    EXPECT_EQ(room.Tut(), 1);
    EXPECT_EQ(cradle->Position().x, cradleAt.x);

    Vec2 at = room.world.ScreenOf(toy->Position());
    room.world.backend().Press(at);
    room.world.backend().MoveTo(at + Vec2{-40, 0});
    room.world.RunFor(0.3f);
    EXPECT_LT(cradle->Position().x, cradleAt.x - 0.05f);
    room.world.backend().Release();
    room.world.RunFor(0.5f);
    EXPECT_EQ(Minigame3::CompletedActionNo, 1);
}

// The room darkens behind the cradle when the lamp goes off: on every screen shape, not just
// the one the room was drawn for (a phone's wide screen kept two bright bands at its sides).
TEST(Minigame3, TheNightCoversTheWholeScreenAtEveryShape) {
    for (auto [w, h] : {std::pair{2520, 1080}, std::pair{2048, 1536}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Bedroom room(w, h);
        DragHelper::Box night;
        ASSERT_TRUE(DragHelper::RectBox(*room.world.rt().Find("Canvas/Lamp/Night"), night));
        Vec2 a = room.world.ScreenOf({night.minX, night.minY, 0});
        Vec2 b = room.world.ScreenOf({night.maxX, night.maxY, 0});
        EXPECT_LE(std::min(a.x, b.x), 0.0f);
        EXPECT_GE(std::max(a.x, b.x), static_cast<float>(w));
        EXPECT_LE(std::min(a.y, b.y), 0.0f);
        EXPECT_GE(std::max(a.y, b.y), static_cast<float>(h));
    }
}
