/*
 * Collects the timings of the launch and of each frame, and turns them into a text report. Mark
 * gathers launch steps until the first Presented call, which fixes the launch time; later calls
 * measure the gaps between presented frames. Add takes the finished figures of a frame and updates
 * the running sums, counters and short list of slow frames. Report only reads this state, so it
 * can be asked for at any point, even before a frame was added.
 */
#include "engine/backends/sdl/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace engine {

namespace {
const FrameStats::Clock::time_point gLaunch = FrameStats::Clock::now();

// Works on its own copy, because nth_element reorders the values and the caller's are kept in
// frame order. With an even count it takes the upper of the two middle values: 1, 2, 3, 4 gives 3.
// No values give 0.
double Median(std::vector<float> v) {
    if (v.empty()) {
        return 0;
    }
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double Percentile(std::vector<float> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    // With 150 values and p = 0.99 this is index 148, the second largest. The min keeps p = 1 on
    // the last value instead of one past it.
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}
} // namespace

FrameStats::Clock::time_point FrameStats::LaunchTime() {
    return gLaunch;
}

double FrameStats::SinceLaunchMs(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - gLaunch).count();
}

void FrameStats::Mark(const std::string& step) {
    Mark(step, Clock::now());
}

void FrameStats::Mark(const std::string& step, Clock::time_point at) {
    // Steps that come after the first presented frame, or once 16 are held, are dropped.
    if (!presented_ && marks_.size() < 16) {
        const double ms = SinceLaunchMs(at);
        // Finds the first step that ended later and inserts before it: with steps at 10 and 40 ms,
        // one at 25 ms goes between them. Equal times keep the order of the calls.
        auto later = std::find_if(marks_.begin(), marks_.end(),
                                  [ms](const auto& m) { return m.second > ms; });
        marks_.emplace(later, step, ms);
    }
}

// The medians and averages take in every frame, the first included; the counters, the worst frame
// and the slow list start with the second.
void FrameStats::Add(const Frame& frame) {
    totals_.push_back(static_cast<float>(frame.TotalMs()));
    own_.push_back(static_cast<float>(frame.logicMs + frame.listMs));
    renderer_.push_back(static_cast<float>(frame.renderMs));
    logicSum_ += frame.logicMs;
    listSum_ += frame.listMs;
    renderSum_ += frame.renderMs;
    // The first frame is the launch's: it is counted there.
    if (totals_.size() < 2) {
        return;
    }
    // The old value of the counter is compared, so the time is kept for the first such frame only,
    // while the count goes on rising.
    if (frame.picturesMissing > 0 && framesMissingPictures_++ == 0) {
        firstMissingAt_ = frame.at;
    }
    if (frame.sceneLoaded || frame.sceneBuilding) {
        ++buildFrames_;
        scenesLoaded_ += frame.sceneLoaded ? 1 : 0;
        // Renderer time is left out here, so this figure shows what building a scene costs the
        // game itself.
        buildOwnMs_ = std::max(buildOwnMs_, frame.logicMs + frame.listMs);
    }
    if (frame.TotalMs() > worst_.TotalMs()) {
        worst_ = frame;
    }
    if (frame.TotalMs() > kTargetMs) {
        ++overTarget_;
    }
    constexpr size_t kKept = 5;
    // The size test comes first, so back() is not asked of an empty list. Once the list is full, a
    // frame must beat its last and fastest entry to get in.
    if (slow_.size() < kKept || frame.TotalMs() > slow_.back().TotalMs()) {
        // Keeps the list slowest first: with 90, 80, 70, 60 and 55 ms held, a frame of 65 goes in
        // before 60 and 55 drops off the end. A frame equal to a held one goes after it.
        auto at = std::find_if(slow_.begin(), slow_.end(),
                               [&](const Frame& f) { return f.TotalMs() < frame.TotalMs(); });
        slow_.insert(at, frame);
        if (slow_.size() > kKept) {
            slow_.pop_back();
        }
    }
}

void FrameStats::Presented() {
    Clock::time_point now = Clock::now();
    // The first call has no earlier frame to measure from, so it sets the launch time instead of a
    // gap; it also ends the collecting of launch steps.
    if (!presented_) {
        presented_ = true;
        launchMs_ = SinceLaunchMs(now);
    } else {
        worstGapMs_ = std::max(
            worstGapMs_, std::chrono::duration<double, std::milli>(now - lastPresent_).count());
    }
    lastPresent_ = now;
}

double FrameStats::PeakMemoryMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Joins what applied to the frame with commas, so a scene load that made 3 textures reads: loading
// the scene, making 3 texture(s), followed by the scene's name in quotes.
std::string FrameStats::Doing(const Frame& f) {
    std::string what;
    auto add = [&](const std::string& s) { what += (what.empty() ? "" : ", ") + s; };
    if (f.sceneLoaded) {
        add("loading the scene");
    }
    if (f.sceneBuilding) {
        add("building the next scene");
    }
    if (f.mainThreadRasters > 0) {
        add("rasterising " + std::to_string(f.mainThreadRasters) +
            " picture(s) on the main thread");
    }
    if (f.waitedForPictures) {
        add("waiting for pictures");
    }
    if (f.texturesMade > 0) {
        add("making " + std::to_string(f.texturesMade) + " texture(s)");
    }
    if (what.empty()) {
        what = "playing";
    }
    // Added after the fallback to "playing", because work on other threads goes on beside the
    // frame and does not replace that word.
    if (f.picturesOnTheirWay) {
        what += " (pictures on their way)";
    }
    return what + " in \"" + f.scene + "\"";
}

std::string FrameStats::Report(int rasterised, int fromDisk) const {
    char buf[512];
    std::string out;
    size_t n = totals_.size();
    // At least 1, so a report without frames prints averages of 0 instead of dividing by zero.
    double frames = std::max<double>(1, static_cast<double>(n));
    // The launch time stays at -1 until a frame has been presented, and is printed so.
    std::snprintf(buf, sizeof buf, "stats: launch to first frame: %.1f ms (launch_ms=%.1f)\n",
                  launchMs_, launchMs_);
    out += buf;
    if (!marks_.empty()) {
        out += "stats: launch steps:";
        for (const auto& [step, ms] : marks_) {
            std::snprintf(buf, sizeof buf, " %s at %.1f ms;", step.c_str(), ms);
            out += buf;
        }
        out += "\n";
    }
    std::snprintf(buf, sizeof buf,
                  "stats: frames: %zu; main thread per frame: median %.2f ms, 99th percentile "
                  "%.2f ms (frame_ms=%.3f)\n",
                  n, Median(totals_), Percentile(totals_, 0.99), Median(totals_));
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "stats: own work: median %.2f ms (logic and animation %.3f, draw list %.3f on "
                  "average) (own_ms=%.3f); renderer: median %.2f ms (renderer_ms=%.3f)\n",
                  Median(own_), logicSum_ / frames, listSum_ / frames, Median(own_),
                  Median(renderer_), Median(renderer_));
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "stats: worst frame: %.1f ms at %.2f s (own %.1f, renderer %.1f): %s "
                  "(worst_ms=%.1f)\n",
                  worst_.TotalMs(), worst_.at, worst_.logicMs + worst_.listMs, worst_.renderMs,
                  Doing(worst_).c_str(), worst_.TotalMs());
    out += buf;
    std::snprintf(buf, sizeof buf, "stats: frames over %.0f ms: %d (over_target=%d)\n", kTargetMs,
                  overTarget_, overTarget_);
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "stats: scene changes: %d, built over %d frames, own work at most %.1f ms in "
                  "one of them (build_ms=%.1f)\n",
                  scenesLoaded_, buildFrames_, buildOwnMs_, buildOwnMs_);
    out += buf;
    if (!slow_.empty()) {
        out += "stats: slowest frames:\n";
    }
    for (const Frame& f : slow_) {
        std::snprintf(buf, sizeof buf, "stats:   %.1f ms at %.2f s (own %.1f, renderer %.1f): %s\n",
                      f.TotalMs(), f.at, f.logicMs + f.listMs, f.renderMs, Doing(f).c_str());
        out += buf;
    }
    std::snprintf(buf, sizeof buf,
                  "stats: longest gap between presented frames: %.1f ms (worst_gap_ms=%.1f)\n",
                  worstGapMs_, worstGapMs_);
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "stats: pictures: %d rasterised, %d from the disk cache (rasterised=%d "
                  "from_disk=%d)\n",
                  rasterised, fromDisk, rasterised, fromDisk);
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "stats: frames after the first that showed a picture late (from another size "
                  "or not at all): %d, the first at %.2f s (late_frames=%d)\n",
                  framesMissingPictures_, firstMissingAt_, framesMissingPictures_);
    out += buf;
    std::snprintf(buf, sizeof buf, "stats: peak memory: %.1f MiB (peak_mib=%.1f)\n",
                  PeakMemoryMiB(), PeakMemoryMiB());
    out += buf;
    return out;
}

} // namespace engine
