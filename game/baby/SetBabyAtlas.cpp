/*
 * Re-dresses one shared rig in two independent ways. SetBaby picks a sprite array and copies its
 * slots into the layers' images, while SetMinigame switches clothing and overlay objects on or off
 * and leaves the sprites alone. The two can therefore run in either order, and a hidden layer
 * still receives the chosen baby's picture for when it is shown again.
 */
#include "game/baby/SetBabyAtlas.h"

#include <array>

namespace game {

void SetBabyAtlas::Describe(TypeInfo<SetBabyAtlas>& t) {
    t.Field("Baby1", &SetBabyAtlas::Baby1);
    t.Field("Baby2", &SetBabyAtlas::Baby2);
    t.Field("Baby3", &SetBabyAtlas::Baby3);
    t.Field("Baby4", &SetBabyAtlas::Baby4);
    t.Field("Body", &SetBabyAtlas::Body);
    t.Field("Head", &SetBabyAtlas::Head);
    t.Field("Nose", &SetBabyAtlas::Nose);
    t.Field("EyebrowLeft", &SetBabyAtlas::EyebrowLeft);
    t.Field("EyeWhiteLeft", &SetBabyAtlas::EyeWhiteLeft);
    t.Field("EyeBallLeft", &SetBabyAtlas::EyeBallLeft);
    t.Field("EyeLidlLeft1", &SetBabyAtlas::EyeLidlLeft1);
    t.Field("EyeLidlLeft2", &SetBabyAtlas::EyeLidlLeft2);
    t.Field("EyeLidlLeft3", &SetBabyAtlas::EyeLidlLeft3);
    t.Field("EyeLidlLeft4", &SetBabyAtlas::EyeLidlLeft4);
    t.Field("EyebrowRight", &SetBabyAtlas::EyebrowRight);
    t.Field("EyeWhiteRight", &SetBabyAtlas::EyeWhiteRight);
    t.Field("EyeBallRight", &SetBabyAtlas::EyeBallRight);
    t.Field("EyeLidlRight1", &SetBabyAtlas::EyeLidlRight1);
    t.Field("EyeLidlRight2", &SetBabyAtlas::EyeLidlRight2);
    t.Field("EyeLidlRight3", &SetBabyAtlas::EyeLidlRight3);
    t.Field("EyeLidlRight4", &SetBabyAtlas::EyeLidlRight4);
    t.Field("EatMouth1", &SetBabyAtlas::EatMouth1);
    t.Field("EatMouth2", &SetBabyAtlas::EatMouth2);
    t.Field("EatMouth4", &SetBabyAtlas::EatMouth4);
    t.Field("EatMouth6", &SetBabyAtlas::EatMouth6);
    t.Field("IdleMouth1", &SetBabyAtlas::IdleMouth1);
    t.Field("IdleMouth3", &SetBabyAtlas::IdleMouth3);
    t.Field("CryMouth0", &SetBabyAtlas::CryMouth0);
    t.Field("CryMouth1", &SetBabyAtlas::CryMouth1);
    t.Field("CryMouth2", &SetBabyAtlas::CryMouth2);
    t.Field("MouthBT1", &SetBabyAtlas::MouthBT1);
    t.Field("MouthBT2", &SetBabyAtlas::MouthBT2);
    t.Field("BabyClothes", &SetBabyAtlas::BabyClothes);
    t.Field("BabyDiaper", &SetBabyAtlas::BabyDiaper);
    t.Field("Bib", &SetBabyAtlas::Bib);
    t.Field("RedSpots1", &SetBabyAtlas::RedSpots1);
    t.Field("RedSpots2", &SetBabyAtlas::RedSpots2);
    t.Field("Dirt", &SetBabyAtlas::Dirt);
    t.Field("Poop", &SetBabyAtlas::Poop);
    t.Field("CleanNose", &SetBabyAtlas::CleanNose);
    t.Field("indexb", &SetBabyAtlas::indexb);
    t.Field("mgIndex", &SetBabyAtlas::mgIndex);
    t.Method("SetBaby", &SetBabyAtlas::SetBaby);
    t.Method("SetMinigame", &SetBabyAtlas::SetMinigame);
}

// The default branch takes 4 as well as 0 and out-of-range numbers, so a caller gets a set for
// whatever index it passes. The result refers to a member of this behaviour and must not outlive
// it.
const SpriteArray& SetBabyAtlas::SetFor(int babyIndex) const {
    switch (babyIndex) {
    case 1:
        return Baby1;
    case 2:
        return Baby2;
    case 3:
        return Baby3;
    default:
        return Baby4;
    }
}

void SetBabyAtlas::SetBaby(int babyIndex) {
    const SpriteArray& set = SetFor(babyIndex);
    // Checked before any layer is touched, so a short set leaves the previous look whole. It also
    // protects the indexing below, which goes up to slot 21.
    if (set.size() < kSlotCount) {
        // Every set has all 22 slots; a short one is an asset fault, named once per call.
        Log("SetBabyAtlas: " + Object()->Path() + ": the appearance set for baby " +
            std::to_string(babyIndex) + " has " + std::to_string(set.size()) + " sprites, needs " +
            std::to_string(kSlotCount));
        return;
    }
    // Which layers take which slot. Both eyes take the same sprites; slot 9 is free.
    const std::array<std::pair<Ref<Image>*, int>, 31> layers = {{
        {&Head, 0},         {&Body, 1},          {&EyeBallLeft, 2},  {&EyeBallRight, 2},
        {&EyebrowLeft, 3},  {&EyebrowRight, 3},  {&EyeLidlLeft3, 4}, {&EyeLidlRight3, 4},
        {&EyeLidlLeft4, 5}, {&EyeLidlRight4, 5}, {&EyeLidlLeft1, 6}, {&EyeLidlRight1, 6},
        {&EyeLidlLeft2, 7}, {&EyeLidlRight2, 7}, {&EyeWhiteLeft, 8}, {&EyeWhiteRight, 8},
        {&EatMouth1, 10},   {&IdleMouth1, 10},   {&EatMouth2, 11},   {&MouthBT2, 11},
        {&IdleMouth3, 12},  {&EatMouth4, 13},    {&MouthBT1, 13},    {&CryMouth1, 14},
        {&EatMouth6, 15},   {&CryMouth0, 16},    {&CryMouth2, 17},   {&Nose, 18},
        {&BabyDiaper, 19},  {&BabyClothes, 20},  {&Bib, 21},
    }};
    // Each entry points at a member Ref, so the rig's own images change. For baby 2, Baby2[2] goes
    // to both eyeballs and Baby2[10] to EatMouth1 and IdleMouth1. The array size is written out by
    // hand: with fewer than 31 entries the remainder would hold null field pointers, which this
    // loop would dereference.
    for (auto& [field, slot] : layers) {
        if (Image* image = field->Get()) {
            image->sprite = set[size_t(slot)];
        } else if (field == &Nose) {
            // Other unset layers are skipped silently; a missing nose is logged and the loop
            // carries on.
            Log("SetBabyAtlas: " + Object()->Path() + ": Nose is not set");
        }
    }
}

void SetBabyAtlas::SetMinigame(int index) {
    if (index < 0 || index > 7) {
        return;
    }
    // Outfit per minigame: clothes, bib, rash 1, rash 2, nappy, dirt, runny nose, dirty nappy.
    static const bool kOutfits[8][8] = {
        {true, false, false, false, true, true, false, false},
        {false, false, false, false, true, false, false, false},
        {true, false, false, false, false, false, false, false},
        {false, false, true, true, true, false, true, true},
        {false, true, false, false, true, false, false, false},
        {true, false, false, false, true, false, false, false},
        {false, false, false, false, true, false, false, false},
        {true, false, false, false, false, false, false, false},
    };
    // Images are switched through their scene object; an unset image becomes null here and is
    // passed over in the loop.
    auto imageObject = [](const Ref<Image>& image) -> SceneObject* {
        return image ? image->Object() : nullptr;
    };
    // The order must match the columns of kOutfits, since one index reads both.
    SceneObject* targets[8] = {
        imageObject(BabyClothes), imageObject(Bib), RedSpots1.Get(), RedSpots2.Get(),
        imageObject(BabyDiaper),  Dirt.Get(),       CleanNose.Get(), Poop.Get()};
    for (int i = 0; i < 8; ++i) {
        if (targets[i]) {
            // False is written as well as true, so no item from the previous minigame stays on.
            // Going from 3 to 1 turns off both rashes, the runny nose and the dirty nappy, and
            // keeps the nappy.
            targets[i]->SetActive(kOutfits[index][i]);
        }
    }
}

} // namespace game
