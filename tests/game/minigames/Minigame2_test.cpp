// The bath's script on the real scene file: the phases with their guards and tool numbers, the
// shower sound and the drops, the shampoo that only counts when rubbed in after pouring, and the
// shower stopped when the scene is left mid-way.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/BubblesListHolder.h"
#include "game/mechanics/CleaningTool.h"
#include "game/mechanics/FloatInWater.h"
#include "game/mechanics/ItemAction.h"
#include "game/minigames/Minigame2.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/particles.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

struct Bath {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    SoundManager* sounds = nullptr;
    Minigame2* mg = nullptr;

    Bath() {
        Runtime& r = world.rt();
        r.SetScreenSize(1920, 1080);
        Adverts::SetInstance(adverts);
        engine::AudioSystem::ClearPlayLog();
        engine::InstallSceneFiles(r);
        r.RegisterScene("SelectMinigame", [](Runtime& rt, const std::string&) {
            rt.CreateObject("Main Camera")->AddComponent<Camera>();
            return true;
        });
        r.BeginBatch();
        SceneObject* service = r.CreateObject("SoundManager");
        r.MarkSurvivesLoads(service);
        sounds = service->AddComponent<SoundManager>();
        for (auto [field, name] :
             std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                 {&SoundManager::ButtonClick, "ButtonClick"},
                 {&SoundManager::ActionCompleted, "ActionCompleted"},
                 {&SoundManager::MinigameCompleted, "MinigameCompleted"},
                 {&SoundManager::Shower, "Shower"},
                 {&SoundManager::Bubble, "Bubble"},
                 {&SoundManager::Towel, "Towel"},
                 {&SoundManager::CreamTube, "CreamTube"},
                 {&SoundManager::BathtubPlug, "BathtubPlug"},
                 {&SoundManager::DropInWater, "DropInWater"}}) {
            SceneObject* o = r.CreateObject(name, service);
            auto* s = o->AddComponent<SoundSource>();
            // Long enough to tell "still playing" from "stopped".
            s->SetClip(
                engine::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(80000, 0.2f)));
            s->SetPlayOnAwake(false);
            sounds->*field = s;
        }
        r.EndBatch();
        EXPECT_TRUE(r.LoadSceneNow("Minigame 2")) << ::testing::PrintToString(world.LogLines());
        mg = r.Find("Main Camera")->GetComponent<Minigame2>();
        world.RunFor(2.5f); // the start sequence and the reveal
    }
    Runtime& rt() { return world.rt(); }
    SceneObject* Obj(const std::string& path) { return rt().Find(path); }
    void Send(const std::string& phase) {
        rt().SendNamed(Obj("Main Camera"), "NextPhase", std::string(phase));
    }
    int Tut() const { return Tutorial::Instance() ? Tutorial::Instance()->phase : -99; }
    bool ShowerPlaying() { return sounds->Shower->IsPlaying(); }
    ParticleSystem* Drops(const std::string& path) {
        return Obj(path)->GetComponent<ParticleSystem>();
    }
    // Small moves back and forth on the head, one per frame.
    void RubHead(float seconds) {
        Vec2 at = world.ScreenOf(Obj("Canvas/Baby/HeadRub")->Position());
        world.backend().Press(at);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.backend().MoveTo(at + Vec2{i % 2 ? -20.0f : 20.0f, 0});
        }
        world.backend().Release();
    }
};

} // namespace

// The seven actions by message, with the messages that must do nothing in between: a tap while
// the tub fills, the shampoo bottle (which only shows how to rub), rubbing out of turn, and a
// third tap after the rinse. After each step: the count, the tool that may be taken, the phase
// and the hint.
TEST(Minigame2, ScriptCountsSevenActionsInOrder) {
    Bath b;
    EXPECT_EQ(Minigame2::CompletedActionNo, 0);
    EXPECT_EQ(CleaningTool::OneToolEnabledNo, 0);
    EXPECT_EQ(b.Tut(), 0);
    EXPECT_FALSE(b.Obj("Canvas/BathWater")->ActiveSelf());
    EXPECT_FALSE(b.Obj("Canvas/ButtonNext")->ActiveSelf());
    Animator& baby = *b.Obj("Canvas/Baby")->GetComponent<Animator>();

    struct Step {
        const char* message;
        float wait;
        int count, tool, phase, tut;
    };
    const Step steps[] = {
        {"ShowerTap", 1.0f, 0, 0, 1, 0},    // filling
        {"ShowerTap", 4.0f, 1, 0, 2, 1},    // ignored; the tub is full, the menu shows
        {"Soap", 0.5f, 1, 0, 2, 1},         // out of turn
        {"GiveToy", 2.0f, 2, 1, 3, 2},      // the soap may be taken
        {"ShampooHead", 0.2f, 2, 1, 3, 2},  // out of turn
        {"Soap", 1.5f, 3, 2, 4, 3},         // the bottle may be taken
        {"Shampoo", 0.2f, 3, 2, 4, 4},      // how to rub it in; no count
        {"ShampooHead", 1.2f, 4, 0, 5, 5},  // rubbed in
        {"ShowerTap", 1.2f, 4, 0, 7, 6},    // rinsing
        {"ShowerTap", 1.2f, 5, 3, 9, 7},    // rinsed; the plug may be taken
        {"ShowerTap", 0.2f, 5, 3, 9, 7},    // a third tap: nothing
        {"BathtubPlug", 3.2f, 6, 4, 11, 8}, // drained; the towel may be taken
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.message) + " -> phase " + std::to_string(s.phase));
        b.Send(s.message);
        if (std::string(s.message) == "ShowerTap" && s.phase == 1) {
            b.world.RunFor(0.5f);
            EXPECT_TRUE(b.Obj("Canvas/BathWater")->ActiveSelf());
            EXPECT_TRUE(b.ShowerPlaying());
            b.Send("ShowerTap"); // a tap while the tub fills does nothing
        }
        b.world.RunFor(s.wait);
        EXPECT_EQ(Minigame2::CompletedActionNo, s.count);
        EXPECT_EQ(CleaningTool::OneToolEnabledNo, s.tool);
        EXPECT_EQ(b.mg->phase, s.phase);
        EXPECT_EQ(b.Tut(), s.tut);
        EXPECT_FLOAT_EQ(b.mg->progressBar->Value, static_cast<float>(s.count) / 7);
        if (s.phase == 2) {
            EXPECT_FALSE(b.ShowerPlaying());
            EXPECT_TRUE(b.Obj("Canvas/TopMenu")->GetComponent<Animator>()->IsInState("ShowMenu"));
        }
        if (s.phase == 7) {
            EXPECT_TRUE(b.ShowerPlaying());
            EXPECT_TRUE(b.Drops("Canvas/Baby/psBabyWet1")->EmissionEnabled());
            EXPECT_TRUE(b.Drops("Canvas/Baby/psBabyWet2")->EmissionEnabled());
        }
        if (s.phase == 9) {
            EXPECT_FALSE(b.ShowerPlaying());
        }
    }
    // Sinking, or already down at the bottom of the water (never through the tub).
    EXPECT_TRUE(FloatInWater::bEmptyWater ||
                b.Obj("Canvas/BathWater/ToyTarget")->LocalPosition().y < -100);
    EXPECT_TRUE(b.Obj("Canvas/psBabyWet3")->ActiveSelf());
    EXPECT_TRUE(b.Obj("Canvas/TopMenu")->GetComponent<Animator>()->IsInState("HideMenu"));
    EXPECT_FALSE(b.ShowerPlaying());

    // One wipe before the towel is done two of the three emitters stop; "Towel" stops the last.
    b.rt().SendNamed(b.Obj("Main Camera"), "HideWaterDropsTowel");
    EXPECT_TRUE(b.Drops("Canvas/Baby/psBabyWet1")->EmissionEnabled());
    EXPECT_FALSE(b.Drops("Canvas/Baby/psBabyWet2")->EmissionEnabled());
    EXPECT_FALSE(b.Drops("Canvas/psBabyWet3")->EmissionEnabled());
    int celebrations = engine::AudioSystem::PlayCount("MinigameCompleted");
    b.Send("Towel");
    b.world.RunFrames(1);
    EXPECT_EQ(Minigame2::CompletedActionNo, 7);
    EXPECT_EQ(CleaningTool::OneToolEnabledNo, 0);
    EXPECT_FALSE(b.Drops("Canvas/Baby/psBabyWet1")->EmissionEnabled());
    EXPECT_GT(baby.GetInteger("Happy"), 0);
    EXPECT_EQ(engine::AudioSystem::PlayCount("MinigameCompleted"), celebrations + 1);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    b.world.RunFor(1.2f);
    EXPECT_TRUE(b.Obj("Canvas/ButtonNext")->ActiveSelf());
    EXPECT_FALSE(b.Obj("Canvas/ButtonHome")->ActiveSelf());
}

// Rubbing the head before the shampoo is poured makes no bubble and sends nothing, in the empty
// tub and with the soap's turn running; poured, twenty rubs count the shampoo.
TEST(Minigame2, ShampooCountsOnlyWhenRubbedInAfterPouring) {
    Bath b;
    BubblesListHolder& list = *b.Obj("Main Camera")->GetComponent<BubblesListHolder>();
    ItemAction& rub = *b.Obj("Canvas/Baby/HeadRub")->GetComponent<ItemAction>();
    b.RubHead(1.5f);
    EXPECT_EQ(rub.targertProgres, 0);
    EXPECT_TRUE(list.bubblesAnim.empty());
    b.mg->phase = 3;
    b.RubHead(1.5f);
    EXPECT_EQ(rub.targertProgres, 0);
    EXPECT_EQ(Minigame2::CompletedActionNo, 0);
    EXPECT_TRUE(b.Obj("Canvas/Baby/HeadRub")->ActiveSelf());

    b.mg->phase = 4;
    b.Obj("Canvas/Shampoo")->GetComponent<CleaningTool>()->ShampooBottleDrop();
    b.RubHead(3);
    EXPECT_EQ(rub.targertProgres, 20);
    EXPECT_EQ(list.bubblesAnim.size(), 20u);
    EXPECT_FALSE(b.Obj("Canvas/Baby/ShampooDrop")->ActiveSelf());
    EXPECT_EQ(Minigame2::CompletedActionNo, 1);
    b.world.RunFor(1.2f);
    EXPECT_EQ(b.mg->phase, 5);
    for (const std::string& line : b.world.LogLines()) {
        EXPECT_EQ(line.find("no "), std::string::npos) << line;
    }
}

// Home while the tub fills: the shower stops with the scene, the flag stays clear and the count
// starts again from 0 on the next visit.
TEST(Minigame2, LeavingWhileTheShowerRunsStopsIt) {
    Bath b;
    b.Send("ShowerTap");
    b.world.RunFor(2.5f);
    ASSERT_EQ(Minigame2::CompletedActionNo, 1);
    ASSERT_TRUE(b.ShowerPlaying());
    ASSERT_TRUE(b.world.TapObject("Canvas/ButtonHome"));
    b.world.RunFor(2);
    EXPECT_EQ(b.rt().SceneName(), "SelectMinigame");
    EXPECT_FALSE(b.ShowerPlaying());
    EXPECT_FALSE(GameData::bCompletedMinigame);
    EXPECT_EQ(Minigame2::CompletedActionNo, 0);
}
