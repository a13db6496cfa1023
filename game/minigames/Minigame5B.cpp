#include "game/minigames/Minigame5B.h"

#include "game/baby/BabyController.h"
#include "game/mechanics/Spoon.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

#include <algorithm>

namespace game {

int Minigame5B::CompletedActionNo = 0;

namespace {
const bool gReset = (engine::RegisterNewRunReset([] { Minigame5B::CompletedActionNo = 0; }), true);

// The container's vanishing sound, and its echo as the next one comes forward.
void VanishSound() {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->Play_Sound(sm->ShowItem.Get(), 0.4f);
    }
}
} // namespace

void Minigame5B::Describe(TypeInfo<Minigame5B>& t) {
    (void)gReset;
    DescribeCommon(t);
    t.Field("animSpoon", &Minigame5B::animSpoon);
    t.Field("Milk", &Minigame5B::Milk);
    t.Field("Cereal", &Minigame5B::Cereal);
    t.Field("FruitBowl", &Minigame5B::FruitBowl);
    t.Field("cgTissue", &Minigame5B::cgTissue);
    t.Field("DishFood", &Minigame5B::DishFood);
    t.Field("DishFoodEndPos", &Minigame5B::DishFoodEndPos);
    t.Method("NextPhase", &Minigame5B::NextPhase);
    t.Method("WaitNextPhase", &Minigame5B::WaitNextPhase);
    t.Method("ChangeSpriteCereal", &Minigame5B::ChangeSpriteCereal);
    t.Method("ChangeSpriteFruitsBowl", &Minigame5B::ChangeSpriteFruitsBowl);
    t.Method("WaitChangeSprite", &Minigame5B::WaitChangeSprite);
    t.Method("CompletedAction", &Minigame5B::CompletedAction);
    t.Method("ShowTut", &Minigame5B::ShowTut);
}

Spoon* Minigame5B::TheSpoon() const {
    Animator* a = animSpoon.Get();
    return a ? a->Object()->GetComponent<Spoon>() : nullptr;
}

Image* Minigame5B::Layer(int k) const {
    return k >= 0 && k < static_cast<int>(DishFood.size()) ? DishFood[static_cast<size_t>(k)].Get()
                                                           : nullptr;
}

void Minigame5B::StartExtras() {
    DragItem::OneItemEnabledNo = 1;
}

void Minigame5B::StartMood(BabyController& baby) {
    baby.BabyIdle();
}

void Minigame5B::NextPhase(std::string phaseState) {
    StartSequence("WaitNextPhase", WaitNextPhase(std::move(phaseState)));
}

void Minigame5B::ChangeSpriteCereal(int _index) {
    StartSequence("WaitChangeSprite", WaitChangeSprite(_index));
}

void Minigame5B::ChangeSpriteFruitsBowl() {
    StartSequence("WaitChangeSprite", WaitChangeSprite(3));
}

Sequence Minigame5B::WaitNextPhase(std::string phaseState) {
    const float fixedStep = World().fixedDeltaTime;
    // Each container's turn ends the same way: it slides back to where the next one waits and
    // vanishes, and the next one slides forward into its place and may be dragged.
    if (phaseState == "InsertMilk") {
        if (Image* milk = Layer(0)) {
            milk->Object()->SetActive(true);
            const Vec3 from = milk->Object()->Position();
            for (float t = 0; t < 1;) {
                t += fixedStep;
                Image* m = Layer(0);
                if (!m) {
                    break;
                }
                m->Object()->SetPosition(
                    Lerp(from, DishFoodEndPos ? DishFoodEndPos->Position() : from, t));
                const float s = 0.8f + 0.2f * std::min(t, 1.0f);
                m->Object()->SetLocalScale({s, s, s});
                co_await NextFixedStep();
            }
        }
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        PlaySound(&SoundManager::ShowItem);
        if (Milk && Cereal) {
            const Vec3 front = Milk->Position();
            const Vec3 back = Cereal->Position();
            for (float t = 0; t < 1;) {
                t += 2 * fixedStep;
                if (Milk) {
                    Milk->SetPosition(Lerp(front, back, t));
                }
                co_await NextFixedStep();
            }
            const Vec3 stopped = Milk ? Milk->Position() : back;
            if (Milk) {
                Milk->SetActive(false);
            }
            VanishSound();
            for (float t = 0; t < 1;) {
                t += fixedStep;
                if (Cereal) {
                    Cereal->SetPosition(Lerp(stopped, front, t));
                }
                co_await NextFixedStep();
            }
        }
        DragItem::OneItemEnabledNo = 2;
        ShowTut();
    } else if (phaseState == "InsertCereal") {
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        if (Cereal && FruitBowl) {
            const Vec3 front = Cereal->Position();
            const Vec3 back = FruitBowl->Position();
            PlaySound(&SoundManager::ShowItem);
            for (float t = 0; t < 1;) {
                t += 2 * fixedStep;
                if (Cereal) {
                    Cereal->SetPosition(Lerp(front, back, t));
                }
                co_await NextFixedStep();
            }
            const Vec3 stopped = Cereal ? Cereal->Position() : back;
            if (Cereal) {
                Cereal->SetActive(false);
            }
            VanishSound();
            for (float t = 0; t < 1;) {
                t += fixedStep;
                if (FruitBowl) {
                    FruitBowl->SetPosition(Lerp(stopped, front, t));
                }
                co_await NextFixedStep();
            }
        }
        DragItem::OneItemEnabledNo = 3;
        ShowTut();
    } else if (phaseState == "InsertFruits") {
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        if (FruitBowl) {
            const Vec3 front = FruitBowl->Position();
            // The cereal box is gone by now; where it stood is where the bowl stood before.
            const Vec3 back = Cereal ? Cereal->Position() : front;
            PlaySound(&SoundManager::ShowItem);
            for (float t = 0; t < 1;) {
                t += 2 * fixedStep;
                if (FruitBowl) {
                    FruitBowl->SetPosition(Lerp(front, back, t));
                }
                co_await NextFixedStep();
            }
            if (FruitBowl) {
                FruitBowl->SetActive(false);
            }
            VanishSound();
        }
        if (Animator* spoonAnim = animSpoon.Get()) {
            spoonAnim->Play("showSpoon");
        }
        if (Spoon* spoon = TheSpoon()) {
            spoon->SetEnabled(true);
        }
        co_await Seconds(0.8f);
        // From here the spoon's behaviour moves it, not its animation.
        if (Animator* spoonAnim = animSpoon.Get()) {
            spoonAnim->SetEnabled(false);
        }
        if (Spoon* spoon = TheSpoon()) {
            spoon->bMixingFood = true;
        }
        ShowTut();
    } else if (phaseState == "MixedFood") {
        StartSequence("WaitChangeSprite", WaitChangeSprite(4));
        if (Spoon* spoon = TheSpoon()) {
            spoon->bMixingFood = false;
        }
        ++phase;
        CompletedAction();
        co_await Seconds(1.2f);
        ShowTut();
    } else if (phaseState == "FeedBaby") {
        if (BabyController* baby = babyC.Get()) {
            baby->BabyIdle();
        }
        ++phase;
        CompletedAction();
        if (Animator* spoonAnim = animSpoon.Get()) {
            spoonAnim->SetEnabled(true);
            spoonAnim->Play("hideSpoon");
            World().Destroy(spoonAnim->Object(), 1.0f);
        }
        if (CanvasGroup* tissue = cgTissue.Get()) {
            tissue->alpha = 0;
            tissue->Object()->SetActive(true);
            while (CanvasGroup* g = cgTissue.Get()) {
                if (g->alpha >= 0.99f) {
                    break;
                }
                g->alpha += 2 * fixedStep;
                co_await NextFixedStep();
            }
            if (CanvasGroup* g = cgTissue.Get()) {
                g->alpha = 1;
            }
        }
        DragItem::OneItemEnabledNo = kTissueItem;
        ShowTut();
    } else if (phaseState == "CleanBaby") {
        if (Tutorial* t = Tutorial::Instance()) {
            t->StopTutorial();
        }
        ++phase;
        CompletedAction();
        while (CanvasGroup* g = cgTissue.Get()) {
            if (g->alpha <= 0.05f) {
                g->Object()->SetActive(false);
                break;
            }
            g->alpha -= 2 * fixedStep;
            co_await NextFixedStep();
        }
    }
    co_await EndOfFrame();
}

Sequence Minigame5B::WaitChangeSprite(int _index) {
    if (_index < 1 || _index > 4) {
        co_return;
    }
    if (Image* layer = Layer(_index)) {
        layer->Object()->SetActive(true);
    }
    for (float t = 0; t < 1;) {
        t += 4 * World().fixedDeltaTime;
        if (Image* layer = Layer(_index)) {
            layer->color = Color{1, 1, 1, std::min(t, 1.0f)};
        }
        co_await NextFixedStep();
    }
    if (Image* layer = Layer(_index)) {
        layer->color = Color{1, 1, 1, 1};
    }
    if (Image* below = Layer(_index - 1)) {
        below->Object()->SetActive(false);
    }
}

// The last action celebrates and the baby smiles; the others chime. The phase script shows the
// next hint itself, once the scene is ready for it.
void Minigame5B::CompletedAction() {
    ++CompletedActionNo;
    ShowCountOnBar();
    if (CompletedActionNo == kActions) {
        PlaySound(&SoundManager::MinigameCompleted);
        StartSequence("LevelCompleted", LevelCompleted());
        if (BabyController* baby = babyC.Get()) {
            baby->BabySmile();
        }
    } else {
        PlaySound(&SoundManager::ActionCompleted);
    }
}

void Minigame5B::ShowTut() {
    if (CompletedActionNo >= 1 && CompletedActionNo <= 5) {
        ShowTutorialPhase(CompletedActionNo);
    }
}

BEHAVIOUR(Minigame5B);

} // namespace game
