/*
 * Builds a private headless engine for one test and dismantles it afterwards. Process-wide state
 * (random seed, log sink, preference store) is set before the runtime exists and released after it
 * is gone, so two worlds must not overlap.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/NewRun.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/types/RegisterEngineTypes.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

namespace {
std::atomic<int> gCounter{0};
}

TestWorld::TestWorld(uint64_t seed) {
    engine::RegisterEngineTypes();
    engine::NewRun();
    engine::Random::Seed(seed);
    wasLogging_ = engine::LogEnabled();
    engine::SetLogEnabled(false);
    engine::SetLogSink([this](const std::string& line) { log_.push_back(line); });
    // The process id separates test programs running at once, the counter worlds within one:
    // process 812 gets 812-0, then 812-1.
    prefsDir_ = std::filesystem::temp_directory_path() /
                ("babycare-test-" + std::to_string(getpid()) + "-" + std::to_string(gCounter++));
    std::filesystem::remove_all(prefsDir_);
    std::filesystem::create_directories(prefsDir_);
    engine::PreferenceStore::Instance().Open(prefsDir_);
    runtime_ = std::make_unique<engine::Runtime>();
    backend_ = std::make_unique<engine::HeadlessBackend>(*runtime_);
    pointer_ = std::make_unique<engine::ScriptedPointer>(*runtime_, *backend_);
}

TestWorld::~TestWorld() {
    // Users go before the runtime they refer to, while the log sink still points at a live log_.
    pointer_.reset();
    backend_.reset();
    runtime_.reset();
    // The folder is about to go; a later save must not recreate it.
    engine::PreferenceStore::Instance().Reset();
    engine::SetLogSink(nullptr);
    engine::SetLogEnabled(wasLogging_);
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(prefsDir_, ec);
}

bool TestWorld::LogContains(const std::string& text) const {
    return LogCount(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int TestWorld::LogCount(const std::string& text) const {
    int n = 0;
    for (auto& l : log_) {
        if (l.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace testing_support
