/*
 * Sets up the whole scene in the constructor and offers short ways to reach the baby's components,
 * its parts and the recorded sounds. The sound service is made before the prefab, and one frame
 * runs at the end, so a test starts with a baby that has already been through a frame. Loading
 * problems collect in errors; the accessors dereference what they find, so they need a prefab that
 * loaded.
 */
#pragma once

// The baby prefab under a 1920 x 1080 canvas with the main camera at z = -10, and a sound
// service holding the baby's two sounds, as a minigame scene has them.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/baby/BabyController.h"
#include "game/baby/BabyEyesController.h"
#include "game/baby/SetBabyAtlas.h"
#include "game/services/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace baby_test {

using namespace game;

struct BabyFixture {
    testing_support::TestWorld world;
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* baby = nullptr;
    // Stays null when the fixture is made without sounds.
    SoundManager* sounds = nullptr;
    std::vector<std::string> errors;

    explicit BabyFixture(uint64_t seed = 1234, bool withSounds = true) : world(seed) {
        auto& rt = world.rt();
        // The play log is static and outlives a fixture, so without this PlayTimes would also
        // return sounds from earlier ones.
        engine::AudioSystem::ClearPlayLog();
        rt.SetScreenSize(1920, 1080);
        camera = rt.CreateObject("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        if (withSounds) {
            // Both sources are assigned before the batch ends, so the service is complete by then.
            rt.BeginBatch();
            SceneObject* service = rt.CreateObject("SoundManager");
            sounds = service->AddComponent<SoundManager>();
            sounds->BabyCry = Source(service, "BabyCry", 1.5f);
            sounds->BabyChew = Source(service, "BabyChew", 0.6f);
            rt.EndBatch();
        }
        baby = engine::SceneLoader::InstantiatePrefab(rt, "Baby", canvas, errors);
        world.RunFrames(1);
    }

    // Makes a silent-until-asked source with a constant mono signal, for example 66150 samples for
    // 1.5 s. Play on awake is turned off so that the log holds only sounds somebody started.
    SoundSource* Source(SceneObject* parent, const char* name, float seconds) {
        SceneObject* o = world.rt().CreateObject(name, parent);
        auto* s = o->AddComponent<SoundSource>();
        s->SetClip(engine::AudioClip::FromSamples(
            name, 1, 44100, std::vector<float>(size_t(44100 * seconds), 0.25f)));
        s->SetPlayOnAwake(false);
        return s;
    }

    BabyController& Controller() { return *baby->GetComponent<BabyController>(); }
    SetBabyAtlas& Atlas() { return *baby->GetComponent<SetBabyAtlas>(); }
    Animator& Anim() { return *baby->GetComponent<Animator>(); }
    // The path is looked up from the baby's root and must exist, since the result is dereferenced
    // unchecked.
    SceneObject& Part(const std::string& path) { return *baby->Find(path); }

    // Game times at which a clip of the sound service started playing.
    static std::vector<double> PlayTimes(const std::string& clip = "BabyCry") {
        // Times come in the order of the log and compare directly with the runtime's Time().
        std::vector<double> out;
        for (const auto& p : engine::AudioSystem::PlayLog()) {
            if (p.clip == clip) {
                out.push_back(p.time);
            }
        }
        return out;
    }
};

} // namespace baby_test
