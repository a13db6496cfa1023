#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

class Spoon;

// While the spoon stirs in the dish, the dish's pictures (the food, then the dish's front) are
// drawn once more over the spoon, at their very own place, so the spoon is seen in the food (a
// little of it shows through) and the food changing under the stir stays in sight; the spoon's
// handle sticks out of it. Sits on
// a child of the spoon, drawn after the spoon's picture. The copies are made at the start and
// follow the originals every frame (shown or not, picture, colour, place, size); they fade in
// when stirring counts (the spoon held in mixing mode within its stirring reach of the dish) and
// out when it stops. The stirring itself is the spoon's.
class StirredFood : public Behaviour {
public:
    Ref<Spoon> spoon;
    // The dish's food pictures, bottom first, and the dish's front drawn over them.
    std::vector<Ref<Image>> Food;
    Ref<Image> Front;

    // Alpha per second of the fade in and out.
    static constexpr float kFadeRate = 8;
    // The food over the spoon lets this much of the spoon show through.
    static constexpr float kSpoonThroughFood = 0.2f;

    static void Describe(TypeInfo<StirredFood>& t);
    void OnStart() override;
    void OnAfterFrame() override;

    // How much the copies show, 0 to 1.
    float Shown() const { return alpha_; }

private:
    bool Stirring() const;
    void Follow(const Image& original, Image& copy, float opacity) const;
    // The originals (the food, then the front) and their copies, in drawing order.
    std::vector<Ref<Image>> originals_;
    std::vector<Ref<Image>> copies_;
    float alpha_ = 0;
};

} // namespace game
