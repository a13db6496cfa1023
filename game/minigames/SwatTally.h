#pragma once

#include "game/platform/scene.h"
#include "game/platform/sound.h"
#include "game/platform/ui.h"

#include <vector>

namespace game {

// The mosquito minigame's count of swats, where a child sees it: a row of empty places along
// the progress bar, one per mosquito to swat, and for each swat a little sleeping mosquito that
// pops into the next place with a bounce and a note, each note a step up the scale. The bar
// itself moves only once every mosquito is swatted; then the row bows out and leaves the bar
// to the steps that follow.
class SwatTally : public Behaviour {
public:
    // Inactive templates: the empty place and the sleeping mosquito. Their own position is the
    // middle of the row.
    Ref<SceneObject> Place;
    Ref<SceneObject> Sleeper;
    // From the first place's middle to the last one's, in this object's units.
    float Length = 580;
    // The note of a swat; silent while the player's sound switch is off.
    Ref<SoundSource> Note;

    // A swat's mosquito pops in this long after the swat (the strike is heard first), and the
    // second of two swats at once a little after the first.
    static constexpr float kPopDelay = 0.2f;
    static constexpr float kPopGap = 0.15f;
    static constexpr float kPopSeconds = 0.35f;
    // How far a mosquito hops up as it lands, in this object's units.
    static constexpr float kHop = 16;
    // The full row stays this long after its last mosquito has landed, then fades out.
    static constexpr float kFullRowSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.4f;

    static void Describe(TypeInfo<SwatTally>& t);

    // Lays out `places` empty places (once).
    void Lay(int places);
    // The player has swatted `swats` mosquitoes in all: those not shown yet pop in, in turn.
    // Counts beyond the places change nothing.
    void Count(int swats);
    // Sleeping mosquitoes in their places now (those still on their way not counted).
    int Shown() const;
    int Places() const { return static_cast<int>(sleepers_.size()); }

private:
    Sequence PopIn(int index, float delay);
    Sequence BowOut(float delay);
    // The note of the place: a major scale up from the sound's own pitch.
    static float PitchOf(int index);

    std::vector<Ref<SceneObject>> sleepers_;
    int asked_ = 0;
    // Game time of the latest pop asked for, to space out swats that come together.
    double lastPopAt_ = -1;
};

} // namespace game
