/*
 * Drives the baby's animator by setting mood parameters and playing named states, and picks the
 * starting look for a chosen minigame. Most public states first cancel delayed calls, because
 * crying keeps itself going by scheduling BabyCryOpenMouth again each time it runs. The two
 * completion methods choose the next variant of a mood and a new playback speed. The animator is
 * looked up on demand, and without one the parameter changes are skipped while timers and sounds
 * still run.
 */
#include "game/baby/BabyController.h"

#include "game/baby/SetBabyAtlas.h"
#include "game/services/SoundManager.h"

namespace game {

void BabyController::Describe(TypeInfo<BabyController>& t) {
    t.Field("RedSpots", &BabyController::RedSpots);
    t.Field("Poop", &BabyController::Poop);
    t.Field("DirtCltohes", &BabyController::DirtCltohes);
    t.Field("Clothes", &BabyController::Clothes);
    t.Field("CleanWithTissue", &BabyController::CleanWithTissue);
    t.Method("BabyIdle", &BabyController::BabyIdle);
    t.Method("BabyCryingIdle", &BabyController::BabyCryingIdle);
    // CallLater is given this same string, so a rename has to cover the calls below as well.
    t.Method("BabyCryOpenMouth", &BabyController::BabyCryOpenMouth);
    t.Method("BabySmile", &BabyController::BabySmile);
    t.Method("BabySleepy", &BabyController::BabySleepy);
    t.Method("BabySleepy2", &BabyController::BabySleepy2);
    t.Method("BabySleeping", &BabyController::BabySleeping);
    t.Method("BabyBath", &BabyController::BabyBath);
    t.Method("BabyWaitToEat", &BabyController::BabyWaitToEat);
    t.Method("BabyEat", &BabyController::BabyEat);
    t.Method("BabyWaitToBrushTeeth", &BabyController::BabyWaitToBrushTeeth);
    t.Method("BabyBrushTeeth", &BabyController::BabyBrushTeeth);
    t.Method("AnimHappyCompleted", &BabyController::AnimHappyCompleted);
    t.Method("AnimCryingCompleted", &BabyController::AnimCryingCompleted);
}

Animator* BabyController::Anim() {
    // Looked up here as well as in OnStart, so a state can be requested before OnStart has run.
    // The result may still be null, which is why callers test it.
    if (!anim) {
        anim = GetComponent<Animator>();
    }
    return anim.Get();
}

void BabyController::SetSpeed(float min, float max) {
    float speed = Random::Range(min, max);
    if (Animator* a = Anim()) {
        a->speed = speed;
    }
}

void BabyController::OnStart() {
    anim = GetComponent<Animator>();
    // The transition out of the scene silences a cry or a chew that is still sounding.
    if (SoundManager* s = SoundManager::Instance()) {
        s->listStopSoundOnExit.push_back(s->BabyChew);
        s->listStopSoundOnExit.push_back(s->BabyCry);
    }
}

void BabyController::SelectMinigame_SetBaby(int baby, int minigame) {
    // Fetches both components itself and so does not depend on OnStart having run first.
    anim = GetComponent<Animator>();
    atlas = GetComponent<SetBabyAtlas>();
    if (SetBabyAtlas* a = atlas.Get()) {
        a->SetBaby(baby);
        a->SetMinigame(minigame);
    }
    // Only ever switches objects on; whatever an earlier choice made visible is not hidden again
    // here.
    auto show = [](SceneObject* o) {
        if (o) {
            o->SetActive(true);
        }
    };
    // Clothes refers to an image while the other references are objects, so this converts it,
    // giving null for an unset one.
    auto imageObject = [](const Ref<Image>& image) -> SceneObject* {
        return image ? image->Object() : nullptr;
    };
    switch (minigame) {
    case 0:
        show(imageObject(Clothes));
        show(DirtCltohes.Get());
        BabyCryingIdle();
        break;
    case 1:
        BabyIdle();
        break;
    case 2:
        show(imageObject(Clothes));
        BabySleepy();
        break;
    case 3:
        // Shows at most the first two spots, and fewer if the list is shorter.
        for (size_t i = 0; i < 2 && i < RedSpots.size(); ++i) {
            show(RedSpots[i].Get());
        }
        show(CleanWithTissue.Get());
        show(Poop.Get());
        BabyCryingIdle();
        break;
    case 4:
        BabyCryingIdle();
        break;
    case 5:
        BabyIdle();
        break;
    case 6:
        BabySleepy();
        break;
    case 7:
        BabyCryingIdle();
        break;
    default:
        BabyIdle();
        break;
    }
}

void BabyController::BabyIdle() {
    // Without this, a pending BabyCryOpenMouth would turn bCrying back on during the idle.
    CancelCalls();
    Animator* a = Anim();
    int r = Random::RangeInclusive(1, 3);
    if (a) {
        a->SetBool("bCrying", false);
        a->SetInteger("Crying", 0);
        a->SetBool("bEat", false);
        a->ResetTrigger("tSmile");
        // The same number picks the state and the Happy value, so 2 plays BabyHappyIdle2 with
        // Happy at 2. Change the two together.
        a->Play(r == 1 ? "BabyHappyIdle" : r == 2 ? "BabyHappyIdle2" : "BabyHappyIdle3");
        a->SetInteger("Happy", r);
    }
    SetSpeed(0.9f, 1.2f);
}

void BabyController::BabyCryingIdle() {
    Animator* a = Anim();
    int r = Random::RangeInclusive(1, 3);
    if (a) {
        a->SetInteger("Happy", 0);
        a->SetBool("bCrying", true);
        a->Play(r == 1 ? "BabyCryingIdle" : r == 2 ? "BabyCryingIdle2" : "BabyCryingIdle3");
    }
    // Cancelling before scheduling leaves one pending cry however often this is called.
    CancelCalls();
    SetSpeed(0.9f, 1.2f);
    CallLater("BabyCryOpenMouth", Random::Range(1.5f, 4.0f));
}

void BabyController::BabyCryOpenMouth() {
    if (Animator* a = Anim()) {
        a->SetInteger("Happy", 0);
        a->SetBool("bCrying", true);
        a->SetTrigger("tCryOpenMouth");
    }
    CancelCalls();
    // Reschedules itself, so cries repeat every 4.5 to 12 seconds until another state cancels
    // them. The first one comes sooner, 1.5 to 4 seconds after BabyCryingIdle.
    CallLater("BabyCryOpenMouth", Random::Range(4.5f, 12.0f));
    if (SoundManager* s = SoundManager::Instance()) {
        s->StopAndPlay_Sound(s->BabyCry.Get(), 0.1f);
    }
}

void BabyController::BabySmile() {
    CancelCalls();
    if (Animator* a = Anim()) {
        a->SetBool("bCrying", false);
        a->SetInteger("Crying", 0);
        a->SetBool("bEat", false);
        a->SetInteger("Happy", 2);
        // Relies on the trigger to start the smile and plays no state directly; BabyIdle resets
        // this trigger so that a leftover one does not interrupt it.
        a->SetTrigger("tSmile");
    }
}

// Shared by the sleep and bath states. It clears both moods, eating and any unused open-mouth
// trigger before playing the state, so no earlier request pulls the animator away from it.
void BabyController::CalmState(const char* state) {
    if (Animator* a = Anim()) {
        a->SetInteger("Happy", 0);
        a->SetInteger("Crying", 0);
        a->SetBool("bCrying", false);
        a->SetBool("bEat", false);
        a->ResetTrigger("tCryOpenMouth");
        a->Play(state);
    }
    CancelCalls();
}

void BabyController::BabySleepy() {
    CalmState("Sleepy");
}

void BabyController::BabySleepy2() {
    CalmState("Sleepy2");
}

void BabyController::BabySleeping() {
    CalmState("Sleeping");
}

void BabyController::BabyBath() {
    CalmState("BabyBath");
}

void BabyController::BabyWaitToEat() {
    CancelCalls();
    if (Animator* a = Anim()) {
        a->Play("BabyWaitEatAnimation");
        a->SetBool("bEat", true);
        a->SetInteger("Happy", 0);
    }
}

void BabyController::BabyEat() {
    CancelCalls();
    if (Animator* a = Anim()) {
        a->Play("BabyEatAnimation");
        // Set here too, so eating can begin without BabyWaitToEat having been called.
        a->SetBool("bEat", true);
    }
    if (SoundManager* s = SoundManager::Instance()) {
        s->StopAndPlay_Sound(s->BabyChew.Get(), 0.1f);
    }
}

void BabyController::BabyWaitToBrushTeeth() {
    CancelCalls();
    if (Animator* a = Anim()) {
        a->Play("BrushTeethWait");
        // Holds the waiting pose until BabyBrushTeeth passes true.
        a->SetBool("bBrushingTeeth", false);
        a->SetInteger("Happy", 0);
    }
}

void BabyController::BabyBrushTeeth(bool bBrushingTeeth) {
    // Changes the flag alone and cancels nothing, so a scheduled cry survives unless
    // BabyWaitToBrushTeeth was called before.
    if (Animator* a = Anim()) {
        a->SetBool("bBrushingTeeth", bBrushingTeeth);
    }
}

void BabyController::AnimHappyCompleted() {
    // Yields 1, 2 or 3 and never 0, the value other methods use to switch the mood off.
    int r = Random::RangeInclusive(1, 3);
    if (Animator* a = Anim()) {
        a->SetInteger("Happy", r);
    }
    SetSpeed(0.8f, 1.2f);
}

void BabyController::AnimCryingCompleted() {
    int r = Random::RangeInclusive(1, 3);
    if (Animator* a = Anim()) {
        // BabyCryingIdle leaves this parameter alone, so the variant number is first chosen when
        // this method runs.
        a->SetInteger("Crying", r);
    }
    SetSpeed(0.8f, 1.2f);
}

} // namespace game
