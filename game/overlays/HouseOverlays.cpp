/*
 * Builds the overlays, installs the adverts as the process-wide service and routes the runtime's
 * onOpenUrl through the gate. The destructor takes both hooks out again, so the runtime given here
 * must outlive this object.
 */
#include "game/overlays/HouseOverlays.h"

#include <random>

namespace game {

// The corner takes references to the gate and the bedtime screen, so both must exist before it;
// the member order in the header, not this list, decides that.
HouseOverlays::HouseOverlays(Runtime& runtime, OverlayStack& stack, ParentalGate::Opener opener,
                             uint64_t seed)
    : runtime_(runtime), adverts_(std::make_shared<HouseAdverts>()),
      gate_(std::make_shared<ParentalGate>(
          std::move(opener),
          seed ? seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}())),
      turnMe_(std::make_shared<TurnMeScreen>(runtime)),
      bedtime_(std::make_shared<Bedtime>(runtime)),
      corner_(std::make_shared<GrownUpsCorner>(runtime, *gate_, *bedtime_)) {
    game::Adverts::SetInstance(adverts_);
    stack.Add(adverts_);
    stack.Add(bedtime_);
    stack.Add(corner_);
    stack.Add(gate_);
    // On top of everything: a portrait screen shows nothing else.
    stack.Add(turnMe_);
    // The handler holds its own share of the gate, so the gate lives at least as long as the
    // handler.
    runtime_.onOpenUrl = [gate = gate_](const std::string& url) { gate->Ask(url); };
}

HouseOverlays::~HouseOverlays() {
    runtime_.onOpenUrl = nullptr;
    // Adverts that someone else installed since are left in place.
    if (&game::Adverts::Instance() == adverts_.get()) {
        game::Adverts::SetInstance(nullptr);
    }
}

void HouseOverlays::CheckPictures(std::vector<std::string>& errors) {
    for (const char* name : HouseAdverts::kPictures) {
        ScreenOverlay::CheckPicture(name, errors);
    }
    for (const char* name : ParentalGate::kPictures) {
        ScreenOverlay::CheckPicture(name, errors);
    }
    for (const char* name : TurnMeScreen::kPictures) {
        ScreenOverlay::CheckPicture(name, errors);
    }
    for (const char* name : Bedtime::kPictures) {
        ScreenOverlay::CheckPicture(name, errors);
    }
    for (const char* name : GrownUpsCorner::kPictures) {
        ScreenOverlay::CheckPicture(name, errors);
    }
}

} // namespace game
