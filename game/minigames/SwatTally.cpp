/*
 * Turns a rising number into a row of copied scene objects that appear one after another. Lay has
 * to run first, because the copies it keeps in sleepers_ set how far Count can go; before that
 * Count does nothing. Count starts a delayed PopIn for each new unit, spaced through lastPopAt_,
 * and the unit that fills the row also starts BowOut, which fades the row and then hides the whole
 * object.
 */
#include "game/minigames/SwatTally.h"

#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

void SwatTally::Describe(TypeInfo<SwatTally>& t) {
    t.Field("Place", &SwatTally::Place);
    t.Field("Sleeper", &SwatTally::Sleeper);
    t.Field("Length", &SwatTally::Length);
    t.Field("Note", &SwatTally::Note);
    t.Method("Lay", &SwatTally::Lay);
    t.Method("Count", &SwatTally::Count);
}

void SwatTally::Lay(int places) {
    SceneObject* place = Place.Get();
    SceneObject* sleeper = Sleeper.Get();
    if (!sleepers_.empty() || !place || !sleeper || places <= 0) {
        return;
    }
    // Offsets are centred on the template's position: 5 places over a Length of 580 stand 145
    // apart, from -290 to 290. A single place gets step 0, which avoids a division by zero and
    // leaves it in the middle.
    const float step = places > 1 ? Length / static_cast<float>(places - 1) : 0;
    auto copy = [&](SceneObject* original, int i, bool active) {
        SceneObject* o = World().Instantiate(original, Object());
        o->SetName(original->Name() + std::to_string(i + 1));
        Vec3 p = original->LocalPosition();
        p.x += (static_cast<float>(i) - static_cast<float>(places - 1) / 2) * step;
        o->SetLocalPosition(p);
        o->SetActive(active);
        return o;
    };
    // Every place first, so that each mosquito is drawn over the places.
    for (int i = 0; i < places; ++i) {
        copy(place, i, true);
    }
    for (int i = 0; i < places; ++i) {
        sleepers_.emplace_back(copy(sleeper, i, false));
    }
}

void SwatTally::Count(int swats) {
    swats = std::min(swats, Places());
    const double now = World().Time();
    // asked_ only rises, so a repeated or lower count starts nothing. Two swats counted together
    // at time 10 pop at 10.2 and 10.35.
    for (; asked_ < swats; ++asked_) {
        lastPopAt_ = std::max(now + kPopDelay, lastPopAt_ + kPopGap);
        StartSequence("PopIn" + std::to_string(asked_),
                      PopIn(asked_, static_cast<float>(lastPopAt_ - now)));
        if (asked_ + 1 == Places()) {
            StartSequence("BowOut", BowOut(static_cast<float>(lastPopAt_ - now) + kPopSeconds +
                                           kFullRowSeconds));
        }
    }
}

int SwatTally::Shown() const {
    int n = 0;
    for (const Ref<SceneObject>& s : sleepers_) {
        n += (s && s->ActiveSelf()) ? 1 : 0;
    }
    return n;
}

// Index 4 is 7 semitones up, a pitch of about 1.5, and index 7 begins the next octave at 2. Index
// 14 reaches the cap of 4, so later places repeat that note.
float SwatTally::PitchOf(int index) {
    static constexpr int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
    const int semitones = 12 * (index / 7) + kSteps[index % 7];
    return std::min(4.0f, std::exp2(static_cast<float>(semitones) / 12));
}

Sequence SwatTally::PopIn(int index, float delay) {
    co_await Seconds(delay);
    Ref<SceneObject> sleeper = sleepers_[static_cast<size_t>(index)];
    if (!sleeper) {
        co_return;
    }
    const Vec3 rest = sleeper->LocalPosition();
    sleeper->SetLocalScale({0, 0, 1});
    sleeper->SetActive(true);
    if (SoundSource* note = Note.Get(); note && SoundManager::soundOn == 1) {
        note->SetPitch(PitchOf(index));
        note->Play();
    }
    // Grows a little past its size and settles (an ease with overshoot), hopping as it lands.
    constexpr float kBack = 1.7f;
    float t = 0;
    while (sleeper && t < 1) {
        co_await NextFrame();
        t = std::min(1.0f, t + World().DeltaTime() / kPopSeconds);
        if (sleeper) {
            const float u = t - 1;
            // As u goes from -1 to 0 the scale starts at 0, peaks near 1.1 a little past halfway
            // and ends at exactly 1.
            const float s = 1 + (kBack + 1) * u * u * u + kBack * u * u;
            sleeper->SetLocalScale({s, s, 1});
            sleeper->SetLocalPosition(
                {rest.x, rest.y + kHop * std::sin(std::numbers::pi_v<float> * t), rest.z});
        }
    }
}

Sequence SwatTally::BowOut(float delay) {
    co_await Seconds(delay);
    CanvasGroup* group = GetComponent<CanvasGroup>();
    float alpha = 1;
    while (group && alpha > 0) {
        co_await NextFrame();
        alpha = std::max(0.0f, alpha - World().DeltaTime() / kFadeSeconds);
        // Looked up again after the wait, since the component may have gone meanwhile; without one
        // the row is hidden with no further fade.
        if ((group = GetComponent<CanvasGroup>())) {
            group->alpha = alpha;
        }
    }
    Object()->SetActive(false);
}

} // namespace game
