#pragma once

#include "engine/backends/sdl/RasterCache.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Turns SVG files into pictures of a given width, on worker threads (each SVG is parsed and
// rasterised on its own, so the workers share nothing but the queues), through the disk cache
// when it has one. With no workers, Submit does the work at once on the calling thread.
// Textures are made by the caller on its own thread: the workers only make pixels.
class SpriteRasteriser {
public:
    struct Job {
        std::string key; // the caller's name for it (returned as given)
        std::filesystem::path file;
        int width = 1;
        int tag = 0;             // the caller's, returned as given
        uint64_t generation = 0; // the caller's, returned as given
    };
    struct Result {
        Job job;
        RasterCache::Raster raster; // empty when the picture could not be made
        std::string error;
        bool fromDisk = false;
    };

    SpriteRasteriser(int workers, std::filesystem::path cacheFolder);
    ~SpriteRasteriser();
    SpriteRasteriser(const SpriteRasteriser&) = delete;
    SpriteRasteriser& operator=(const SpriteRasteriser&) = delete;

    void Submit(Job job);
    // Moves the finished jobs to out (in the order they finished).
    void TakeFinished(std::vector<Result>& out);
    // Jobs submitted and not finished yet.
    size_t Outstanding() const;
    // Waits until every submitted job has finished, at most this long; false if some have not.
    bool WaitAll(std::chrono::milliseconds limit);
    // Waits until some job has finished and not been taken (or none is left), at most this
    // long; false on the time limit.
    bool WaitAny(std::chrono::milliseconds limit);
    int Workers() const { return static_cast<int>(threads_.size()); }

    // Rasterises on the calling thread (through the disk cache).
    Result Rasterise(const Job& job) const;

    // Totals since the start, for the program's statistics.
    int Rasterised() const;
    int FromDisk() const;

    // Workers for this machine: the processors the program may run on, two to four.
    static int DefaultWorkers();

private:
    void Work();

    RasterCache cache_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    size_t outstanding_ = 0;
    int rasterised_ = 0, fromDisk_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
