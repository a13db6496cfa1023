#pragma once

// A small mosquito room built from a scene text: the main camera with a recorder of the
// minigame's messages, a canvas with the flight rectangle ("TL" at world (-3, 2), "BR" at
// (3, -2)) and its holder of real mosquitoes (the shipped prefab), the fly swatter with the
// shipped strike animation and relay, an optional "TopMovementLimit", and a sound service with
// the strike sound. UI point (x, y) from the canvas centre is world point (x, y) / 108.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/MosquitoMove.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/platform/animation.h"
#include "game/platform/preferences.h"
#include "game/platform/sound.h"
#include "game/services/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace swat_test {

using namespace game;

// Takes the place of the minigame on the main camera: every "NextPhase" it hears.
class PhaseRecorder : public Behaviour {
public:
    std::vector<std::string> phases;
    static void Describe(TypeInfo<PhaseRecorder>& t) {
        t.Method("NextPhase", &PhaseRecorder::NextPhase);
    }
    void NextPhase(std::string phase) { phases.push_back(std::move(phase)); }
    int Count(const std::string& phase) const {
        return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
    }
};

struct SwatOptions {
    int mosquitoes = 1;
    bool limit = true;
    bool sounds = true;
    // The player's sound switch at the start.
    bool soundOn = true;
    uint64_t seed = 1234;
};

struct SwatWorld {
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    PhaseRecorder* recorder = nullptr;
    SceneObject* holder = nullptr;
    Muhotepaljka* swatter = nullptr;
    SceneObject* picture = nullptr;

    explicit SwatWorld(SwatOptions o = {}) : world(o.seed) {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        // The sound service reads the player's switch when it starts.
        game::Preferences::SetInt("SoundOn", o.soundOn ? 1 : 0);
        SoundManager::soundOn = o.soundOn ? 1 : 0;
        engine::AudioSystem::ClearPlayLog();
        if (o.sounds) {
            rt.BeginBatch();
            SceneObject* service = rt.CreateObject("SoundManager");
            auto* sm = service->AddComponent<SoundManager>();
            SceneObject* smack = rt.CreateObject("MoquitoSmack", service);
            auto* source = smack->AddComponent<SoundSource>();
            source->SetClip(
                AudioClip::FromSamples("MoquitoSmack", 1, 44100, std::vector<float>(4410, 0.2f)));
            sm->MoquitoSmack = source;
            rt.EndBatch();
        }
        std::string mosquitoes;
        for (int i = 0; i < o.mosquitoes; ++i) {
            mosquitoes += std::string(i ? "," : "") +
                          R"({"prefab": "Minigame7/Mosquito", "name": "M)" + std::to_string(i) +
                          "\"}";
        }
        std::string limit =
            o.limit ? R"({"name": "TopMovementLimit", "components": [{"type": "RectTransform",
                      "anchoredPosition": [0, 216]}]},)"
                    : "";
        std::string text = R"({"objects": [
          {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
           "children": [
            {"name": "Area", "components": [{"type": "RectTransform"}], "children": [
              {"name": "TL", "components": [{"type": "RectTransform", "anchoredPosition": [-324, 216]}]},
              {"name": "BR", "components": [{"type": "RectTransform", "anchoredPosition": [324, -216]}]},
              {"name": "Holder", "components": [{"type": "RectTransform"}], "children": [)" +
                           mosquitoes + R"(]}]},
            )" + limit + R"(
            {"name": "Swatter", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [1, 1, 1, 0]},
              {"type": "Muhotepaljka", "TestPoint": "Canvas/Swatter/Picture/Head"}],
             "children": [
              {"name": "Picture", "components": [{"type": "RectTransform", "anchoredPosition": [540, -216]},
                 {"type": "Animator", "controller": "Minigame7/Swatter"}, {"type": "AnimationEvents"}],
               "children": [{"name": "Head", "components": [{"type": "RectTransform"}]}]}]}]}]})";
        EXPECT_TRUE(engine::SceneLoader::LoadSceneText(rt, text, "scenes/Swat.json", errors))
            << ::testing::PrintToString(errors);
        recorder = rt.Find("Main Camera")->AddComponent<PhaseRecorder>();
        holder = rt.Find("Canvas/Area/Holder");
        swatter = rt.Find("Canvas/Swatter")->GetComponent<Muhotepaljka>();
        picture = rt.Find("Canvas/Swatter/Picture");
        world.RunFrames(1);
    }

    Runtime& rt() { return world.rt(); }
    MosquitoMove* Mosquito(int i) {
        SceneObject* o = holder->Child(static_cast<size_t>(i));
        return o ? o->GetComponent<MosquitoMove>() : nullptr;
    }
    std::vector<MosquitoMove*> Mosquitoes() {
        std::vector<MosquitoMove*> out;
        for (SceneObject* o : holder->Children()) {
            if (!o->IsDestroyed()) {
                out.push_back(o->GetComponent<MosquitoMove>());
            }
        }
        return out;
    }
    static int Buzzing(const std::vector<MosquitoMove*>& ms) {
        int n = 0;
        for (MosquitoMove* m : ms) {
            SoundSource* s = m->Object()->GetComponent<SoundSource>();
            n += (m->bSoundActive && s->IsPlaying()) ? 1 : 0;
        }
        return n;
    }
    // Holds a mosquito still at a world point (its flight from there to there).
    static void Pin(MosquitoMove& m, Vec3 at) {
        m.Object()->SetPosition(at);
        m.PrevTargetPos = at;
        m.TargetPos = at;
    }
    int Smacks() const { return engine::AudioSystem::PlayCount("MoquitoSmack"); }
};

} // namespace swat_test
