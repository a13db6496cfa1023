// Tidying toys played through the real scene files with the pointer only: from the selection
// screen into "Minigame 6", one toy dropped on the wrong shelf, then every toy onto a free place
// of the shelf that shows its picture, Next, and the rotation on return.

#include "engine/assets/SceneLoader.h"
#include "game/minigames/Minigame6.h"
#include "game/platform/adverts.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace game;

namespace {

struct Play {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();

    Play() {
        world.rt().SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(world.rt());
        Adverts::SetInstance(adverts);
        EXPECT_TRUE(world.rt().LoadSceneNow("Intro"));
        world.RunFrames(2);
        GameData::Init();
    }
    Runtime& rt() { return world.rt(); }
    SceneObject* Find(const std::string& path) {
        SceneObject* o = rt().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && o->ActiveInHierarchy();
    }
    void WaitForScene(const std::string& name, float limit = 5) {
        for (double end = rt().Time() + limit; rt().SceneName() != name && rt().Time() < end;) {
            world.RunFrames(1);
        }
        ASSERT_EQ(rt().SceneName(), name);
    }
    // Press on an object, carry it to a world point in small steps, hold, let go.
    void Carry(SceneObject* o, Vec3 to, float hold = 0.6f) {
        Vec2 from = world.ScreenOf(o->Position());
        Vec2 end = world.ScreenOf(to);
        world.backend().Press(from);
        for (int i = 1; i <= 20; ++i) {
            world.backend().MoveTo(from + (end - from) * (static_cast<float>(i) / 20));
        }
        world.RunFor(hold);
        world.backend().Release();
    }
    // What a player sees: the shelf (1 to 3) whose sample shows this picture.
    int ShelfShowing(const SpritePtr& picture) {
        for (int k = 1; k <= 3; ++k) {
            for (SceneObject* slot :
                 Find("Canvas/Bookcase/Shelf" + std::to_string(k))->Children()) {
                for (SceneObject* on : slot->Children()) {
                    SceneObject* sample =
                        on->Name().rfind("Sample", 0) == 0 ? on->Find("Picture") : nullptr;
                    if (sample && sample->GetComponent<Image>()->sprite == picture) {
                        return k;
                    }
                }
            }
        }
        return 0;
    }
    SceneObject* FreePlace(int shelf) {
        SceneObject* row = Find("Canvas/Bookcase/Shelf" + std::to_string(shelf));
        for (SceneObject* slot : row->Children()) {
            if (slot->Children().empty()) {
                return slot;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST(Minigame6Scene, PlayedThroughWithThePointer) {
    Play p;
    // Offer tidying in the middle slot.
    auto& offered = GameData::activeMinigames;
    if (offered[1] != 5) {
        auto queued =
            std::find(GameData::minigamesQueye.begin(), GameData::minigamesQueye.end(), 5);
        auto inSlot = std::find(offered.begin(), offered.end(), 5);
        if (queued != GameData::minigamesQueye.end()) {
            *queued = offered[1];
        } else {
            *inSlot = offered[1];
        }
        offered[1] = 5;
    }
    ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    p.WaitForScene("Minigame 6");
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // A toy let go on another shelf goes back to the floor.
    SceneObject* first = p.Find("Toy1");
    SceneObject* floorPlace = first->Parent();
    Image* firstPicture = first->GetComponentInChildren<Image>();
    int own = p.ShelfShowing(firstPicture->sprite);
    ASSERT_NE(own, 0);
    p.Carry(first, p.FreePlace(own % 3 + 1)->Position());
    p.world.RunFor(1);
    EXPECT_EQ(first->Parent(), floorPlace);
    EXPECT_EQ(Minigame6::CompletedActionNo, 0);

    // Every toy onto its own shelf, by its picture.
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        SceneObject* toy = p.Find("Toy" + std::to_string(i));
        int shelf = p.ShelfShowing(toy->GetComponentInChildren<Image>()->sprite);
        ASSERT_NE(shelf, 0);
        SceneObject* place = p.FreePlace(shelf);
        ASSERT_NE(place, nullptr);
        p.Carry(toy, place->Position());
        p.world.RunFor(0.5f);
        EXPECT_EQ(toy->Parent(), place);
        EXPECT_EQ(Minigame6::CompletedActionNo, i);
    }
    // Each shelf: its sample and three toys, nothing free.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(p.FreePlace(k), nullptr) << k;
    }
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(1.5f);
    ASSERT_TRUE(p.world.TapObject("Canvas/ButtonNext"));
    EXPECT_EQ(p.adverts->Count("ShowInterstitial"), 1);
    p.WaitForScene("SelectMinigame");
    p.world.RunFor(1);
    EXPECT_NE(GameData::activeMinigames[1], 5);
    EXPECT_EQ(GameData::minigamesQueye.back(), 5);
    // Nothing missing on the way: no receiver, marker, state or asset was reported.
    for (const std::string& line : p.world.LogLines()) {
        EXPECT_TRUE(line.rfind("Scene loaded: ", 0) == 0 || line == "Interstitial Closed") << line;
    }
}
