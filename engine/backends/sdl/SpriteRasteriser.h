#pragma once

#include "engine/backends/sdl/RasterCache.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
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
// Textures are made by the caller on its own thread: the workers only make pixels. Finished
// pictures wait to be taken; while they hold more than maxHeldBytes of pixels the workers
// start no new job, so memory does not fill up with pictures the caller has not made
// textures of yet.
class SpriteRasteriser {
public:
    struct Job {
        std::string key; // the caller's name for it (returned as given)
        std::filesystem::path file;
        int width = 1;
        int tag = 0;             // the caller's, returned as given
        uint64_t generation = 0; // the caller's, returned as given
        // False: rasterised anew even when the disk cache has the picture (its entry could
        // not be read after all).
        bool fromCache = true;
    };
    struct Result {
        Job job;
        // Not made when the picture could not be; a large one from the disk cache is left
        // there (RasterCache::Load), its rows read as its texture is made.
        RasterCache::Raster raster;
        std::string error;
        bool fromDisk = false;
        bool opaque = false; // every pixel is: nothing drawn beneath it shows through
    };

    // About a busy scene's first frame: at launch its pictures are read while the window
    // opens and the scene is built, before the renderer takes any.
    static constexpr size_t kDefaultMaxHeldBytes = 32 << 20;
    // Pictures from the disk cache this large (bytes of pixels) or larger are left there. A
    // texture's storage is all there (cleared) from the moment it is made, so a picture held
    // whole in memory while its texture is filled is there twice: for a full-screen background
    // 8 MiB more, on top of everything else the scene holds once its pictures are made.
    static constexpr size_t kDefaultLeaveOnDiskFrom = 1 << 20;

    // Pictures left on the disk count towards maxHeldBytes as if they were in memory (each
    // holds its file open).
    SpriteRasteriser(int workers, std::filesystem::path cacheFolder,
                     size_t maxHeldBytes = kDefaultMaxHeldBytes,
                     size_t leaveOnDiskFrom = kDefaultLeaveOnDiskFrom);
    ~SpriteRasteriser();
    SpriteRasteriser(const SpriteRasteriser&) = delete;
    SpriteRasteriser& operator=(const SpriteRasteriser&) = delete;

    void Submit(Job job);
    // Moves finished jobs to out, in the order they finished, until at least maxBytes of
    // pixels have been moved (every one by default).
    void TakeFinished(std::vector<Result>& out, size_t maxBytes = SIZE_MAX);
    // Jobs submitted and not finished yet.
    size_t Outstanding() const;
    // Bytes of pixels finished and not taken.
    size_t HeldBytes() const;
    // Waits until every submitted job has finished, at most this long; false if some have not
    // (with more pictures than the held bytes allow, some wait until others are taken).
    bool WaitAll(std::chrono::milliseconds limit);
    // Waits until some job has finished and not been taken (or none is left), at most this
    // long; false on the time limit.
    bool WaitAny(std::chrono::milliseconds limit);
    int Workers() const { return static_cast<int>(threads_.size()); }

    // Rasterises on the calling thread (through the disk cache).
    Result Rasterise(const Job& job) const;

    // Gives every pixel that is not opaque the colour of its neighbourhood, weighted by
    // coverage. The rasteriser leaves barely covered pixels with whatever colour rounding gave
    // them (pure red at an alpha of 1, black where there is nothing), and a filtered texture
    // mixes the colours of neighbouring texels unweighted: without this, the anti-aliased edge
    // of a picture drawn over its own colour shows as a dark ring.
    static void MendEdgeColours(RasterCache::Raster& raster);

    // Totals since the start, for the program's statistics.
    int Rasterised() const;
    int FromDisk() const;

    // Workers for this machine: the processors the program may run on, two to four.
    static int DefaultWorkers();

private:
    void Work();
    Result RasteriseOrLoad(const Job& job) const;

    RasterCache cache_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    size_t outstanding_ = 0;
    size_t heldBytes_ = 0;
    const size_t maxHeldBytes_;
    const size_t leaveOnDiskFrom_;
    int rasterised_ = 0, fromDisk_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
