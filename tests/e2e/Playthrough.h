#pragma once

// A run of the whole game through its real scene files, played with the pointer only: the
// screen a phone in landscape has, the adverts recorded, and (unless told otherwise) the intro
// scene loaded so the services it sets up are there. The helpers are what a player does:
// find and look at things, wait for a scene, carry something in small finger steps, choose a
// minigame's baby on the selection screen (each minigame named by its scene).

#include "engine/assets/SceneLoader.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/scene.h"
#include "game/state/GameData.h"
#include "game/state/MinigameScenes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace e2e {

using namespace game;

class Playthrough {
public:
    enum class Start {
        InIntro, // the intro scene loaded and a new game's data set up
        NotYet,  // nothing loaded: the test (or the autoplay driver) starts the game itself
    };

    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();

    explicit Playthrough(Start start = Start::InIntro) {
        world.rt().SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(world.rt());
        Adverts::SetInstance(adverts);
        if (start == Start::InIntro) {
            EXPECT_TRUE(world.rt().LoadSceneNow("Intro"));
            world.RunFrames(2);
            GameData::Init();
        }
    }

    Runtime& rt() { return world.rt(); }
    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Shown to the player: there, not destroyed, and active with all its parents.
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    // Runs frame by frame until the scene is loaded or the limit passes; a failure when it
    // never came, and the answer for tests that stop there.
    bool WaitForScene(const std::string& name, float limit = 5) {
        for (double end = rt().Time() + limit; rt().SceneName() != name && rt().Time() < end;) {
            world.RunFrames(1);
        }
        EXPECT_EQ(rt().SceneName(), name);
        return rt().SceneName() == name;
    }

    // The finger: a straight line in twenty small moves, as a drag is seen frame by frame.
    Vec2 Screen(Vec3 at) { return world.ScreenOf(at); }
    void MoveAlong(Vec2 from, Vec2 to) {
        for (int i = 1; i <= 20; ++i) {
            world.backend().MoveTo(from + (to - from) * (static_cast<float>(i) / 20));
        }
    }
    // Press at a world point and bring the finger to another, still pressed.
    void Grab(Vec3 from, Vec3 to) {
        world.backend().Press(Screen(from));
        MoveAlong(Screen(from), Screen(to));
    }
    void Grab(SceneObject* o, Vec3 to) { Grab(o->Position(), to); }
    void Grab(const std::string& path, Vec3 to) { Grab(Find(path), to); }
    // Grab, hold there a while, let go.
    void Carry(Vec3 from, Vec3 to, float hold = 0.6f) {
        Grab(from, to);
        world.RunFor(hold);
        world.backend().Release();
    }
    void Carry(SceneObject* o, Vec3 to, float hold = 0.6f) { Carry(o->Position(), to, hold); }
    void Carry(const std::string& path, Vec3 to, float hold = 0.6f) { Carry(Find(path), to, hold); }
    // Carry an item so that its test point lands on a target.
    void Deliver(const std::string& item, const std::string& target) {
        SceneObject* o = Find(item);
        Vec3 offset = o->Find("TestPoint")->Position() - o->Position();
        Carry(o->Position(), Find(target)->Position() - offset);
    }

    // Has the rotation offer the minigame of that scene in the middle slot, and a choice of it
    // load that very scene, through the game's own offer.
    static void OfferInMiddleSlot(const std::string& scene) {
        ASSERT_TRUE(MinigameScenes::Offer(scene, 1)) << scene << " is not a minigame's scene";
    }
    // The selection screen with that minigame in the middle slot, its baby tapped once the
    // screen has come in, until the minigame's scene is loaded.
    void ChooseInMiddleSlot(const std::string& scene) {
        ASSERT_NO_FATAL_FAILURE(OfferInMiddleSlot(scene));
        ASSERT_TRUE(rt().LoadSceneNow("SelectMinigame"));
        world.RunFor(2.5f);
        world.backend().Tap({960, 440});
        ASSERT_TRUE(WaitForScene(scene));
    }
    // Nothing missing on the way: no receiver, marker, state, asset or catalogue entry was
    // reported, only the scenes loaded and the interstitial closed.
    void ExpectQuietLog() {
        for (const std::string& line : world.LogLines()) {
            EXPECT_TRUE(line.rfind("Scene loaded: ", 0) == 0 || line == "Interstitial Closed")
                << line;
        }
    }
};

} // namespace e2e
