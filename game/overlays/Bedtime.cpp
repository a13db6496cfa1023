#include "game/overlays/Bedtime.h"

#include "game/platform/preferences.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kHomeDiameter = 170;
constexpr float kFadeSeconds = 2;
} // namespace

Bedtime::Bedtime(Runtime& runtime)
    : runtime_(runtime), night_(OverlaySprite("Bedtime/night")),
      home_(OverlaySprite("Bedtime/home")) {}

int Bedtime::Limit() {
    int minutes = Preferences::GetInt(kLimitKey, 0);
    // A stored value that is not one of the choices (a damaged file) means no limit.
    return std::find(std::begin(kLimits), std::end(kLimits), minutes) != std::end(kLimits) ? minutes
                                                                                           : 0;
}

void Bedtime::SetLimit(int minutes) {
    Preferences::SetInt(kLimitKey, minutes);
    Preferences::Save();
}

Vec2 Bedtime::HomeButtonCentre() const {
    // Clear of a notch or a status bar the device reports (screen pixels, y down).
    const Runtime::Insets& in = runtime_.ScreenInsets();
    return Vec2{140 * Scale() + in.left, 140 * Scale() + in.top};
}

bool Bedtime::InHomeButton(Vec2 point) const {
    return (point - HomeButtonCentre()).Length() <= kHomeDiameter * 0.6f * Scale();
}

void Bedtime::Update(float dt) {
    if (asleep_) {
        asleepFor_ += dt;
        return;
    }
    played_ += dt;
    int limit = Limit();
    if (limit > 0 && played_ + 1e-3f >= static_cast<float>(limit) * 60) {
        FallAsleep();
    }
}

void Bedtime::FallAsleep() {
    asleep_ = true;
    asleepFor_ = 0;
    Log("Play time is over: the baby falls asleep");
    // The scene below stands still; the overlays keep their own clock.
    runtime_.timeScale = 0;
    runtime_.keepScreenAwake = false; // the device may sleep too
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->StopActiveSoundsOnExitAndClearList();
        sm->Play_Music(); // the lullaby, when music is on
    }
}

void Bedtime::OnPointer(PointerSample::Kind kind, Vec2 point) {
    if (!asleep_) {
        return;
    }
    switch (kind) {
    case PointerSample::Kind::Down:
        homePressed_ = InHomeButton(point);
        break;
    case PointerSample::Kind::Move:
        break;
    case PointerSample::Kind::Up:
        if (homePressed_ && InHomeButton(point) && runtime_.SceneName() != "HomeScene") {
            Log("Bedtime: home");
            runtime_.LoadScene("HomeScene");
        }
        homePressed_ = false;
        break;
    case PointerSample::Kind::Cancel:
        homePressed_ = false;
        break;
    }
}

void Bedtime::AppendDrawItems(DrawList& list) const {
    if (!asleep_) {
        return;
    }
    Vec2 ui = UiScreen();
    float a = std::min(1.0f, asleepFor_ / kFadeSeconds);
    AddRect(list, ui * 0.5f, ui, {0.10f, 0.12f, 0.30f, 0.88f * a});
    // The sleeping baby on the moon floats gently up and down.
    float bob = std::sin(asleepFor_ * 1.2f) * 8;
    AddPicture(list, night_, ui * 0.5f + Vec2{0, bob}, {900, 700}, {1, 1, 1, a});
    float press = homePressed_ ? 0.92f : 1.0f;
    AddPicture(list, home_, HomeButtonCentre() / Scale(),
               Vec2{kHomeDiameter, kHomeDiameter} * press, {1, 1, 1, a});
}

} // namespace game
