/*
 * Runs the night scene as a chain of five counted steps: swatting, cream, rubbing, curtains, lamp.
 * A repeating call tops the mosquitoes up to twelve while reports arrive as strings at NextPhase,
 * which starts a WaitNextPhase sequence for each. That sequence waits out the clips, switches on
 * what the next step needs and calls CompletedAction, which moves the bar and starts the
 * celebration at five. CompletedActionNo also selects the tutorial hint, whereas phase guards only
 * the curtains and the lamp, so the two numbers differ from the cream step on.
 */
#include "game/minigames/Minigame7.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/GraphicIgnoreRaycast.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/MosquitoMove.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/minigames/SwatTally.h"
#include "game/services/GameServices.h"

namespace game {

int Minigame7::CompletedActionNo = 0;

namespace {
// The count is static and outlives each controller; BeginStart also zeroes it at every start of
// the scene.
const bool gReset = engine::ResetOnNewRun(Minigame7::CompletedActionNo);
} // namespace

// The running counters mosquitosCount, mosqitoHits and phase are not registered here and start
// from their zero initialisers.
void Minigame7::Describe(TypeInfo<Minigame7>& t) {
    (void)gReset;
    t.Field("prefMosquito", &Minigame7::prefMosquito);
    t.Field("mt", &Minigame7::mt);
    t.Field("MosquitosHolder", &Minigame7::MosquitosHolder);
    t.Field("Curtains1", &Minigame7::Curtains1);
    t.Field("Curtains2", &Minigame7::Curtains2);
    t.Field("LampHandle", &Minigame7::LampHandle);
    t.Field("Krema", &Minigame7::Krema);
    t.Field("animKrema", &Minigame7::animKrema);
    t.Field("SpotsHolderHead", &Minigame7::SpotsHolderHead);
    t.Field("SpotsHolderBody", &Minigame7::SpotsHolderBody);
    t.Field("CremeSpots", &Minigame7::CremeSpots);
    t.Field("RubCream", &Minigame7::RubCream);
    t.Field("psSleeping", &Minigame7::psSleeping);
    t.Field("swatTally", &Minigame7::swatTally);
    // The odd spelling has to stay in step with the string passed to CallRepeating and
    // CancelCalls.
    t.Method("CreatMoquiotos", &Minigame7::CreatMoquiotos);
    t.Method("NextPhase", &Minigame7::NextPhase);
    t.Method("WaitNextPhase", &Minigame7::WaitNextPhase);
    t.Method("ShowCreamSpots", &Minigame7::ShowCreamSpots);
    t.Method("HideCreamSpots", &Minigame7::HideCreamSpots);
    t.Method("CompletedAction", &Minigame7::CompletedAction);
    // ShowTut is virtual, so a call through this base member pointer still reaches the override
    // below.
    t.Method("ShowTut", &MinigameBase::ShowTut);
}

void Minigame7::OnCreate() {
    // Buzz slots are freed only by squashing: whatever the last visit left buzzing is gone.
    MosquitoMove::activeSoundsCount = 0;
    MinigameBase::OnCreate();
    CallRepeating("CreatMoquiotos", kFirstMosquitoes, kMosquitoPeriod);
}

bool Minigame7::CreateMosquito() {
    SceneObject* holder = MosquitosHolder.Get();
    SceneObject* original = prefMosquito.Get();
    if (holder && original) {
        // The original is kept inactive outside the holder, so the copy has to be activated, and
        // its scale is set relative to its new parent.
        SceneObject* copy = World().Instantiate(original, holder);
        copy->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
    }
    // Counted even when the holder or the original is missing, so that the repeating call still
    // comes to an end.
    ++mosquitosCount;
    return mosquitosCount >= kMosquitoes;
}

// At most two a call, until there are twelve: a scene that already holds eleven gets one.
void Minigame7::CreatMoquiotos() {
    // With three mosquitoes placed in the scene, the calls bring the total to 5, 7, 9, 11 and 12;
    // the fifth call, about 21 s in, cancels the repetition itself.
    if (mosquitosCount >= kMosquitoes || CreateMosquito() || CreateMosquito()) {
        CancelCalls("CreatMoquiotos");
    }
}

Sequence Minigame7::StartMinigame() {
    BeginStart();
    co_await Seconds(0.1f);
    ApplySelectedBaby();
    if (BabyController* baby = babyC.Get()) {
        baby->BabyCryingIdle();
    }
    if (SceneObject* holder = MosquitosHolder.Get()) {
        // Mosquitoes placed in the scene count towards the twelve, so they must be direct children
        // of the holder.
        mosquitosCount = static_cast<int>(holder->ChildCount());
    }
    if (SwatTally* tally = swatTally.Get()) {
        tally->Lay(kMosquitoes);
    }
    co_await Seconds(1.0f);
    RevealScene();
    co_await Seconds(1.0f);
    if (Muhotepaljka* swatter = mt.Get()) {
        swatter->bEnabled = true;
    }
    ShowTutorialPhase(0);
}

void Minigame7::NextPhase(std::string phaseState) {
    // The string is moved into the sequence's own parameter, because the sequence outlives this
    // call and cannot lean on the caller's string.
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

// Each step is reached once in play order. The curtains and the lamp are guarded by the phase
// they belong to: a closing tap and the end of the closing clip could both report the
// curtains, and counting them twice would complete the minigame with the lamp untouched.
Sequence Minigame7::WaitNextPhase(std::string phaseState) {
    if (phaseState == "MosquitoHit") {
        ++mosqitoHits;
        if (SwatTally* tally = swatTally.Get()) {
            tally->Count(mosqitoHits);
        }
        // An exact match lets the closing steps run once: a thirteenth hit would raise the number
        // but not enter here again.
        if (mosqitoHits == kMosquitoes) {
            // Phase stays 1 through the cream and rubbing steps, until the curtains are reported.
            ++phase;
            CompletedAction();
            co_await Seconds(1.0f);
            if (Muhotepaljka* swatter = mt.Get()) {
                swatter->Hide();
            }
            co_await Seconds(1.0f);
            // Looked up again after the wait, since the swatter may have gone in the meantime.
            if (Muhotepaljka* swatter = mt.Get()) {
                World().Destroy(swatter->Object());
            }
            if (ItemAction* tube = Krema.Get()) {
                tube->bEnabled = true;
            }
            if (Animator* a = animKrema.Get()) {
                a->Play("show");
            }
            ShowTut();
        }
    } else if (phaseState == "Krema") {
        // The spots fade in as a sequence of their own, while this one goes on to put the tube
        // away.
        StartSequence("ShowCreamSpots", ShowCreamSpots());
        co_await Seconds(1.0f);
        if (Animator* a = animKrema.Get()) {
            a->Play("hide");
        }
        if (ItemAction* tube = Krema.Get()) {
            tube->bEnabled = false;
        }
        co_await Seconds(1.0f);
        if (ItemAction* tube = Krema.Get()) {
            World().Destroy(tube->Object());
        }
        CompletedAction();
        ShowTut();
    } else if (phaseState == "RubCream") {
        if (ItemAction* rub = RubCream.Get()) {
            rub->bEnabled = false;
            rub->Object()->SetActive(false);
        }
        StartSequence("HideCreamSpots", HideCreamSpots());
        CompletedAction();
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
        ShowTut();
    } else if (phaseState == "Curtains" && phase == 1) {
        if (BabyController* baby = babyC.Get()) {
            baby->BabySleepy();
        }
        // Raised before the wait: a second curtain report within that second finds phase 2,
        // matches no branch and changes nothing.
        ++phase;
        co_await Seconds(1.0f);
        CompletedAction();
        SceneObject* curtains = Curtains1 ? Curtains1->Parent() : nullptr;
        if (ItemAction* action = curtains ? curtains->GetComponent<ItemAction>() : nullptr) {
            World().Destroy(action);
        }
        co_await Seconds(1.0f);
        // This plain pointer was taken before the wait, so destruction is checked before the
        // closed curtains are made to let touches through.
        if (curtains && !curtains->IsDestroyed()) {
            curtains->AddComponent<GraphicIgnoreRaycast>();
        }
        if (ItemAction* lamp = LampHandle.Get()) {
            lamp->bEnabled = true;
        }
        ShowTut();
    } else if (phaseState == "LampHandle" && phase == 2) {
        if (BabyController* baby = babyC.Get()) {
            baby->BabySleeping();
        }
        if (SceneObject* ps = psSleeping.Get()) {
            ps->SetActive(true);
        }
        if (ItemAction* lamp = LampHandle.Get()) {
            lamp->bEnabled = false;
            lamp->SetEnabled(false);
        }
        ++phase;
        // The fifth count fills the bar and starts LevelCompleted, so no hint follows.
        CompletedAction();
        co_await Seconds(1.0f);
    }
    co_await EndOfFrame();
}

// The fades stop only on reaching or passing their end, so the last alpha can lie slightly beyond
// 0 or 1.
void Minigame7::SetSpotsAlpha(float alpha) {
    for (const Ref<Image>& spot : CremeSpots) {
        if (Image* img = spot.Get()) {
            img->color = {1, 1, 1, alpha};
        }
    }
}

Sequence Minigame7::ShowCreamSpots() {
    co_await NextFixedStep();
    // A list supplied by the scene is used as it is; otherwise each frame's first child is taken,
    // and one without an image leaves an empty entry that the loops skip.
    if (CremeSpots.empty()) {
        for (SceneObject* holder : {SpotsHolderHead.Get(), SpotsHolderBody.Get()}) {
            if (!holder) {
                continue;
            }
            for (SceneObject* frame : holder->Children()) {
                SceneObject* spot = frame->Child(0);
                CremeSpots.emplace_back(spot ? spot->GetComponent<Image>() : nullptr);
            }
        }
    }
    float t = 0;
    do {
        // Two units a second: a fixed step of 0.02 s adds 0.04, so the fade takes about 25 steps,
        // or half a second.
        t += 2 * World().fixedDeltaTime;
        SetSpotsAlpha(t);
        co_await NextFixedStep();
    } while (t < 1);
    for (const Ref<Image>& spot : CremeSpots) {
        SceneObject* frame = spot ? spot->Object()->Parent() : nullptr;
        if (Image* frameImage = frame ? frame->GetComponent<Image>() : nullptr) {
            frameImage->SetEnabled(false);
        }
    }
    // Rubbing becomes possible only once the spots have fully appeared.
    if (ItemAction* rub = RubCream.Get()) {
        rub->Object()->SetActive(true);
        rub->bEnabled = true;
    }
}

Sequence Minigame7::HideCreamSpots() {
    float t = 1;
    do {
        t -= 2 * World().fixedDeltaTime;
        SetSpotsAlpha(t);
        co_await NextFixedStep();
    } while (t > 0);
    for (const Ref<Image>& spot : CremeSpots) {
        if (SceneObject* frame = spot ? spot->Object()->Parent() : nullptr) {
            frame->SetActive(false);
        }
    }
    // From now on the curtains can be closed.
    SetCurtainsTakeHits(Curtains1.Get());
    // Each curtain picture carries its own pass-through component, so both are cleared, and only
    // after the fade.
    SetCurtainsTakeHits(Curtains2.Get());
}

void Minigame7::SetCurtainsTakeHits(SceneObject* curtain) {
    if (GraphicIgnoreRaycast* pass =
            curtain ? curtain->GetComponent<GraphicIgnoreRaycast>() : nullptr) {
        World().Destroy(pass);
    }
}

// The hints come from the phase script, after each step's own waits, not from the count.
void Minigame7::CompletedAction() {
    ++CompletedActionNo;
    ShowCountOnBar();
    // After the first step the bar stands at 1/5, or 0.2; only the count of exactly five starts
    // the celebration.
    if (CompletedActionNo == kActions) {
        GameServices::PlaySound(&SoundManager::MinigameCompleted);
        StartSequence("LevelCompleted", LevelCompleted());
    } else {
        GameServices::PlaySound(&SoundManager::ActionCompleted);
    }
}

void Minigame7::ShowTut() {
    // A count of zero shows nothing here, because StartMinigame gives hint 0 itself.
    if (CompletedActionNo >= 1 && CompletedActionNo <= kActions) {
        ShowTutorialPhase(CompletedActionNo);
    }
}

// The base's Leave calls this for Home and Next alike, before it stops the sequences.
void Minigame7::CleanUpOnLeave() {
    if (SceneObject* ps = psSleeping.Get()) {
        if (ParticleSystem* sleeping = ps->GetComponent<ParticleSystem>()) {
            sleeping->SetEmissionEnabled(false);
        }
    }
}

} // namespace game
