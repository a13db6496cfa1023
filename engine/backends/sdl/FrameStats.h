#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The window's own measure (--stats): launch to the first presented frame, the main thread's
// time per frame split into the game's own work (logic and animation, building the draw list)
// and the renderer's (drawing, making textures, presenting), the worst frame and what the
// program was doing then, the longest gap between two presented frames, and peak memory.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        double logicMs = 0, listMs = 0, renderMs = 0;
        int texturesMade = 0;       // from finished pictures
        int mainThreadRasters = 0;  // pictures rasterised on the main thread
        bool sceneLoaded = false;   // a scene was built during the frame
        bool sceneBuilding = false; // a piece of the next scene's build ran at its end
        bool waitedForPictures = false;
        bool picturesOnTheirWay = false; // the workers were reading or rasterising
        int picturesMissing = 0;         // shown from another size or not at all
        std::string scene;
        double at = 0; // seconds since launch
        double TotalMs() const { return logicMs + listMs + renderMs; }
    };

    // When the program started (static initialisation, before main).
    static Clock::time_point LaunchTime();
    static double SinceLaunchMs(Clock::time_point t = Clock::now());

    // Frames longer than this are counted; the slowest few are described.
    static constexpr double kTargetMs = 50;

    // A step of the launch (the window open, the scene built, ...), timed since launch;
    // reported in order until the first frame is presented.
    void Mark(const std::string& step);
    // A step that ended at `at` (on another thread): reported in time order with the others.
    void Mark(const std::string& step, Clock::time_point at);

    void Add(const Frame& frame);
    // A frame reached the screen.
    void Presented();

    int Frames() const { return static_cast<int>(totals_.size()); }
    double LaunchMs() const { return launchMs_; }
    const Frame& Worst() const { return worst_; }
    double WorstGapMs() const { return worstGapMs_; }
    static double PeakMemoryMiB();

    // What --stats prints: human-readable lines, each "name: value ..." with the key figures
    // also as name=value for scripts.
    std::string Report(int rasterised, int fromDisk) const;

private:
    static std::string Doing(const Frame& f);

    double launchMs_ = -1;
    Clock::time_point lastPresent_{};
    bool presented_ = false;
    double worstGapMs_ = 0;
    std::vector<float> totals_, own_, renderer_;
    double logicSum_ = 0, listSum_ = 0, renderSum_ = 0;
    Frame worst_;
    // The slowest frames, slowest first (a few).
    std::vector<Frame> slow_;
    std::vector<std::pair<std::string, double>> marks_;
    int overTarget_ = 0;
    int framesMissingPictures_ = 0;
    double firstMissingAt_ = 0;
    // Frames that built or loaded a scene after the launch, and their longest own work.
    int buildFrames_ = 0, scenesLoaded_ = 0;
    double buildOwnMs_ = 0;
};

} // namespace engine
