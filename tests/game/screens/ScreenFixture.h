#pragma once

// The run as the home and selection screens see it: the intro's services (sound, back key,
// transition controller), the game state set up, the real scene files, and a local clock the
// test sets.

#include "engine/assets/SceneLoader.h"
#include "game/platform/animation.h"
#include "game/platform/clock.h"
#include "game/platform/preferences.h"
#include "game/platform/ui.h"
#include "game/services/BlockClicks.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens_test {

struct Screens {
    testing_support::TestWorld world;
    game::LocalDateTime now{2024, 5, 10, 9, 30, 0};
    std::vector<std::string> opened;

    Screens() {
        engine::InstallSceneFiles(world.rt());
        game::Clock::Override() = [this] { return now; };
        world.rt().onOpenUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    ~Screens() { game::Clock::Override() = nullptr; }

    engine::Runtime& rt() { return world.rt(); }
    // The services of the intro, then the game state as the splash leaves it.
    void Boot() {
        EXPECT_TRUE(rt().LoadSceneNow("Intro"));
        world.RunFrames(2);
        game::GameData::Init();
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(rt().LoadSceneNow(scene)) << ::testing::PrintToString(world.LogLines());
        world.RunFrames(1);
    }
    // The screen as a child finds it after today's first visit (no daily reward due), its
    // entrance over.
    void OpenVisitedToday(const std::string& scene) {
        game::Preferences::SetString("VremeIzlaska", "2024-05-10T08:00:00");
        Boot();
        Load(scene);
        world.RunFor(2.0f);
    }
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) {
        engine::SceneObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool Blocked() {
        game::BlockClicks* b = game::BlockClicks::Instance();
        return b && b->BlockAll && b->BlockAll->blocksRaycasts;
    }
    // A UI point given from the centre of the 1920 x 1080 screen.
    void TapUi(float x, float y) { world.backend().Tap({960 + x, 540 + y}); }
};

} // namespace screens_test
