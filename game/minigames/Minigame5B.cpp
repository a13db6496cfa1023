/*
 * Fills a dish from three containers that take turns at one front place, then goes on to mixing,
 * feeding and cleaning. WaitNextPhase runs the turns: it counts the step, lets NextContainer swap
 * the containers and then raises DragItem::OneItemEnabledNo, which goes 1, 2, 3 from StartExtras
 * on. The look of the dish runs beside this in WaitChangeSprite, started for the cereal and the
 * fruit by their own calls and for the mixed food by the MixedFood message.
 */
#include "game/minigames/Minigame5B.h"

#include "game/mechanics/Spoon.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {

int Minigame5B::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame5B::CompletedActionNo);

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
    // Each container's turn ends the same way (NextContainer), and the next one may be dragged.
    if (phaseState == "InsertMilk") {
        // Only the bottom layer is poured; layers 1 to 4 are faded in by WaitChangeSprite.
        co_await PourIntoDish(Ref<Image>(Layer(0)));
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        GameServices::PlaySound(&SoundManager::ShowItem);
        if (Milk && Cereal) {
            co_await NextContainer(Milk, Cereal, Cereal->Position(), true);
        }
        // Raised after the slide has ended, so the cereal's turn doesn't open while it is still
        // moving.
        DragItem::OneItemEnabledNo = 2;
        ShowTut();
    } else if (phaseState == "InsertCereal") {
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        if (Cereal && FruitBowl) {
            GameServices::PlaySound(&SoundManager::ShowItem);
            co_await NextContainer(Cereal, FruitBowl, FruitBowl->Position(), true);
        }
        DragItem::OneItemEnabledNo = 3;
        ShowTut();
    } else if (phaseState == "InsertFruits") {
        ++phase;
        CompletedAction();
        co_await Seconds(2.0f);
        if (FruitBowl) {
            // The cereal box is gone by now; where it stood is where the bowl stood before.
            const Vec3 back = Cereal ? Cereal->Position() : FruitBowl->Position();
            GameServices::PlaySound(&SoundManager::ShowItem);
            co_await NextContainer(FruitBowl, {}, back, false);
        }
        ShowSpoon();
        co_await Seconds(0.8f);
        HandSpoonToBehaviour();
        if (Spoon* spoon = TheSpoon()) {
            spoon->bMixingFood = true;
        }
        ShowTut();
    } else if (phaseState == "MixedFood") {
        // Started apart from this sequence, so the spoon's flag and the count change at once; the
        // 1.2 s wait below outlasts the quarter-second fade.
        StartSequence("WaitChangeSprite", WaitChangeSprite(4));
        if (Spoon* spoon = TheSpoon()) {
            spoon->bMixingFood = false;
        }
        ++phase;
        CompletedAction();
        co_await Seconds(1.2f);
        ShowTut();
    } else if (phaseState == "FeedBaby") {
        co_await FeedBaby();
    } else if (phaseState == "CleanBaby") {
        co_await CleanBaby();
    }
    co_await EndOfFrame();
}

Sequence Minigame5B::NextContainer(Ref<SceneObject> leaving, Ref<SceneObject> next, Vec3 back,
                                   bool bringNext) {
    const float fixedStep = World().fixedDeltaTime;
    // Say the milk stands at A, the cereal at B and the bowl at C. The milk goes to B and hides,
    // and the cereal comes to A; then the cereal goes to C and hides, and the bowl comes to A. The
    // cereal is thus left at C, the place the bowl later slides back to.
    const Vec3 front = leaving ? leaving->Position() : back;
    for (float t = 0; t < 1;) {
        t += 2 * fixedStep;
        if (leaving) {
            leaving->SetPosition(Lerp(front, back, t));
        }
        co_await NextFixedStep();
    }
    const Vec3 stopped = leaving ? leaving->Position() : back;
    if (leaving) {
        leaving->SetActive(false);
    }
    VanishSound();
    for (float t = 0; bringNext && t < 1;) {
        t += fixedStep;
        if (next) {
            next->SetPosition(Lerp(stopped, front, t));
        }
        co_await NextFixedStep();
    }
}

Sequence Minigame5B::WaitChangeSprite(int _index) {
    // Layer 0 is refused because the fade ends by hiding the layer below the given one.
    if (_index < 1 || _index > 4) {
        co_return;
    }
    if (Image* layer = Layer(_index)) {
        // No wait lies between this and the first alpha set below, so the layer doesn't appear at
        // its old alpha.
        layer->Object()->SetActive(true);
    }
    for (float t = 0; t < 1;) {
        // With a fixed step of 0.02 s, t grows by 0.08: twelve passes give 0.96, the thirteenth
        // 1.04, which is cut to 1.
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
        // Hidden last, as until then it shows through the half-faded layer above.
        below->Object()->SetActive(false);
    }
}

} // namespace game
