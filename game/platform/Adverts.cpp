#include "game/platform/Adverts.h"

#include "engine/core/NewRun.h"
#include "game/platform/RecordingAdverts.h"

namespace game {

using engine::RegisterNewRunReset;

namespace {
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

void Adverts::SetInstance(std::shared_ptr<Adverts> adverts) {
    Current() = adverts ? std::move(adverts) : std::make_shared<RecordingAdverts>();
}

} // namespace game
