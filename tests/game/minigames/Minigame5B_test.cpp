// The cereal feeding controller on its real scene: the milk settling, the queue of containers
// and when the next one may be dragged, the echo of the vanishing sound, the food layers and
// the stirring's end.

#include "engine/ui/UiSystem.h"
#include "game/mechanics/StirredFood.h"
#include "game/minigames/Minigame5B.h"
#include "tests/game/minigames/FeedingRoom.h"

#include <cmath>

using namespace feeding_test;

namespace {

struct Breakfast : FeedingRoom {
    Minigame5B& mg;
    Breakfast() : FeedingRoom("Minigame 5B"), mg(Get<Minigame5B>("Main Camera")) {}
    Image& Layer(int k) { return Get<Image>("Canvas/Dish/Food" + std::to_string(k)); }
    // Frames until the condition holds; the seconds it took, or -1 after `limit`.
    template <class F> float Until(F done, float limit = 8) {
        const double start = rt().Time();
        while (!done()) {
            if (rt().Time() - start > limit) {
                return -1;
            }
            world.RunFrames(1);
        }
        return static_cast<float>(rt().Time() - start);
    }
};

} // namespace

// The milk grows from 0.8 to full size while it settles, and counts after; the box comes to
// the front and becomes the one draggable item about 4.5 s after the milk's message, with the
// vanishing sound heard again 0.4 s after the carton goes.
TEST(Minigame5B, MilkSettlesThenTheCerealComesForward) {
    Breakfast b;
    EXPECT_EQ(DragItem::OneItemEnabledNo, 1);
    SceneObject* milk = b.Find("Canvas/Milk");
    SceneObject* cereal = b.Find("Canvas/Cereal");
    const Vec3 front = milk->Position();
    SceneObject* layer = b.Layer(0).Object();
    b.mg.NextPhase("InsertMilk");
    EXPECT_NEAR(layer->LocalScale().x, 0.8f, 0.01f);
    b.world.RunFor(0.5f);
    EXPECT_NEAR(layer->LocalScale().x, 0.9f, 0.02f);
    EXPECT_EQ(Minigame5B::CompletedActionNo, 0);
    b.world.RunFor(0.55f);
    EXPECT_EQ(Minigame5B::CompletedActionNo, 1);
    EXPECT_EQ(layer->Position(), b.At("Canvas/Dish/FoodEndPos"));

    float gone = b.Until([&] { return !milk->ActiveSelf(); });
    EXPECT_NEAR(gone, 2.5f, 0.1f);
    SoundSource* showItem = SoundManager::Instance()->ShowItem.Get();
    const auto voice = showItem->Voice();
    b.world.RunFor(0.45f);
    EXPECT_NE(showItem->Voice(), voice);
    EXPECT_TRUE(showItem->IsPlaying());
    float forward = b.Until([] { return DragItem::OneItemEnabledNo == 2; });
    EXPECT_NEAR(1.05f + gone + 0.45f + forward, 4.5f, 0.15f);
    EXPECT_EQ(cereal->Position(), front);
    EXPECT_EQ(Tutorial::Instance()->phase, 1);
}

// Layer k fades in over a quarter second and the one below goes; indices outside 1 to 4 do
// nothing. "MixedFood" ends mixing mode and counts at once; the feeding hint follows 1.2 s on.
TEST(Minigame5B, FoodLayersAndTheEndOfStirring) {
    Breakfast b;
    b.Layer(0).Object()->SetActive(true);
    for (int bad : {0, 5}) {
        b.mg.ChangeSpriteCereal(bad);
    }
    b.world.RunFor(0.3f);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(b.Layer(k).Object()->ActiveSelf());
    }
    b.mg.ChangeSpriteCereal(1);
    b.world.RunFor(0.12f);
    EXPECT_GT(b.Layer(1).color.a, 0.3f);
    EXPECT_LT(b.Layer(1).color.a, 0.7f);
    EXPECT_TRUE(b.Layer(0).Object()->ActiveSelf());
    b.world.RunFor(0.15f);
    EXPECT_FLOAT_EQ(b.Layer(1).color.a, 1);
    EXPECT_FALSE(b.Layer(0).Object()->ActiveSelf());

    Minigame5B::CompletedActionNo = 3;
    Spoon& spoon = b.Get<Spoon>("Canvas/Spoon");
    spoon.bMixingFood = true;
    b.mg.NextPhase("MixedFood");
    EXPECT_EQ(Minigame5B::CompletedActionNo, 4);
    EXPECT_FALSE(spoon.bMixingFood);
    EXPECT_TRUE(b.Layer(4).Object()->ActiveSelf());
    b.world.RunFor(1.1f);
    EXPECT_NE(Tutorial::Instance()->phase, 4);
    b.world.RunFor(0.2f);
    EXPECT_EQ(Tutorial::Instance()->phase, 4);
}

// A spoon taken during its entrance (still in feeding mode, so it starts a feeding test) and
// stirred to the end: when stirring completes nobody holds it, so no test runs on and it does
// fill or feed on its own lying by the dish.
TEST(Minigame5B, SpoonGrabbedDuringItsEntranceStopsTestingWhenStirringEnds) {
    Breakfast b;
    Spoon& spoon = b.Get<Spoon>("Canvas/Spoon");
    b.mg.NextPhase("InsertFruits");
    ASSERT_GT(b.Until([&] { return spoon.Ready(); }, 4), 0);
    b.world.RunFor(0.1f);
    ASSERT_FALSE(spoon.bMixingFood); // still coming in
    const Vec3 bowl = spoon.TargetPoint[0]->Position();
    b.Carry(spoon.Object()->Position() + Vec3{0.6f, 0, 0}, bowl, 0.1f, false, 6);
    ASSERT_TRUE(spoon.bDrag);
    for (int i = 0; i < 60 * 8 && b.recorder->Count("MixedFood") == 0; ++i) {
        const float a = static_cast<float>(i) * 0.5f;
        b.input().MoveTo(b.Screen(bowl + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
    }
    ASSERT_EQ(b.recorder->Count("MixedFood"), 1);
    EXPECT_FALSE(spoon.IsCallPending("TestTarget"));
    const SpoonTestPoint next = spoon.spoonTestPoint;
    b.input().Release();
    b.world.RunFor(1.5f);
    EXPECT_FALSE(spoon.IsCallPending("TestTarget"));
    EXPECT_EQ(spoon.spoonTestPoint, next);
    EXPECT_EQ(spoon.feedCount, 0);
}

namespace {

// Where a picture of the dish is drawn again after the spoon's picture in this frame's draw
// list: its alpha there, or -1 when it is not. The copy must cover exactly the original.
float OverSpoon(Breakfast& b, const Spoon& s, const Image& original) {
    engine::DrawList list;
    b.rt().System<engine::UiSystem>().BuildDrawList(list);
    const Image* spoon = s.Object()->Find("Picture/Image")->GetComponent<Image>();
    const engine::DrawItem* own = nullptr;
    const engine::DrawItem* again = nullptr;
    bool spoonDrawn = false;
    for (size_t i = 0; i < list.count; ++i) {
        const engine::DrawItem& d = list.items[i];
        spoonDrawn = spoonDrawn || d.source == spoon;
        if (d.source == &original) {
            own = &d;
        } else if (spoonDrawn && d.sprite && d.sprite == original.sprite) {
            again = &d;
        }
    }
    if (!again) {
        return -1;
    }
    EXPECT_NE(own, nullptr);
    for (int k = 0; own && k < 4; ++k) {
        EXPECT_NEAR(again->corners[k].x, own->corners[k].x, 0.5f) << "corner " << k;
        EXPECT_NEAR(again->corners[k].y, own->corners[k].y, 0.5f) << "corner " << k;
    }
    return again->color.a;
}

} // namespace

// Stirring with the pointer: while the spoon stirs within reach of the dish, the food (flipping
// as it is stirred, a little of the spoon showing through) and then the dish's front are drawn
// over the spoon, exactly where they lie in the dish; held out of reach, or once the food is
// mixed and the spoon let go, the spoon is drawn over the dish again.
TEST(Minigame5B, WhileStirringTheFoodIsDrawnOverTheSpoon) {
    Breakfast b;
    Spoon& spoon = b.Get<Spoon>("Canvas/Spoon");
    Image& fruit = b.Layer(3);
    Image& front = b.Get<Image>("Canvas/Dish/DishFront");
    fruit.Object()->SetActive(true); // as the fruit bowl's pour leaves it
    fruit.color = {1, 1, 1, 1};
    b.mg.NextPhase("InsertFruits");
    ASSERT_GT(b.Until([&] { return spoon.bMixingFood; }, 5), 0);
    b.world.RunFor(0.2f);
    EXPECT_LT(OverSpoon(b, spoon, fruit), 0);

    const Vec3 bowl = spoon.TargetPoint[0]->Position();
    b.Carry(spoon.Object()->Position() + Vec3{0.6f, 0, 0}, bowl, 0.1f, false, 6);
    int step = 0;
    auto stir = [&](float seconds, Vec3 around) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i, ++step) {
            const float a = static_cast<float>(step) * 0.5f;
            b.input().MoveTo(b.Screen(around + Vec3{0.2f * std::cos(a), 0.1f * std::sin(a), 0}));
        }
    };
    stir(0.4f, bowl);
    EXPECT_NEAR(OverSpoon(b, spoon, fruit), 1 - StirredFood::kSpoonThroughFood, 0.01f);
    EXPECT_FLOAT_EQ(OverSpoon(b, spoon, front), 1);
    stir(1.0f, bowl); // the food has flipped once: the copy with it
    EXPECT_LT(fruit.Object()->LocalScale().x, 0);
    EXPECT_GT(OverSpoon(b, spoon, fruit), 0);

    stir(0.4f, bowl + Vec3{2.5f, 0.5f, 0}); // out of reach
    EXPECT_LT(OverSpoon(b, spoon, fruit), 0);
    EXPECT_LT(OverSpoon(b, spoon, front), 0);

    for (int i = 0; i < 8 && b.recorder->Count("MixedFood") == 0; ++i) {
        stir(1.0f, bowl);
    }
    ASSERT_EQ(b.recorder->Count("MixedFood"), 1);
    b.input().Release();
    b.world.RunFor(0.5f);
    EXPECT_LT(OverSpoon(b, spoon, b.Layer(4)), 0);
    EXPECT_LT(OverSpoon(b, spoon, front), 0);
}
