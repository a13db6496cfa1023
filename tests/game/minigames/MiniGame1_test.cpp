// The minigame skeleton as the changing-clothes controller runs it: start, counting by the two
// messages, hints, completion once, and leaving through Home or Next.

#include "tests/game/minigames/DressingRoom.h"

using namespace dressing_test;

namespace {

bool Active(const SceneObject* o) {
    return o->ActiveInHierarchy();
}

} // namespace

TEST(MiniGame1, StartShowsBannerResetsCountAndHidesNext) {
    MiniGame1::CompletedActionNo = 4; // left over from an earlier visit
    DressingRoom room;
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
    EXPECT_FALSE(Active(room.buttonNext));
    EXPECT_TRUE(Active(room.buttonHome));
    EXPECT_EQ(room.adverts->Count("ShowBanner"), 1);
    EXPECT_EQ(room.TutorialPhase(), -1); // shown only once the scene is revealed
    room.Settle();
    EXPECT_EQ(room.TutorialPhase(), 0);
    EXPECT_TRUE(room.baby->GetComponent<Animator>()->IsInState("BabyCryingIdle") ||
                room.baby->GetComponent<Animator>()->GetInteger("Crying") > 0);
    EXPECT_EQ(room.Bar(), 0.0f);
    EXPECT_TRUE(room.errors.empty()) << ::testing::PrintToString(room.errors);
}

// The whole count by messages, with and without the sound service: the dirty pieces count in
// silence, the clothes with the action sound, the hints follow the selected category, and the
// sixth action celebrates once.
TEST(MiniGame1, CountsHintsAndCompletesOnce) {
    for (bool withSounds : {true, false}) {
        SCOPED_TRACE(withSounds ? "with sounds" : "without the sound service");
        DressingRoom room(DressingOptions{.sounds = withSounds});
        room.Settle();
        MiniGame1& mg = *room.mg;

        mg.RightMenuButtonClicked(3); // too early: only the click
        EXPECT_EQ(mg.selectedMenu, 1);
        EXPECT_TRUE(room.menu->itemButtons.empty());
        EXPECT_EQ(room.Plays("ButtonClick"), withSounds ? 1 : 0);

        room.rt().SendNamed(room.camera, "DirtyClothesInBasket", 0);
        EXPECT_EQ(MiniGame1::CompletedActionNo, 1);
        EXPECT_EQ(room.TutorialPhase(), 1);
        room.rt().SendNamed(room.camera, "DirtyClothesInBasket", 1);
        EXPECT_EQ(MiniGame1::CompletedActionNo, 2);
        EXPECT_FLOAT_EQ(room.Bar(), 2.0f / 6);
        EXPECT_EQ(room.TutorialPhase(), 2);
        EXPECT_EQ(room.menu->activeMenu, 1);
        EXPECT_EQ(room.menu->itemButtons.size(), 12u);
        EXPECT_EQ(room.Plays("ActionCompleted"), 0);
        EXPECT_EQ(room.Plays("ButtonClick"), withSounds ? 2 : 0);
        Animator& face = *room.baby->GetComponent<Animator>();
        EXPECT_EQ(face.GetInteger("Happy"), 0); // no smile for the dirty pieces

        // count -> (hint with the awaited category selected, hint with the previous one)
        struct Step {
            int count, drag, press;
        };
        for (Step s : {Step{3, 5, 4}, Step{4, 7, 6}, Step{5, 9, 8}}) {
            room.world.RunFor(0.3f); // the last action sound has ended
            room.rt().SendNamed(room.camera, "CompletedAction");
            ASSERT_EQ(MiniGame1::CompletedActionNo, s.count);
            EXPECT_GT(face.GetInteger("Happy"), 0);
            EXPECT_FLOAT_EQ(room.Bar(), static_cast<float>(s.count) / 6);
            EXPECT_EQ(room.TutorialPhase(), s.press) << "count " << s.count;
            mg.RightMenuButtonClicked(s.count - 1);
            EXPECT_EQ(mg.selectedMenu, s.count - 1);
            EXPECT_EQ(room.TutorialPhase(), s.drag) << "count " << s.count;
            mg.RightMenuButtonClicked(s.count - 2);
            EXPECT_EQ(room.TutorialPhase(), s.press) << "count " << s.count;
            mg.RightMenuButtonClicked(s.count - 1);
        }
        EXPECT_EQ(room.Plays("ActionCompleted"), withSounds ? 3 : 0);

        room.rt().SendNamed(room.camera, "CompletedAction");
        EXPECT_EQ(MiniGame1::CompletedActionNo, 6);
        EXPECT_TRUE(GameData::bCompletedMinigame);
        EXPECT_EQ(room.Plays("MinigameCompleted"), withSounds ? 1 : 0);
        EXPECT_EQ(room.Plays("ActionCompleted"), withSounds ? 3 : 0);
        EXPECT_TRUE(Active(room.celebration));
        room.world.RunFor(0.5f);
        EXPECT_TRUE(Active(room.buttonHome)); // a second of celebration first
        EXPECT_FALSE(Active(room.buttonNext));
        room.world.RunFor(0.6f);
        EXPECT_FALSE(Active(room.buttonHome));
        EXPECT_TRUE(Active(room.buttonNext));
        EXPECT_TRUE(room.mg->psLevelCompleted->IsPlaying());
        room.world.RunFor(3);
        EXPECT_FLOAT_EQ(room.mg->progressBar->ProgressBarFill->fillAmount, 1.0f);
    }
}

TEST(MiniGame1, CategoryButtonsSwapTheirLook) {
    DressingRoom room;
    MiniGame1& mg = *room.mg;
    auto active = std::make_shared<engine::Sprite>();
    auto inactive = std::make_shared<engine::Sprite>();
    mg.rmbActive = active;
    mg.rmbInactive = inactive;
    for (int k = 0; k < 4; ++k) {
        mg.rightMenuButtonImages.emplace_back(
            room.Box("Category" + std::to_string(k + 1), room.canvas, {860, 200.0f * k}, {180, 180})
                ->GetComponent<Image>());
    }
    room.Settle();
    room.PiecesDelivered();
    auto look = [&](int k) { return mg.rightMenuButtonImages[size_t(k - 1)]->sprite; };
    EXPECT_EQ(look(1), active);
    mg.RightMenuButtonClicked(3);
    EXPECT_EQ(look(1), inactive);
    EXPECT_EQ(look(3), active);
    mg.RightMenuButtonClicked(3); // the selected button again stays highlighted
    EXPECT_EQ(look(3), active);
    EXPECT_EQ(room.menu->activeMenu, 3);
    EXPECT_EQ(room.menu->itemButtons[0]->Name(), "M03_01");
}

// Home clears the completed flag (even during the celebration second) so the selection screen
// offers the same minigame again; Next keeps it. Both reset the count, show an interstitial and
// leave for the selection screen.
TEST(MiniGame1, HomeAndNextLeaveForTheSelectionScreen) {
    struct Case {
        const char* name;
        int actionsBefore;
        float waitAfter;
        bool next;
        bool flagAfter;
    };
    for (Case c : {Case{"home while playing", 3, 0, false, false},
                   Case{"home during the celebration", 6, 0.5f, false, false},
                   Case{"next after completion", 6, 1.2f, true, true}}) {
        SCOPED_TRACE(c.name);
        DressingRoom room;
        room.Settle();
        room.PiecesDelivered();
        for (int i = 2; i < c.actionsBefore; ++i) {
            room.rt().SendNamed(room.camera, "CompletedAction");
        }
        room.world.RunFor(c.waitAfter);
        int clicks = room.Plays("ButtonClick");
        // The baby cries now and then on a timer; leaving must not let it cry on.
        room.mg->babyC->CallLater("BabyCryOpenMouth", 0.5f);
        if (c.next) {
            room.mg->ButtonNextClicked();
        } else {
            room.mg->ButtonHomeClicked();
        }
        EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
        EXPECT_EQ(GameData::bCompletedMinigame, c.flagAfter);
        EXPECT_EQ(room.Plays("ButtonClick"), clicks + 1);
        EXPECT_FALSE(room.mg->babyC->IsCallPending());
        EXPECT_EQ(room.adverts->Count("ShowInterstitial"), 1);
        EXPECT_TRUE(room.world.LogContains("Interstitial Closed"));
        int cries = room.Plays("BabyCry");
        room.world.RunFor(1.0f);
        EXPECT_EQ(room.Plays("BabyCry"), cries);
        room.world.RunFor(1.5f);
        EXPECT_EQ(room.rt().SceneName(), "SelectMinigame");
        EXPECT_EQ(GameData::bCompletedMinigame, c.flagAfter);
    }
}

TEST(MiniGame1, ReEnteringStartsFromAnEmptyBar) {
    DressingRoom room;
    room.Settle();
    room.PiecesDelivered();
    room.rt().SendNamed(room.camera, "CompletedAction");
    room.world.RunFor(2);
    room.mg->ButtonHomeClicked();
    room.world.RunFor(3);
    ASSERT_EQ(room.rt().SceneName(), "SelectMinigame");
    room.Load();
    EXPECT_EQ(MiniGame1::CompletedActionNo, 0);
    EXPECT_EQ(room.Bar(), 0.0f);
    EXPECT_EQ(room.mg->progressBar->ProgressBarFill->fillAmount, 0.0f);
    room.Settle();
    room.rt().SendNamed(room.camera, "DirtyClothesInBasket", 0);
    EXPECT_EQ(MiniGame1::CompletedActionNo, 1);
}
