#include "game/minigames/Minigame5B.h"

#include "game/mechanics/Spoon.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"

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

Image* Minigame5B::Layer(int k) const {
    return k >= 0 && k < static_cast<int>(DishFood.size()) ? DishFood[static_cast<size_t>(k)].Get()
                                                           : nullptr;
}

void Minigame5B::StartExtras() {
    DragItem::OneItemEnabledNo = 1;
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
                if (!MoveFoodTowardDish(Layer(0), from, t)) {
                    break;
                }
                co_await NextFixedStep();
            }
        }
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        GameServices::PlaySound(&SoundManager::ShowItem);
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
            GameServices::PlaySound(&SoundManager::ShowItem);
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
            GameServices::PlaySound(&SoundManager::ShowItem);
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
        ShowSpoon();
        co_await Seconds(0.8f);
        HandSpoonToBehaviour();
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
        BeginFeedBaby();
        while (FadeTissueIn(fixedStep)) {
            co_await NextFixedStep();
        }
        ShowTissue();
    } else if (phaseState == "CleanBaby") {
        BeginCleanBaby();
        while (FadeTissueOut(fixedStep)) {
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

BEHAVIOUR(Minigame5B);

} // namespace game
