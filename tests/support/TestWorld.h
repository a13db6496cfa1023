#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/ScriptedPointer.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A fresh headless runtime for one test: the runtime's component classes registered, fixed seed,
// statics reset to a new run, a temporary preference folder, the log captured (and kept off
// standard error). The game's tests register the game's classes as well (tests/game).
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1234);
    ~TestWorld();

    engine::Runtime& rt() { return *runtime_; }
    engine::HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& PrefsDir() const { return prefsDir_; }

    void RunFrames(int n) { backend_->RunFrames(n); }
    void RunFor(float seconds) { backend_->RunFor(seconds); }

    // The pointer at world points (the main camera's view; the standard view without one), or at
    // the world position of an object found by name or path. Each runs frames as the backend does.
    // The autoplay driver aims the same pointer (engine::ScriptedPointer).
    engine::Vec2 ScreenOf(engine::Vec3 world) { return pointer_->ScreenOf(world); }
    // A press off the screen is refused as a finger's would be (false, and a log line naming
    // what was aimed at).
    bool TapWorld(engine::Vec3 world) { return pointer_->TapWorld(world); }
    bool DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds) {
        return pointer_->DragWorld(from, to, seconds);
    }
    // False (and nothing happens) when there is no such active object, or it is off the screen.
    bool TapObject(const std::string& nameOrPath) { return pointer_->TapObject(nameOrPath); }
    bool DragObject(const std::string& nameOrPath, engine::Vec3 to, float seconds) {
        return pointer_->DragObject(nameOrPath, to, seconds);
    }
    bool DragObjectTo(const std::string& nameOrPath, const std::string& targetNameOrPath,
                      float seconds) {
        return pointer_->DragObjectTo(nameOrPath, targetNameOrPath, seconds);
    }

    const std::vector<std::string>& LogLines() const { return log_; }
    bool LogContains(const std::string& text) const;
    int LogCount(const std::string& text) const;
    void ClearLog() { log_.clear(); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::ScriptedPointer> pointer_;
    std::filesystem::path prefsDir_;
    std::vector<std::string> log_;
    bool wasLogging_ = true;
};

} // namespace testing_support
