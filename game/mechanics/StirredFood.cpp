/*
 * Lays a second set of the dish's pictures over the spoon and fades it with the stirring. OnStart
 * builds the hidden copies as children of this object. After each frame one shared alpha moves up
 * or down by what Stirring answers, and Follow then refreshes the copies on show. originals_ and
 * copies_ run in parallel, so an index means the same picture in both.
 */
#include "game/mechanics/StirredFood.h"

#include "game/mechanics/Spoon.h"

#include <algorithm>
#include <cmath>

namespace game {

void StirredFood::Describe(TypeInfo<StirredFood>& t) {
    t.Field("spoon", &StirredFood::spoon);
    t.Field("Food", &StirredFood::Food);
    t.Field("Front", &StirredFood::Front);
}

void StirredFood::OnStart() {
    originals_ = Food;
    // The front goes last even when it is empty, because OnAfterFrame knows it by the last index.
    originals_.push_back(Front);
    for (const Ref<Image>& layer : originals_) {
        SceneObject* copy = layer ? World().Instantiate(layer->Object(), Object()) : nullptr;
        if (copy) {
            copy->SetName(layer->Object()->Name() + "OverSpoon");
            copy->SetActive(false);
        }
        // A layer without a copy still takes a slot with an empty reference, which keeps the two
        // lists aligned.
        copies_.emplace_back(copy ? copy->GetComponent<Image>() : nullptr);
    }
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->alpha = 0;
    }
}

bool StirredFood::Stirring() const {
    const Spoon* s = spoon.Get();
    // The empty test must come before TargetPoint[0] is read below.
    if (!s || !s->IsEnabled() || !s->bMixingFood || !s->bDrag || s->TargetPoint.empty()) {
        return false;
    }
    const SceneObject* test = s->TestPoint.Get();
    const SceneObject* dish = s->TargetPoint[0].Get();
    return test && dish && Distance2D(test->Position(), dish->Position()) < Spoon::kStirDistance;
}

void StirredFood::OnAfterFrame() {
    // At 8 per second a full fade takes an eighth of a second; a stir broken off midway fades back
    // from the alpha it had reached.
    const float step = kFadeRate * World().DeltaTime();
    alpha_ = std::clamp(alpha_ + (Stirring() ? step : -step), 0.0f, 1.0f);
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->alpha = alpha_;
    }
    for (size_t i = 0; i < copies_.size(); ++i) {
        Image* copy = copies_[i].Get();
        const Image* original = originals_[i].Get();
        if (!copy) {
            continue;
        }
        const bool show = alpha_ > 0 && original && original->IsEnabled() &&
                          original->Object()->ActiveInHierarchy();
        copy->Object()->SetActive(show);
        if (show) {
            // The front is drawn solid, while the food gets 1 - 0.2 = 0.8 of its own alpha.
            const bool front = i + 1 == copies_.size();
            Follow(*original, *copy, front ? 1 : 1 - kSpoonThroughFood);
        }
    }
}

// The copy at the original's place and size on the screen (the pictures are not rotated).
void StirredFood::Follow(const Image& original, Image& copy, float opacity) const {
    copy.sprite = original.sprite;
    copy.color = original.color;
    copy.color.a *= opacity;
    SceneObject* o = copy.Object();
    const Vec3 parent = Object()->LossyScale();
    const Vec3 wanted = original.Object()->LossyScale();
    // The division below needs a parent scale that is not near zero. The copy then keeps its last
    // place and size, though its picture and colour are already updated.
    if (std::abs(parent.x) < 1e-6f || std::abs(parent.y) < 1e-6f) {
        return;
    }
    // Local scale is multiplied by the parent's, so it is divided out here: wanted 1 under a
    // parent of 2 gives 0.5.
    o->SetLocalScale({wanted.x / parent.x, wanted.y / parent.y, 1});
    o->SetPosition(original.Object()->Position());
}

} // namespace game
