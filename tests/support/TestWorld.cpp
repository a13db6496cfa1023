#include "tests/support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/NewRun.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Camera.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

namespace {
std::atomic<int> gCounter{0};
}

TestWorld::TestWorld(uint64_t seed) {
    engine::NewRun();
    engine::Random::Seed(seed);
    wasLogging_ = engine::LogEnabled();
    engine::SetLogEnabled(false);
    engine::SetLogSink([this](const std::string& line) { log_.push_back(line); });
    prefsDir_ = std::filesystem::temp_directory_path() /
                ("babycare-test-" + std::to_string(getpid()) + "-" + std::to_string(gCounter++));
    std::filesystem::remove_all(prefsDir_);
    std::filesystem::create_directories(prefsDir_);
    engine::PreferenceStore::Instance().Open(prefsDir_);
    runtime_ = std::make_unique<engine::Runtime>();
    backend_ = std::make_unique<engine::HeadlessBackend>(*runtime_);
}

TestWorld::~TestWorld() {
    backend_.reset();
    runtime_.reset();
    // The folder is about to go; a later save must not recreate it.
    engine::PreferenceStore::Instance().Reset();
    engine::SetLogSink(nullptr);
    engine::SetLogEnabled(wasLogging_);
    std::error_code ec;
    std::filesystem::remove_all(prefsDir_, ec);
}

bool TestWorld::LogContains(const std::string& text) const {
    return LogCount(text) > 0;
}

int TestWorld::LogCount(const std::string& text) const {
    int n = 0;
    for (auto& l : log_) {
        if (l.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

engine::Vec2 TestWorld::ScreenOf(engine::Vec3 world) {
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vec3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The standard view: the world is 10 units high, centred on the screen (y up).
    float perUnit = float(runtime_->ScreenHeight()) / 10.0f;
    return {float(runtime_->ScreenWidth()) / 2 + world.x * perUnit,
            float(runtime_->ScreenHeight()) / 2 + world.y * perUnit};
}

void TestWorld::TapWorld(engine::Vec3 world) {
    backend_->Tap(ScreenOf(world));
}

void TestWorld::DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds) {
    backend_->Drag(ScreenOf(from), ScreenOf(to), seconds);
}

namespace {
engine::SceneObject* ActiveObject(engine::Runtime& rt, const std::string& nameOrPath) {
    engine::SceneObject* o = rt.Find(nameOrPath);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}
} // namespace

bool TestWorld::TapObject(const std::string& nameOrPath) {
    engine::SceneObject* o = ActiveObject(*runtime_, nameOrPath);
    if (!o) {
        return false;
    }
    TapWorld(o->Position());
    return true;
}

bool TestWorld::DragObject(const std::string& nameOrPath, engine::Vec3 to, float seconds) {
    engine::SceneObject* o = ActiveObject(*runtime_, nameOrPath);
    if (!o) {
        return false;
    }
    DragWorld(o->Position(), to, seconds);
    return true;
}

bool TestWorld::DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                             float seconds) {
    engine::SceneObject* target = runtime_->Find(targetNameOrPath);
    return target && DragObject(nameOrPath, target->Position(), seconds);
}

} // namespace testing_support
