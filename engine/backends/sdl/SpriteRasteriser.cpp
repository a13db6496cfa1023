/*
 * Hands picture jobs to worker threads and collects their pixels. Submit queues a job, Work runs
 * it with the mutex released and appends the result to finished_, and TakeFinished moves results
 * out, which lets workers held back by the byte limit go on. Each job reads its SVG, tries the
 * disk cache, and otherwise rasterises, mends and stores the picture. Queues, counters and stop_
 * are shared under mutex_; wake_ is for the workers, done_ for callers waiting on results.
 */
#include "engine/backends/sdl/SpriteRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace engine {

namespace {

// 67,108,864 bytes fit an int, so casting the size for SDL further down loses nothing.
constexpr std::streamsize kMaxSvgBytes = 64 << 20;

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad() && static_cast<std::streamsize>(out.size()) <= kMaxSvgBytes;
}

} // namespace

SpriteRasteriser::SpriteRasteriser(int workers, std::filesystem::path cacheFolder,
                                   size_t maxHeldBytes, size_t leaveOnDiskFrom)
    : cache_(std::move(cacheFolder)), maxHeldBytes_(std::max<size_t>(1, maxHeldBytes)),
      leaveOnDiskFrom_(leaveOnDiskFrom) {
    for (int i = 0; i < workers; ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

// Jobs not yet started are dropped, but one already running is finished before its join returns.
// Pruning follows the joins, when no worker can still be storing a picture.
SpriteRasteriser::~SpriteRasteriser() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
    // Once the pictures of this run are all in, the cache is kept to its size.
    cache_.Prune(RasterCache::kDefaultMaxBytes, std::filesystem::file_time_type::clock::now());
}

int SpriteRasteriser::DefaultWorkers() {
    // Stays 0 if the affinity call fails, which the clamp turns into 2; 16 processors give 4.
    int cpus = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cpus = CPU_COUNT(&set);
    }
    return std::clamp(cpus, 2, 4);
}

void SpriteRasteriser::Submit(Job job) {
    // Without workers the result is in finished_ on return. outstanding_ is not raised, so WaitAll
    // returns at once, and the held-bytes limit does not apply.
    if (threads_.empty()) {
        Result r = Rasterise(job);
        std::lock_guard lock(mutex_);
        ++(r.fromDisk ? fromDisk_ : rasterised_);
        heldBytes_ += r.raster.Bytes();
        finished_.push_back(std::move(r));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++outstanding_;
    }
    wake_.notify_one();
}

void SpriteRasteriser::TakeFinished(std::vector<Result>& out, size_t maxBytes) {
    {
        std::lock_guard lock(mutex_);
        size_t taken = 0, bytes = 0;
        // The limit is checked before each picture, so the last may go past it: with maxBytes 10
        // and pictures of 4 bytes, three are moved.
        for (; taken < finished_.size() && bytes < maxBytes; ++taken) {
            bytes += finished_[taken].raster.Bytes();
            out.push_back(std::move(finished_[taken]));
        }
        if (taken == 0) {
            return;
        }
        finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(taken));
        heldBytes_ -= std::min(heldBytes_, bytes);
    }
    wake_.notify_all(); // room for the workers' next pictures
}

size_t SpriteRasteriser::HeldBytes() const {
    std::lock_guard lock(mutex_);
    return heldBytes_;
}

size_t SpriteRasteriser::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

bool SpriteRasteriser::WaitAll(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, limit, [this] { return outstanding_ == 0; });
}

bool SpriteRasteriser::WaitAny(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Also true with finished_ empty once nothing is outstanding, so nobody waits for a result
    // that cannot come.
    return done_.wait_for(lock, limit, [this] { return !finished_.empty() || outstanding_ == 0; });
}

int SpriteRasteriser::Rasterised() const {
    std::lock_guard lock(mutex_);
    return rasterised_;
}

int SpriteRasteriser::FromDisk() const {
    std::lock_guard lock(mutex_);
    return fromDisk_;
}

void SpriteRasteriser::Work() {
    // Below the main thread: on a small machine the frames come first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
    std::unique_lock lock(mutex_);
    while (true) {
        // stop_ comes first so that shutdown also releases a worker held back by the byte limit.
        // The limit is tested only before a job starts, so pictures under way can take heldBytes_
        // past it.
        wake_.wait(lock,
                   [this] { return stop_ || (!queue_.empty() && heldBytes_ < maxHeldBytes_); });
        if (stop_) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Result r = Rasterise(job);
        lock.lock();
        ++(r.fromDisk ? fromDisk_ : rasterised_);
        heldBytes_ += r.raster.Bytes();
        finished_.push_back(std::move(r));
        --outstanding_;
        done_.notify_all();
    }
}

namespace {
// Whether every pixel of these (a whole number of them) is opaque; false once one is not.
void SeeOpaque(bool& opaque, const uint8_t* p, size_t bytes) {
    // Alpha is the fourth byte, hence the start at 3. The flag carries over from one block to the
    // next.
    for (size_t i = 3; opaque && i < bytes; i += 4) {
        opaque = p[i] == 255;
    }
}
} // namespace

SpriteRasteriser::Result SpriteRasteriser::Rasterise(const Job& job) const {
    Result r = RasteriseOrLoad(job);
    r.opaque = r.opaque && r.raster.Made();
    return r;
}

SpriteRasteriser::Result SpriteRasteriser::RasteriseOrLoad(const Job& job) const {
    Result r;
    r.job = job;
    std::string svg;
    if (!ReadFile(job.file, svg)) {
        r.error = "cannot read the file";
        return r;
    }
    // The cache goes by the file's content, not its path, so an edited SVG does not get its old
    // picture, and the file is read even on a hit.
    uint64_t content = RasterCache::Hash(svg.data(), svg.size());
    bool opaque = true;
    if (job.fromCache &&
        cache_.Load(content, job.width, r.raster, leaveOnDiskFrom_,
                    [&opaque](const uint8_t* p, size_t bytes) { SeeOpaque(opaque, p, bytes); })) {
        r.fromDisk = true;
        r.opaque = opaque;
        return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // A height of 0 keeps the picture's proportions. svg must outlive rw, which reads its bytes in
    // place.
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, job.width, 0) : nullptr;
    if (rw) {
        SDL_RWclose(rw);
    }
    // RGBA32 is R, G, B, A in memory on either byte order, as the alpha test and the mending
    // expect. A failed conversion leaves null, caught below.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) {
        r.error = SDL_GetError();
        return r;
    }
    r.raster.w = surface->w;
    r.raster.h = surface->h;
    r.raster.pixels.resize(static_cast<size_t>(surface->w) * surface->h * 4);
    SDL_LockSurface(surface);
    // Row by row, since the pitch may exceed w * 4 while the raster is packed tightly.
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy(row, row + surface->w * 4, r.raster.pixels.begin() + y * surface->w * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // Done before storing, so cached pictures come back already mended.
    MendEdgeColours(r.raster);
    r.opaque = true; // (what a broken entry showed does not count)
    SeeOpaque(r.opaque, r.raster.pixels.data(), r.raster.pixels.size());
    std::string ignored; // a cache that cannot be written only costs time on the next launch
    cache_.Store(content, job.width, r.raster, ignored);
    return r;
}

void SpriteRasteriser::MendEdgeColours(RasterCache::Raster& raster) {
    const int w = raster.w, h = raster.h;
    if (w <= 0 || h <= 0 || raster.pixels.size() != static_cast<size_t>(w) * h * 4) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // The rows above, at and below the one being mended, as they were before mending.
    std::vector<uint8_t> rows(rowBytes * 3);
    // Row y sits in slot y modulo 3, so loading row y + 1 overwrites row y - 2, no longer needed:
    // at y = 4 the slots hold rows 3, 4 and 5.
    auto original = [&](int y) {
        return rows.data() + static_cast<size_t>((y + 3) % 3) * rowBytes;
    };
    auto row = [&](int y) { return raster.pixels.data() + static_cast<size_t>(y) * rowBytes; };
    std::copy(row(0), row(0) + rowBytes, original(0));
    for (int y = 0; y < h; ++y) {
        if (y + 1 < h) {
            std::copy(row(y + 1), row(y + 1) + rowBytes, original(y + 1));
        }
        uint8_t* out = row(y);
        for (int x = 0; x < w; ++x) {
            if (out[x * 4 + 3] == 255) {
                continue;
            }
            uint32_t sum[3] = {0, 0, 0}, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                if (y + dy < 0 || y + dy >= h) {
                    continue;
                }
                const uint8_t* in = original(y + dy);
                for (int dx = -1; dx <= 1; ++dx) {
                    if (x + dx < 0 || x + dx >= w) {
                        continue;
                    }
                    const uint8_t* p = in + (x + dx) * 4;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += static_cast<uint32_t>(p[c]) * p[3];
                    }
                    weight += p[3];
                }
            }
            // Half the weight is added to round to nearest. For a channel of 200 at alpha 255 and
            // 80 at alpha 85, the sum is 57800 and the weight 340, giving 170. With weight 0 all
            // around is transparent and the pixel keeps its colour.
            if (weight > 0) {
                for (int c = 0; c < 3; ++c) {
                    out[x * 4 + c] = static_cast<uint8_t>((sum[c] + weight / 2) / weight);
                }
            }
        }
    }
}

} // namespace engine
