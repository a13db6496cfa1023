// The mosquito minigame on the real scene: start, mosquitoes arriving in pairs up to twelve,
// the phase script in play order with its guards, and leaving.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/mechanics/GraphicIgnoreRaycast.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/MosquitoMove.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/minigames/Minigame7.h"
#include "game/minigames/ProgressBar.h"
#include "game/minigames/SwatTally.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/particles.h"
#include "game/platform/ui.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

struct NightNursery {
    testing_support::TestWorld world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    Minigame7* mg = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* holder = nullptr;

    // `extra` more mosquitoes placed in the scene besides its own two.
    explicit NightNursery(int extra = 0) {
        Runtime& r = world.rt();
        r.SetScreenSize(1920, 1080);
        engine::InstallSceneFiles(r);
        Adverts::SetInstance(adverts);
        EXPECT_TRUE(r.LoadSceneNow("Intro")); // the sound service lives there
        world.RunFrames(2);
        GameData::Init();
        engine::AudioSystem::ClearPlayLog();
        EXPECT_TRUE(r.LoadSceneNow("Minigame 7"));
        camera = r.Find("Main Camera");
        mg = camera->GetComponent<Minigame7>();
        holder = r.Find("Canvas/MosquitoArea/MosquitosHolder");
        for (int i = 0; i < extra; ++i) {
            r.Instantiate(mg->prefMosquito.Get(), holder)->SetActive(true);
        }
        world.RunFrames(1);
    }
    Runtime& rt() { return world.rt(); }
    int Live() const {
        int n = 0;
        for (SceneObject* o : holder->Children()) {
            n += o->IsDestroyed() ? 0 : 1;
        }
        return n;
    }
    void Send(const std::string& phase) { rt().SendNamed(camera, "NextPhase", phase); }
    int TutorialPhase() { return Tutorial::Instance() ? Tutorial::Instance()->phase : -1; }
    bool Active(const std::string& path) {
        SceneObject* o = rt().Find(path);
        return o && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    int Plays(const std::string& clip) const { return engine::AudioSystem::PlayCount(clip); }
};

} // namespace

TEST(Minigame7, StartCountsPlacedMosquitoesAndEnablesTheSwatterAfterTheReveal) {
    Minigame7::CompletedActionNo = 3; // left over from an earlier visit
    MosquitoMove::activeSoundsCount = 4;
    NightNursery room;
    EXPECT_EQ(Minigame7::CompletedActionNo, 0);
    EXPECT_LE(MosquitoMove::activeSoundsCount, 2); // reset, then the two placed ones buzz
    EXPECT_FALSE(room.Active("Canvas/ButtonNext"));
    EXPECT_EQ(room.adverts->Count("ShowBanner"), 1);
    room.world.RunFor(0.2f);
    EXPECT_EQ(room.mg->mosquitosCount, 2);
    room.world.RunFor(1.7f);
    EXPECT_FALSE(room.mg->mt->bEnabled);
    EXPECT_EQ(room.TutorialPhase(), -1);
    room.world.RunFor(0.3f);
    EXPECT_TRUE(room.mg->mt->bEnabled);
    EXPECT_EQ(room.TutorialPhase(), 0);
}

// Pairs every 4 s from 5 s on, never more than twelve in all: a scene placing eleven gets one,
// a scene placing twelve or more gets none, and the repetition stops either way.
TEST(Minigame7, MosquitoesArriveInPairsUntilTwelve) {
    struct Case {
        int placed;
        float at;
        int live;
    };
    for (Case c : {Case{2, 4.9f, 2}, Case{2, 5.1f, 4}, Case{2, 9.1f, 6}, Case{2, 25.1f, 12},
                   Case{11, 5.1f, 12}, Case{12, 5.1f, 12}, Case{13, 5.1f, 13}}) {
        SCOPED_TRACE(testing::Message() << c.placed << " placed, at " << c.at << " s");
        NightNursery room(c.placed - 2);
        room.world.RunFor(c.at);
        EXPECT_EQ(room.Live(), c.live);
        EXPECT_EQ(room.mg->mosquitosCount, c.live);
        bool done = c.live >= 12;
        EXPECT_EQ(room.mg->IsCallPending("CreatMoquiotos"), !done);
        if (done) {
            room.world.RunFor(8);
            EXPECT_EQ(room.Live(), c.live);
        }
    }
}

// The whole script by messages: the twelfth hit puts the swatter away and brings the tube; the
// curtains take no taps until the cream is rubbed in; a second "Curtains" (a tap and then the
// end of the closing clip) counts once, and only the lamp completes.
TEST(Minigame7, PhaseScriptInOrderWithItsGuards) {
    NightNursery room;
    room.world.RunFor(2.5f);
    for (int i = 0; i < 11; ++i) {
        room.Send("MosquitoHit");
    }
    room.Send("LampHandle"); // too early: ignored
    room.Send("Curtains");
    room.world.RunFor(2.5f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 0);
    room.Send("MosquitoHit");
    EXPECT_EQ(Minigame7::CompletedActionNo, 1);
    EXPECT_EQ(room.Plays("ActionCompleted"), 1);
    room.world.RunFor(1.05f);
    EXPECT_TRUE(room.Active("Canvas/Swatter"));
    EXPECT_TRUE(room.mg->mt->bAnimation);
    EXPECT_FALSE(room.mg->mt->bEnabled);
    room.world.RunFor(1.0f);
    EXPECT_FALSE(room.Active("Canvas/Swatter"));
    EXPECT_TRUE(room.mg->Krema->bEnabled);
    EXPECT_TRUE(room.mg->animKrema->IsInState("show"));
    EXPECT_EQ(room.TutorialPhase(), 1);
    room.Send("MosquitoHit"); // after the twelfth: nothing
    room.world.RunFor(0.7f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 1);

    // Curtains before the cream: a tap on them passes through.
    SceneObject* curtain = room.rt().Find("Canvas/Curtains/Curtains1");
    room.world.TapWorld(curtain->Position());
    room.world.RunFor(1.5f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 1);

    room.Send("Krema");
    room.world.RunFor(0.6f);
    EXPECT_TRUE(room.Active("Canvas/RubCream"));
    EXPECT_TRUE(room.mg->RubCream->bEnabled);
    EXPECT_EQ(room.mg->CremeSpots.size(), 6u);
    EXPECT_FLOAT_EQ(room.mg->CremeSpots[0]->color.a, 1);
    room.world.RunFor(1.5f);
    EXPECT_EQ(Minigame7::CompletedActionNo, 2);
    EXPECT_FALSE(room.Active("Canvas/CreamTube"));
    EXPECT_EQ(room.TutorialPhase(), 2);

    room.Send("RubCream");
    EXPECT_EQ(Minigame7::CompletedActionNo, 3);
    EXPECT_FALSE(room.Active("Canvas/RubCream"));
    EXPECT_EQ(room.TutorialPhase(), 3);
    EXPECT_NE(curtain->GetComponent<GraphicIgnoreRaycast>(), nullptr);
    room.world.RunFor(0.6f);
    EXPECT_FALSE(room.Active("Canvas/SpotsHolderHead/Spot1"));
    EXPECT_EQ(curtain->GetComponent<GraphicIgnoreRaycast>(), nullptr);

    room.Send("Curtains");
    room.world.RunFor(0.5f);
    room.Send("Curtains");
    room.world.RunFor(3);
    EXPECT_EQ(Minigame7::CompletedActionNo, 4);
    EXPECT_EQ(room.mg->phase, 2);
    EXPECT_FALSE(GameData::bCompletedMinigame);
    EXPECT_TRUE(room.mg->LampHandle->bEnabled);
    EXPECT_EQ(room.TutorialPhase(), 4);

    room.Send("LampHandle");
    room.Send("LampHandle");
    EXPECT_EQ(Minigame7::CompletedActionNo, 5);
    EXPECT_TRUE(GameData::bCompletedMinigame);
    EXPECT_TRUE(room.Active("Canvas/psSleeping"));
    EXPECT_FALSE(room.mg->LampHandle->IsEnabled());
    EXPECT_EQ(room.Plays("MinigameCompleted"), 1);
    room.world.RunFor(1.2f);
    EXPECT_TRUE(room.Active("Canvas/ButtonNext"));

    // Next (as Home) switches the sleeping particles' emission off before leaving.
    ParticleSystem* sleeping = room.rt().Find("Canvas/psSleeping")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(sleeping->EmissionEnabled());
    room.mg->ButtonNextClicked();
    EXPECT_FALSE(sleeping->EmissionEnabled());
}

// The swats counted where the child sees them, through the pointer: each mosquito swatted pops a
// sleeping mosquito into the row by the bar, with a note a step higher each time (two swatted by
// one strike land one after the other), while the bar itself stays empty until the twelfth.
// The note is silent with the sound switched off; the full row then makes way for the bar.
TEST(Minigame7, EachSwatPopsASleepingMosquitoIntoTheRowByTheBar) {
    NightNursery room;
    room.world.RunFor(2.5f);
    SwatTally* tally = room.mg->swatTally.Get();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->Places(), Minigame7::kMosquitoes);
    EXPECT_EQ(tally->Shown(), 0);
    Image* fill = room.mg->progressBar->ProgressBarFill.Get();

    auto waiting = [&] {
        std::vector<MosquitoMove*> out;
        for (SceneObject* o : room.holder->Children()) {
            auto* m = o->IsDestroyed() ? nullptr : o->GetComponent<MosquitoMove>();
            if (m && m->bMove && !m->bUnisten) { // flying, not swatted
                out.push_back(m);
            }
        }
        return out;
    };
    auto pin = [](MosquitoMove* m, Vec3 at) {
        m->Object()->SetPosition(at);
        m->PrevTargetPos = at;
        m->TargetPos = at;
        m->timePom = 0;
    };
    int strikes = 0;
    while (room.mg->mosqitoHits < Minigame7::kMosquitoes && strikes < 20) {
        std::vector<MosquitoMove*> ms = waiting();
        for (int wait = 0; ms.empty() && wait < 10; ++wait) {
            room.world.RunFor(0.5f);
            ms = waiting();
        }
        ASSERT_FALSE(ms.empty());
        const int before = room.mg->mosqitoHits;
        const int plays = room.Plays("SwatCounted");
        // The first strike takes two at once; the last is made with the sound switched off.
        const bool pair = strikes == 0 && ms.size() >= 2;
        const bool last = before == Minigame7::kMosquitoes - 1;
        SoundManager::soundOn = last ? 0 : 1;
        const Vec3 spot{-0.5f, 0.5f, 0};
        pin(ms[0], spot);
        if (pair) {
            pin(ms[1], spot + Vec3{0.2f, 0, 0});
        }
        ASSERT_TRUE(room.world.TapWorld(spot));
        ++strikes;
        room.world.RunFor(0.4f);
        const int hits = room.mg->mosqitoHits;
        ASSERT_EQ(hits, before + (pair ? 2 : 1));
        EXPECT_EQ(tally->Shown(), before) << "the strike is heard before the row moves";
        room.world.RunFor(pair ? 0.4f : 0.25f);
        EXPECT_EQ(tally->Shown(), hits);
        EXPECT_EQ(room.Plays("SwatCounted"), plays + (last ? 0 : hits - before));
        if (hits < Minigame7::kMosquitoes) {
            EXPECT_EQ(fill->fillAmount, 0);
        }
    }
    SoundManager::soundOn = 1;
    ASSERT_EQ(room.mg->mosqitoHits, Minigame7::kMosquitoes);
    std::vector<float> notes;
    for (const engine::SoundPlay& p : engine::AudioSystem::PlayLog()) {
        if (p.clip == "SwatCounted") {
            notes.push_back(p.pitch);
        }
    }
    ASSERT_EQ(notes.size(), static_cast<size_t>(Minigame7::kMosquitoes - 1));
    for (size_t i = 1; i < notes.size(); ++i) {
        EXPECT_GT(notes[i], notes[i - 1]);
    }
    EXPECT_FLOAT_EQ(notes.front(), 1);
    EXPECT_EQ(Minigame7::CompletedActionNo, 1);

    room.Send("MosquitoHit"); // after the twelfth: the row is full
    room.world.RunFor(1.6f);
    EXPECT_EQ(tally->Shown(), Minigame7::kMosquitoes);
    EXPECT_FALSE(room.Active("Canvas/SwatTally"));
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f / Minigame7::kActions);
}
