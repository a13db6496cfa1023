#pragma once

// A feeding scene loaded from its real scene file, after the intro scene has set up the sound
// service and the transition controller, with a recorder of every "NextPhase" on the main
// camera beside the scene's controller. Pointer helpers carry things in small steps as a finger
// would.

#include "engine/assets/SceneLoader.h"
#include "game/mechanics/DragItem.h"
#include "game/mechanics/Spoon.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace feeding_test {

using namespace game;

// Hears what the items tell the main camera.
class PhaseRecorder : public Behaviour {
public:
    std::vector<std::string> phases;
    std::vector<int> chops;
    static void Describe(TypeInfo<PhaseRecorder>& t) {
        t.Method("NextPhase", &PhaseRecorder::NextPhase);
        t.Method("ShowChoppedFruitBlender", &PhaseRecorder::ShowChoppedFruitBlender);
    }
    void NextPhase(std::string phase) { phases.push_back(std::move(phase)); }
    void ShowChoppedFruitBlender(int fruit) { chops.push_back(fruit); }
    int Count(const std::string& phase) const {
        return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
    }
};

struct FeedingRoom {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    PhaseRecorder* recorder = nullptr;

    explicit FeedingRoom(const std::string& scene) {
        world.rt().SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(world.rt());
        Adverts::SetInstance(adverts);
        EXPECT_TRUE(world.rt().LoadSceneNow("Intro"));
        world.RunFrames(2);
        GameData::Init();
        EXPECT_TRUE(world.rt().LoadSceneNow(scene));
        world.RunFrames(1);
        recorder = Find("Main Camera")->AddComponent<PhaseRecorder>();
        // The start sequence reveals the scene after 1.1 s and lets clicks through a second later.
        world.RunFor(2.5f);
    }
    Runtime& rt() { return world.rt(); }
    engine::HeadlessBackend& input() { return world.backend(); }
    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T> T& Get(const std::string& path) {
        T* c = Find(path)->GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    Vec3 At(const std::string& path) { return Find(path)->Position(); }
    Vec2 Screen(Vec3 world_) { return world.ScreenOf(world_); }

    // Press on a world point, move to another in `steps` frames, hold, and (unless told not to)
    // let go.
    void Carry(Vec3 from, Vec3 to, float hold = 0.6f, bool release = true, int steps = 20) {
        Vec2 a = Screen(from);
        Vec2 b = Screen(to);
        input().Press(a);
        MoveAlong(a, b, steps);
        world.RunFor(hold);
        if (release) {
            input().Release();
        }
    }
    void CarryObject(const std::string& path, Vec3 to, float hold = 0.6f) {
        Carry(At(path), to, hold);
    }
    // With the pointer held: move on to a world point and rest there.
    void MoveHeld(Vec3 to, float hold = 0.6f, int steps = 20) {
        MoveAlong(input().PointerPosition(), Screen(to), steps);
        world.RunFor(hold);
    }
    void MoveAlong(Vec2 a, Vec2 b, int steps) {
        for (int i = 1; i <= steps; ++i) {
            input().MoveTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }
};

} // namespace feeding_test
