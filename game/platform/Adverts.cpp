/*
 * Holds the one advert service of the process and swaps it on request, with a recorder whenever
 * nothing else is set. The banner place lives in the service object, so a swap also swaps the
 * place.
 */
#include "game/platform/Adverts.h"

#include "engine/core/NewRun.h"
#include "game/platform/RecordingAdverts.h"

#include <utility>

namespace game {

using engine::RegisterNewRunReset;

namespace {
// Built on first use, so a caller during static initialisation also finds a service.
std::shared_ptr<Adverts>& Current() {
    static std::shared_ptr<Adverts> current = std::make_shared<RecordingAdverts>();
    return current;
}

// A new run starts with a fresh recorder, so no test sees the adverts of the one before.
const bool kRegistered = [] {
    RegisterNewRunReset([] { Current() = std::make_shared<RecordingAdverts>(); });
    return true;
}();
} // namespace

Adverts& Adverts::Instance() {
    return *Current();
}

// Only an exact match counts; otherwise place keeps its value.
bool Adverts::ParseBannerPlace(const std::string& text, BannerPlace& place) {
    static const std::pair<const char*, BannerPlace> kNames[] = {
        {"top", BannerPlace::Top},
        {"top-left", BannerPlace::TopLeft},
        {"top-right", BannerPlace::TopRight},
        {"bottom", BannerPlace::Bottom},
        {"bottom-left", BannerPlace::BottomLeft},
        {"bottom-right", BannerPlace::BottomRight},
        {"none", BannerPlace::None}};
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            place = value;
            return true;
        }
    }
    return false;
}

// Null means a fresh recorder, so Instance has an object to return.
void Adverts::SetInstance(std::shared_ptr<Adverts> adverts) {
    Current() = adverts ? std::move(adverts) : std::make_shared<RecordingAdverts>();
}

} // namespace game
