// A tapped toy: the rattle rattles even when the toy has no animator to play.

#include "engine/audio/AudioSystem.h"
#include "game/mechanics/ToyClickAnimation.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace game;

// Runs one tap per animation name in a fresh world and counts how often the rattle plays. Only
// "Zvecka" is expected to sound, so the count is compared with a bool: 1 for "Zvecka" and 0 for
// "Jump". The toy never gets an Animator, and the final check confirms that its anim reference
// stayed unset.
TEST(ToyClickAnimation, RattleSoundsWithoutAnAnimator) {
    for (const char* name : {"Zvecka", "Jump"}) {
        SCOPED_TRACE(name);
        testing_support::TestWorld world;
        Runtime& rt = world.rt();
        // The log is reached through static calls, so the first name's rattle must not count
        // towards the second.
        engine::AudioSystem::ClearPlayLog();
        rt.BeginBatch();
        SceneObject* service = rt.CreateObject("SoundManager");
        auto* sm = service->AddComponent<SoundManager>();
        auto* rattle = rt.CreateObject("RattleToy", service)->AddComponent<SoundSource>();
        rattle->SetClip(
            engine::AudioClip::FromSamples("RattleToy", 1, 44100, std::vector<float>(4410, 0.25f)));
        rattle->SetPlayOnAwake(false);
        sm->RattleToy = rattle;
        rt.CreateObject("Main Camera")
            ->AddComponent<Camera>()
            ->Object()
            ->SetLocalPosition({0, 0, -10});
        SceneObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        SceneObject* toy = rt.CreateObject("Toy", canvas);
        toy->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
        toy->AddComponent<Image>();
        toy->AddComponent<ToyClickAnimation>()->AnimationName = name;
        rt.EndBatch();
        world.RunFrames(1);
        // The toy is 200 x 200 at the canvas centre, so the world origin lies inside it.
        world.TapWorld({0, 0, 0});
        EXPECT_EQ(engine::AudioSystem::PlayCount("RattleToy"), std::string(name) == "Zvecka");
        EXPECT_FALSE(toy->GetComponent<ToyClickAnimation>()->anim);
    }
}
