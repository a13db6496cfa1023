// Every minigame played through the real scene files by its own autoplay script, through the
// same player and driver as `babycare --autoplay --only NAME`: from the intro through the home
// screen and the selection screen into the minigame, its script with the pointer only, Next,
// and the rotation on return. Each required step is counted once and in order, and the
// finished scene shows what a finished minigame shows.

#include "autoplay/Driver.h"
#include "game/minigames/MiniGame1.h"
#include "game/minigames/Minigame2.h"
#include "game/minigames/Minigame3.h"
#include "game/minigames/Minigame4.h"
#include "game/minigames/Minigame5A.h"
#include "game/minigames/Minigame5B.h"
#include "game/minigames/Minigame6.h"
#include "game/minigames/Minigame7.h"
#include "game/minigames/Minigame8.h"
#include "game/platform/sound.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace game;
using e2e::Playthrough;

namespace {

struct Case {
    const char* scene;
    int index;          // the minigame's place in the rotation
    const int* actions; // the controller's CompletedActionNo
    int lastAction;
    // What the finished scene shows besides Next, a full bar and no Home.
    std::function<void(Playthrough&)> finished;
};

void Sleeping(Playthrough& p) {
    EXPECT_TRUE(p.Active("Canvas/psSleeping"));
}

void TissueAway(Playthrough& p) {
    EXPECT_EQ(p.rt().Find("CleanWithTissue"), nullptr);
    EXPECT_FALSE(p.Active("Canvas/Tissue"));
}

const Case kCases[] = {
    {"Minigame 1", 0, &MiniGame1::CompletedActionNo, 6,
     [](Playthrough& p) {
         EXPECT_FALSE(p.Active("Canvas/DirtyShirt"));
         EXPECT_FALSE(p.Active("Canvas/DirtyTrousers"));
         // The flowers both pieces uncovered went with the nappy.
         for (const char* flower : {"Canvas/Flower", "Canvas/Flower2"}) {
             EXPECT_LE(p.Find(flower)->GetComponent<Image>()->color.a, 0) << flower;
         }
     }},
    {"Minigame 2", 1, &Minigame2::CompletedActionNo, 7,
     [](Playthrough& p) {
         EXPECT_EQ(p.Find("Canvas/BathWater/ToyTarget")->ChildCount(), 1u);
         EXPECT_FALSE(p.Active("Canvas/Baby/HeadRub"));
     }},
    {"Minigame 3", 2, &Minigame3::CompletedActionNo, 5, Sleeping},
    {"Minigame 4", 3, &Minigame4::CompletedActionNo, 6,
     [](Playthrough& p) {
         EXPECT_TRUE(p.Active("Canvas/psSparklesTeeth"));
         EXPECT_FALSE(p.Active("Canvas/SpotsHolderBody/Spot1"));
         EXPECT_FALSE(p.Active("Canvas/DirtyNappy"));
     }},
    {"Minigame 5A", 4, &Minigame5A::CompletedActionNo, 5, TissueAway},
    {"Minigame 5B", 4, &Minigame5B::CompletedActionNo, 6, TissueAway},
    {"Minigame 6", 5, &Minigame6::CompletedActionNo, 9, [](Playthrough&) {}},
    {"Minigame 7", 6, &Minigame7::CompletedActionNo, 5,
     [](Playthrough& p) {
         Sleeping(p);
         EXPECT_FALSE(p.Active("Canvas/Swatter"));
     }},
    {"Minigame 8", 7, &Minigame8::CompletedActionNo, 1, Sleeping},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.scene;
}

class MinigamePlayed : public testing::TestWithParam<Case> {};

TEST_P(MinigamePlayed, ByItsScriptFromTheSelectionScreenToTheRotation) {
    const Case& c = GetParam();
    Playthrough p{Playthrough::Start::NotYet};
    // The count as it changes, frame by frame, until the script has completed the minigame.
    std::vector<int> counts;
    bool looked = false;
    p.world.backend().afterFrame = [&] {
        if (!looked && p.rt().SceneName() == c.scene &&
            (counts.empty() || counts.back() != *c.actions)) {
            counts.push_back(*c.actions);
        }
    };
    autoplay::Driver driver(p.rt(), p.world.backend());
    driver.onScriptDone = [&](const std::string& scene) {
        looked = true;
        EXPECT_EQ(scene, c.scene);
        EXPECT_TRUE(GameData::bCompletedMinigame);
        EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
        EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
        EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);
        c.finished(p);
    };
    ASSERT_EQ(driver.Run(c.scene), 0) << testing::PrintToString(driver.Lines());
    EXPECT_TRUE(looked);
    EXPECT_EQ(driver.Lines()[0].rfind(std::string(c.scene) + ": completed in ", 0), 0u)
        << driver.Lines()[0];

    std::vector<int> steps;
    for (int n = 0; n <= c.lastAction; ++n) {
        steps.push_back(n);
    }
    EXPECT_EQ(counts, steps);

    // Next rotated it out: back on the selection screen, it waits at the end of the queue.
    EXPECT_EQ(p.rt().SceneName(), "SelectMinigame");
    EXPECT_EQ(p.adverts->Count("ShowInterstitial"), 1);
    EXPECT_EQ(GameData::minigamesQueye.back(), c.index);
    for (int offered : GameData::activeMinigames) {
        EXPECT_NE(offered, c.index);
    }
    if (c.index == 4) {
        // Feeding alternates its two scenes by choice.
        EXPECT_EQ(GameData::mgFeedingBabyVariant, std::string(c.scene) == "Minigame 5A" ? 1 : 2);
    }
    if (c.index == 7) {
        // The record stopped and the music came back.
        EXPECT_FLOAT_EQ(SoundManager::Instance()->gameplayMusic->Volume(),
                        SoundManager::Instance()->OriginalMusicVolume);
    }
    p.ExpectQuietLog();
}

INSTANTIATE_TEST_SUITE_P(EveryMinigame, MinigamePlayed, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.scene;
                             name.erase(0, std::string("Minigame ").size());
                             return "Minigame" + name;
                         });

} // namespace
