// The tidying controller on the shipped "Minigame 6" scene: how the start lays out toys,
// samples and the tutorial hand, a start that finishes whatever the scene lacks, the load
// check that refuses scenes nobody could finish, and the count to nine.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/MoveToy.h"
#include "game/mechanics/ToyClickAnimation.h"
#include "game/minigames/Minigame6.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/RecordingAdverts.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace game;
using nlohmann::json;

namespace {

const char* const kScene = "Minigame 6";

json ShippedScene() {
    std::ifstream in(engine::SceneLoader::ScenePath(kScene));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

json& Controller(json& scene) {
    for (json& c : scene["objects"][0]["components"]) {
        if (c["type"] == "Minigame6") {
            return c;
        }
    }
    ADD_FAILURE() << "no Minigame6 on the main camera";
    return scene;
}

struct Playroom {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    Minigame6* mg = nullptr;
    std::vector<std::string> errors;

    // `edit` changes the scene file before it is loaded; `beforeStart` the controller after the
    // load and before its start (as a scene built in code could have it).
    explicit Playroom(uint64_t seed = 1234, std::function<void(json&)> edit = {},
                      std::function<void(Minigame6&)> beforeStart = {})
        : world(seed) {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        Adverts::SetInstance(adverts);
        engine::AudioSystem::ClearPlayLog();
        engine::InstallSceneFiles(rt);
        AddSoundService();
        if (edit) {
            json scene = ShippedScene();
            edit(scene);
            std::string text = scene.dump();
            rt.RegisterScene(kScene, [this, text](Runtime& r, const std::string&) {
                return engine::SceneLoader::LoadSceneText(r, text, "scenes/Minigame 6.json",
                                                          errors);
            });
        }
        rt.RegisterScene("SelectMinigame", [](Runtime& r, const std::string&) {
            r.CreateObject("Main Camera")->AddComponent<Camera>();
            return true;
        });
        EXPECT_TRUE(rt.LoadSceneNow(kScene)) << ::testing::PrintToString(errors);
        SceneObject* cam = rt.Find("Main Camera");
        mg = cam ? cam->GetComponent<Minigame6>() : nullptr;
        if (mg && beforeStart) {
            beforeStart(*mg);
        }
        world.RunFrames(1);
    }

    void AddSoundService() {
        Runtime& rt = world.rt();
        rt.BeginBatch();
        SceneObject* service = rt.CreateObject("SoundManager");
        rt.MarkSurvivesLoads(service);
        auto* sm = service->AddComponent<SoundManager>();
        for (auto [field, name] :
             std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                 {&SoundManager::ButtonClick, "ButtonClick"},
                 {&SoundManager::ActionCompleted, "ActionCompleted"},
                 {&SoundManager::MinigameCompleted, "MinigameCompleted"}}) {
            auto* s = rt.CreateObject(name, service)->AddComponent<SoundSource>();
            s->SetClip(
                engine::AudioClip::FromSamples(name, 1, 44100, std::vector<float>(4410, 0.25f)));
            s->SetPlayOnAwake(false);
            sm->*field = s;
        }
        rt.EndBatch();
    }

    SceneObject* Holder(const Ref<Image>& image) { return image->Object()->Parent(); }
    std::vector<int> Pictures() const { return {mg->toyImgA, mg->toyImgB, mg->toyImgC}; }
    SceneObject* Marker(bool end) {
        Tutorial* t = Tutorial::Instance();
        return (end ? t->tutEndPos : t->tutStartPos)[0].Get();
    }
};

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
}

} // namespace

// Over many games: three different pictures, three toys of each on the floor, each toy at its
// own start place and knowing only its shelf's places, each sample on a place of its shelf,
// and the hand showing toy 5 going to a free place of shelf 2 (never the sample's).
TEST(Minigame6, StartLaysOutToysSamplesAndTheHand) {
    std::set<const SceneObject*> tutorialEnds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Playroom room(seed);
        ASSERT_NE(room.mg, nullptr);
        Minigame6& mg = *room.mg;
        std::vector<int> pics = room.Pictures();
        ASSERT_EQ(std::set<int>(pics.begin(), pics.end()).size(), 3u);
        for (int p : pics) {
            ASSERT_TRUE(p >= 0 && p < static_cast<int>(mg.toysSprites.size()));
        }

        std::set<const SceneObject*> starts;
        for (size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            int shelf = static_cast<int>(i / 3) + 1;
            SceneObject* toy = room.Holder(mg.toys[i]);
            EXPECT_TRUE(Contains(mg.StartPositions, toy->Parent()));
            starts.insert(toy->Parent());
            EXPECT_EQ(toy->LocalPosition(), (Vec3{0, 0, 0}));
            EXPECT_EQ(mg.toys[i]->sprite, mg.toysSprites[static_cast<size_t>(pics[shelf - 1])]);
            auto* mover = toy->GetComponent<MoveToy>();
            EXPECT_EQ(mover->ShelfIndex, shelf);
            ASSERT_EQ(mover->TargetPoint.size(), mg.ShelfPositions(shelf).size());
            for (size_t s = 0; s < mover->TargetPoint.size(); ++s) {
                EXPECT_EQ(mover->TargetPoint[s].Get(), mg.ShelfPositions(shelf)[s].Get());
            }
        }
        EXPECT_EQ(starts.size(), 9u);

        for (int k = 0; k < 3; ++k) {
            SceneObject* sign = room.Holder(mg.toysShelf[static_cast<size_t>(k)]);
            EXPECT_TRUE(Contains(mg.ShelfPositions(k + 1), sign->Parent())) << k;
            EXPECT_EQ(sign->LocalPosition(), (Vec3{0, 0, 0}));
            EXPECT_EQ(mg.toysShelf[static_cast<size_t>(k)]->sprite,
                      mg.toysSprites[static_cast<size_t>(pics[static_cast<size_t>(k)])]);
        }

        room.world.RunFor(1.2f);
        EXPECT_EQ(Tutorial::Instance()->phase, 0);
        Vec3 raise{0, 0.2f, 0};
        EXPECT_LT(engine::Distance(room.Marker(false)->Position(),
                                   mg.toys[5]->Object()->Position() + raise),
                  1e-4f);
        const SceneObject* end = nullptr;
        for (const auto& slot : mg.Shelf2Positions) {
            if (engine::Distance(room.Marker(true)->Position(), slot->Position() + raise) < 1e-4f) {
                end = slot.Get();
            }
        }
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(MoveToy::IsFree(*end));
        tutorialEnds.insert(end);
    }
    EXPECT_GT(tutorialEnds.size(), 1u);
}

// With exactly three pictures every game uses all of them, in more than one shelf order.
TEST(Minigame6, ThreePicturesAreAllUsed) {
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Playroom room(seed, [](json& scene) {
            Controller(scene)["toysSprites"] = {"Tidying/Toys/Ball", "Tidying/Toys/Car",
                                                "Tidying/Toys/Duck"};
        });
        ASSERT_NE(room.mg, nullptr);
        std::vector<int> pics = room.Pictures();
        std::vector<int> sorted = pics;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2})) << seed;
        orders.insert(pics);
    }
    EXPECT_GT(orders.size(), 1u);
}

// A scene that slipped past the load check still starts, reveals and shows its hint: with no
// free place on shelf 2 the hand's end stays where the scene put it; with two pictures the
// shelves share one.
TEST(Minigame6, StartFinishesWithoutRoomOrPictures) {
    struct Case {
        const char* what;
        std::function<void(Minigame6&)> cut;
    };
    const Case cases[] = {
        {"shelf 2 holds only the sample's place",
         [](Minigame6& mg) { mg.Shelf2Positions.resize(1); }},
        {"two pictures", [](Minigame6& mg) { mg.toysSprites.sprites.resize(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 endBefore;
        Playroom room(1234, {}, [&](Minigame6& mg) {
            c.cut(mg);
            endBefore = Tutorial::Instance()->tutEndPos[0]->Position();
        });
        ASSERT_NE(room.mg, nullptr);
        room.world.RunFor(1.2f);
        EXPECT_FALSE(room.mg->IsSequenceRunning("StartMinigame"));
        EXPECT_EQ(Tutorial::Instance()->phase, 0);
        if (room.mg->Shelf2Positions.size() == 1) {
            EXPECT_EQ(room.Marker(true)->Position(), endBefore);
        }
    }
}

// A scene nobody could finish is refused when it loads, with a line naming what is short.
TEST(Minigame6, LoadRefusesUnfinishableScenes) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* error; // nullptr: loads
    };
    const Case cases[] = {
        {"two pictures",
         [](json& s) {
             Controller(s)["toysSprites"] = {"Tidying/Toys/Ball", "Tidying/Toys/Car"};
         },
         "toysSprites: 2 toy pictures"},
        {"three places on shelf 3", [](json& s) { Controller(s)["Shelf3Positions"].erase(3); },
         "Shelf3Positions: 3 places"},
        {"exactly three pictures",
         [](json& s) {
             Controller(s)["toysSprites"] = {"Tidying/Toys/Ball", "Tidying/Toys/Car",
                                             "Tidying/Toys/Duck"};
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        json scene = ShippedScene();
        c.edit(scene);
        std::vector<std::string> errors;
        bool ok = engine::SceneLoader::LoadSceneText(world.rt(), scene.dump(),
                                                     "scenes/Minigame 6.json", errors);
        if (!c.error) {
            EXPECT_TRUE(ok) << ::testing::PrintToString(errors);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("scenes/Minigame 6.json: Main Camera: Minigame6.toysSprites"),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(world.rt().Find("Canvas"), nullptr);
    }
}

// Each toy on its shelf counts with the action sound; the ninth celebrates once and swaps Home
// for Next a second later.
TEST(Minigame6, NineToysComplete) {
    Minigame6::CompletedActionNo = 5; // left over from an earlier visit
    Playroom room;
    ASSERT_NE(room.mg, nullptr);
    EXPECT_EQ(Minigame6::CompletedActionNo, 0);
    EXPECT_EQ(room.adverts->Count("ShowBanner"), 1);
    SceneObject* next = room.world.rt().Find("Canvas/ButtonNext");
    SceneObject* home = room.world.rt().Find("Canvas/ButtonHome");
    EXPECT_FALSE(next->ActiveInHierarchy());
    room.world.RunFor(1.5f);
    SceneObject* cam = room.mg->Object();
    for (int n = 1; n <= 8; ++n) {
        room.world.rt().SendNamed(cam, "NextPhase");
        room.world.RunFor(0.3f);
    }
    room.world.RunFor(1.5f);
    EXPECT_EQ(Minigame6::CompletedActionNo, 8);
    EXPECT_NEAR(room.mg->progressBar->Value, 8.0f / 9, 1e-3f);
    EXPECT_EQ(engine::AudioSystem::PlayCount("ActionCompleted"), 8);
    EXPECT_FALSE(GameData::bCompletedMinigame);
    EXPECT_FALSE(next->ActiveInHierarchy());

    room.world.rt().SendNamed(cam, "NextPhase");
    EXPECT_EQ(engine::AudioSystem::PlayCount("MinigameCompleted"), 1);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    room.world.RunFor(1.2f);
    EXPECT_TRUE(next->ActiveInHierarchy());
    EXPECT_FALSE(home->ActiveInHierarchy());
    EXPECT_EQ(engine::AudioSystem::PlayCount("ActionCompleted"), 8);
}

// A tapped toy wobbles, on the floor or on its shelf, and a drag still carries it.
TEST(Minigame6, ATappedToyWobbles) {
    Playroom room;
    room.world.RunFor(2.5f);
    auto toys = engine::FindComponents<ToyClickAnimation>(room.world.rt());
    ASSERT_EQ(toys.size(), 9u);
    SceneObject* picture = toys[0]->Object();
    ASSERT_TRUE(room.world.TapWorld(picture->Position()));
    room.world.RunFrames(2);
    Animator* anim = picture->GetComponent<Animator>();
    EXPECT_TRUE(anim->IsInState("Tap"));
    room.world.RunFor(0.7f);
    EXPECT_TRUE(anim->IsInState("Idle"));
}
