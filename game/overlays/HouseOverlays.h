#pragma once

#include "game/overlays/Bedtime.h"
#include "game/overlays/GrownUpsCorner.h"
#include "game/overlays/HouseAdverts.h"
#include "game/overlays/ParentalGate.h"
#include "game/overlays/TurnMeScreen.h"
#include "game/platform/overlay.h"
#include "game/platform/scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The game's own overlays above every scene, wired by the program on whichever backend it runs:
// the house adverts become the game's adverts, and the grown-ups' gate stands before every
// address the game opens (on top of everything). The opener is the backend's way out (the
// system's browser, a new tab of the page).
class HouseOverlays {
public:
    // seed: where the gate's challenges come from; 0 for a different series every run.
    HouseOverlays(Runtime& runtime, OverlayStack& stack, ParentalGate::Opener opener,
                  uint64_t seed = 0);
    ~HouseOverlays();
    HouseOverlays(const HouseOverlays&) = delete;
    HouseOverlays& operator=(const HouseOverlays&) = delete;

    HouseAdverts& AdvertsOverlay() { return *adverts_; }
    ParentalGate& Gate() { return *gate_; }
    const std::shared_ptr<HouseAdverts>& SharedAdverts() const { return adverts_; }
    const std::shared_ptr<ParentalGate>& SharedGate() const { return gate_; }
    TurnMeScreen& TurnMe() { return *turnMe_; }
    Bedtime& BedtimeOverlay() { return *bedtime_; }
    GrownUpsCorner& Corner() { return *corner_; }

    // Appends one line per picture of the overlays that is missing or unreadable.
    static void CheckPictures(std::vector<std::string>& errors);

private:
    Runtime& runtime_;
    std::shared_ptr<HouseAdverts> adverts_;
    std::shared_ptr<ParentalGate> gate_;
    std::shared_ptr<TurnMeScreen> turnMe_;
    std::shared_ptr<Bedtime> bedtime_;
    std::shared_ptr<GrownUpsCorner> corner_;
};

} // namespace game
