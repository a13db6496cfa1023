#pragma once

// "Minigame 4" loaded from its scene file, with a sound service holding the sources the scene
// plays, so that tests see what a player sees. UI point (x, y) from the canvas centre is screen
// pixel (960 + x, 540 + y) and world point (x, y) / 108.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/RightMenuItem.h"
#include "game/minigames/Minigame4.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nappy_test {

using namespace game;

inline constexpr const char* kTissueBox = "Canvas/RightMenu/ButtonsHolder/TissueBox";
inline constexpr const char* kToothbrush = "Canvas/RightMenu/ButtonsHolder/Toothbrush";

struct NappyRoom {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    SoundManager* sounds = nullptr;
    Minigame4* mg = nullptr;

    explicit NappyRoom(bool withSounds = true) {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        Adverts::SetInstance(adverts);
        engine::AudioSystem::ClearPlayLog();
        engine::InstallSceneFiles(rt);
        rt.RegisterScene("SelectMinigame", [](Runtime& r, const std::string&) {
            r.CreateObject("Main Camera")->AddComponent<Camera>();
            return true;
        });
        if (withSounds) {
            rt.BeginBatch();
            SceneObject* service = rt.CreateObject("SoundManager");
            rt.MarkSurvivesLoads(service);
            sounds = service->AddComponent<SoundManager>();
            for (auto [field, name] :
                 std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                     {&SoundManager::ButtonClick, "ButtonClick"},
                     {&SoundManager::ButtonClick2, "ButtonClick2"},
                     {&SoundManager::ActionCompleted, "ActionCompleted"},
                     {&SoundManager::MinigameCompleted, "MinigameCompleted"},
                     {&SoundManager::NoseClean, "NoseClean"},
                     {&SoundManager::Teeth, "Teeth"},
                     {&SoundManager::CreamTube, "CreamTube"},
                     {&SoundManager::BabyCry, "BabyCry"},
                     {&SoundManager::BabyChew, "BabyChew"}}) {
                SceneObject* o = rt.CreateObject(name, service);
                auto* s = o->AddComponent<SoundSource>();
                s->SetClip(engine::AudioClip::FromSamples(
                    name, 1, 44100, std::vector<float>(size_t(44100 * 0.2f), 0.25f)));
                s->SetPlayOnAwake(false);
                sounds->*field = Ref<SoundSource>(s);
            }
            rt.EndBatch();
        }
        EXPECT_TRUE(rt.LoadSceneNow("Minigame 4")) << ::testing::PrintToString(world.LogLines());
        world.RunFrames(1);
        mg = Find("Main Camera")->GetComponent<Minigame4>();
    }

    Runtime& rt() { return world.rt(); }
    engine::HeadlessBackend& input() { return world.backend(); }
    // Past the start sequence and the reveal's click block.
    void Settle() { world.RunFor(2.5f); }

    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    RightMenuItem* Tissue() { return Find(kTissueBox)->GetComponent<RightMenuItem>(); }
    RightMenuItem* Brush() { return Find(kToothbrush)->GetComponent<RightMenuItem>(); }
    ItemAction* Tube() { return Find("Canvas/CreamTube")->GetComponent<ItemAction>(); }
    int Plays(const std::string& clip) const { return engine::AudioSystem::PlayCount(clip); }
    int TutorialPhase() const { return Tutorial::Instance() ? Tutorial::Instance()->phase : -99; }

    // Press on an object, carry the pointer to a world point in small steps, hold, let go.
    void Carry(const std::string& path, Vec3 to, float hold = 0.6f) {
        Vec2 from = world.ScreenOf(Find(path)->Position());
        Vec2 end = world.ScreenOf(to);
        input().Press(from);
        for (int i = 1; i <= 20; ++i) {
            input().MoveTo(from + (end - from) * (static_cast<float>(i) / 20));
        }
        world.RunFor(hold);
        input().Release();
    }
    // Press on an object and bring the pointer to a world point, still holding.
    void Grab(const std::string& path, Vec3 to) {
        Vec2 from = world.ScreenOf(Find(path)->Position());
        Vec2 end = world.ScreenOf(to);
        input().Press(from);
        for (int i = 1; i <= 20; ++i) {
            input().MoveTo(from + (end - from) * (static_cast<float>(i) / 20));
        }
    }
    // While held: the pointer moves to a world point (a few frames).
    void MoveTo(Vec3 to) { input().MoveTo(world.ScreenOf(to)); }
};

} // namespace nappy_test
