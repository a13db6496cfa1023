#pragma once

#include "game/platform/scene.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>

namespace game {

// One baby's appearance set as a scene file gives it: a sprite array that must fill every slot
// the rig reads, so a short set is an asset error at load, not a baby left half dressed.
struct AppearanceSet : SpriteArray {
    static constexpr size_t kSlotCount = 22;
};

// Swaps the artwork of every layer of the shared baby rig for one of the four babies, and on
// the selection screen dresses the baby for the minigame it offers.
class SetBabyAtlas : public Behaviour {
public:
    // The four appearance sets; each has sprite slots 0 to 21 (slot 9 is not read).
    AppearanceSet Baby1, Baby2, Baby3, Baby4;

    Ref<Image> Body, Head, Nose;
    Ref<Image> EyebrowLeft, EyeWhiteLeft, EyeBallLeft, EyeLidlLeft1, EyeLidlLeft2, EyeLidlLeft3,
        EyeLidlLeft4;
    Ref<Image> EyebrowRight, EyeWhiteRight, EyeBallRight, EyeLidlRight1, EyeLidlRight2,
        EyeLidlRight3, EyeLidlRight4;
    Ref<Image> EatMouth1, EatMouth2, EatMouth4, EatMouth6;
    Ref<Image> IdleMouth1, IdleMouth3;
    Ref<Image> CryMouth0, CryMouth1, CryMouth2;
    Ref<Image> MouthBT1, MouthBT2;
    Ref<Image> BabyClothes, BabyDiaper, Bib;

    Ref<SceneObject> RedSpots1, RedSpots2, Dirt, Poop, CleanNose;

    // Counters of the key-A shortcut that designers used to step through sets and outfits; the
    // shortcut itself is not shipped, the counters stay for scene files that set them.
    int indexb = 0;
    int mgIndex = 0;

    static constexpr size_t kSlotCount = AppearanceSet::kSlotCount;

    static void Describe(TypeInfo<SetBabyAtlas>& t);

    // Baby 1, 2 and 3 take their own set; 0 and every other value take Baby4.
    void SetBaby(int babyIndex);
    // The outfit and problem overlays of minigame 0 to 7; other values change nothing.
    void SetMinigame(int mgIndex);

    // The set SetBaby applies for this baby index.
    const SpriteArray& SetFor(int babyIndex) const;
};

} // namespace game

template <> struct engine::FieldCodec<game::AppearanceSet> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, game::AppearanceSet& out, FieldContext& ctx,
                     std::string& err) {
        if (!FieldCodec<game::SpriteArray>::Read(j, out, ctx, err)) {
            return false;
        }
        if (out.size() < game::AppearanceSet::kSlotCount) {
            err = "an appearance set needs " + std::to_string(game::AppearanceSet::kSlotCount) +
                  " pictures, this one has " + std::to_string(out.size());
            return false;
        }
        return true;
    }
};
