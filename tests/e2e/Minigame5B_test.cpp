// Feeding with cereal played through the real scene files with the pointer only: from the
// selection screen into "Minigame 5B", the milk, the cereal and the fruit poured into the dish,
// the food stirred, five spoonfuls, the tissue, Next, and the rotation on return (the next
// choice of feeding is the blender scene).

#include "game/minigames/Minigame5B.h"

#include "tests/game/minigames/FeedingRoom.h"
#include <cmath>

using namespace feeding_test;

namespace {

constexpr int kFeeding = 4;

// The selection screen offers feeding in the middle slot, and the cereal variant next.
void OfferFeedingInTheMiddle() {
    auto& offered = GameData::activeMinigames;
    if (offered[1] != kFeeding) {
        auto queued =
            std::find(GameData::minigamesQueye.begin(), GameData::minigamesQueye.end(), kFeeding);
        auto inSlot = std::find(offered.begin(), offered.end(), kFeeding);
        if (queued != GameData::minigamesQueye.end()) {
            *queued = offered[1];
        } else {
            *inSlot = offered[1];
        }
        offered[1] = kFeeding;
    }
    GameData::mgFeedingBabyVariant = 1;
}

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
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    void WaitForScene(const std::string& name, float limit = 5) {
        for (double end = rt().Time() + limit; rt().SceneName() != name && rt().Time() < end;) {
            world.RunFrames(1);
        }
        ASSERT_EQ(rt().SceneName(), name);
    }
    Vec2 Screen(Vec3 p) { return world.ScreenOf(p); }
    void MoveAlong(Vec2 a, Vec2 b) {
        for (int i = 1; i <= 20; ++i) {
            world.backend().MoveTo(a + (b - a) * (static_cast<float>(i) / 20));
        }
    }
    // Press at a world point, carry it to another, hold, let go.
    void Carry(Vec3 from, Vec3 to, float hold = 0.6f) {
        world.backend().Press(Screen(from));
        MoveAlong(Screen(from), Screen(to));
        world.RunFor(hold);
        world.backend().Release();
    }
    // Carry an item so that its test point lands on a target.
    void Deliver(const std::string& item, const std::string& target) {
        SceneObject* o = Find(item);
        Vec3 offset = o->Find("TestPoint")->Position() - o->Position();
        Carry(o->Position(), Find(target)->Position() - offset);
    }
};

} // namespace

TEST(Minigame5BScene, PlayedThroughWithThePointer) {
    Play p;
    OfferFeedingInTheMiddle();
    ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
    p.world.RunFor(2.5f);
    p.world.backend().Tap({960, 440});
    p.WaitForScene("Minigame 5B");
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 2);
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // The cereal waits for the milk; then each container pours in turn from the front place.
    const Vec3 front = p.Find("Canvas/Milk")->Position();
    const Vec3 cerealAt = p.Find("Canvas/Cereal")->Position();
    p.Deliver("Canvas/Cereal", "Canvas/Dish/PourPoint");
    p.world.RunFor(1);
    EXPECT_EQ(p.Find("Canvas/Cereal")->Position(), cerealAt);
    const char* containers[] = {"Canvas/Milk", "Canvas/Cereal", "Canvas/FruitBowl"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(containers[k]);
        EXPECT_EQ(p.Find(containers[k])->Position(), front);
        p.Deliver(containers[k], "Canvas/Dish/PourPoint");
        p.world.RunFor(5.5f);
        EXPECT_EQ(Minigame5B::CompletedActionNo, k + 1);
        EXPECT_FALSE(p.Active(containers[k]));
    }
    // The layers that show: the fruit added on top of the soaked cereal.
    EXPECT_TRUE(p.Active("Canvas/Dish/Food3"));
    EXPECT_FALSE(p.Active("Canvas/Dish/Food2"));

    // Stir in the dish for a little over five seconds.
    const Vec3 bowl = p.Find("Canvas/Dish/FoodEndPos")->Position();
    Vec3 spoon = p.Find("Canvas/Spoon")->Position() + Vec3{0.6f, 0, 0};
    p.world.backend().Press(p.Screen(spoon));
    p.MoveAlong(p.Screen(spoon), p.Screen(bowl));
    for (int i = 0; i < 400 && Minigame5B::CompletedActionNo < 4; ++i) {
        float a = static_cast<float>(i) * 0.5f;
        p.world.backend().MoveTo(p.Screen(bowl + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
    }
    p.world.backend().Release();
    EXPECT_EQ(Minigame5B::CompletedActionNo, 4);
    p.world.RunFor(1.5f);
    EXPECT_TRUE(p.Active("Canvas/Dish/Food4"));

    // Five spoonfuls, each from the dish to the mouth in one carry.
    const Vec3 mouth = p.Find("Canvas/Baby/Mouth")->Position();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        spoon = p.Find("Canvas/Spoon")->Position() + Vec3{0.6f, 0, 0};
        p.world.backend().Press(p.Screen(spoon));
        p.MoveAlong(p.Screen(spoon), p.Screen(bowl));
        p.world.RunFor(0.6f);
        p.MoveAlong(p.Screen(bowl), p.Screen(mouth));
        p.world.RunFor(0.6f);
        p.world.backend().Release();
        p.world.RunFor(0.8f);
    }
    EXPECT_EQ(Minigame5B::CompletedActionNo, 5);

    // The tissue wipes the face clean.
    p.world.RunFor(1);
    ASSERT_TRUE(p.Active("Canvas/Tissue"));
    p.Deliver("Canvas/Tissue", "Canvas/Baby/Mouth");
    p.world.RunFor(2.2f);
    EXPECT_EQ(Minigame5B::CompletedActionNo, 6);
    EXPECT_EQ(p.rt().Find("CleanWithTissue"), nullptr);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then another minigame in that slot, and feeding to the back.
    ASSERT_TRUE(p.world.TapObject("Canvas/ButtonNext"));
    EXPECT_EQ(p.adverts->Count("ShowInterstitial"), 1);
    p.WaitForScene("SelectMinigame");
    p.world.RunFor(1);
    EXPECT_NE(GameData::activeMinigames[1], kFeeding);
    EXPECT_EQ(GameData::minigamesQueye.back(), kFeeding);
    EXPECT_EQ(GameData::mgFeedingBabyVariant, 2);
}
