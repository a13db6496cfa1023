/*
 * Keeps rasterised pictures as files, one for each content hash and width, each with a header
 * followed by raw 4-byte pixels. Store writes an entry whole under a temporary name and then
 * renames it; Load checks header, length and pixel hash and deletes an entry that fails. A large
 * entry can stay on the disk, with Load handing over the open file for ReadRows to read from. Load
 * renews the file's write time on each hit, and Prune relies on that to remove the least recently
 * used entries first.
 */
#include "engine/backends/sdl/RasterCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x53524342; // "BCRS"
// 2: the colours of pixels that are not opaque are mended (SpriteRasteriser::MendEdgeColours).
constexpr uint32_t kFormat = 2;
// Another version of the SVG rasteriser may draw differently: its entries are stale.
constexpr uint32_t kRasteriser =
    SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL;
// Also bounds what Load allocates from a header: 16384 x 16384 x 4 bytes is 1 GiB.
constexpr int kMaxSide = 16384;

// Written to the file as it lies in memory: six 4-byte fields, then two of 8 bytes, with no
// padding. ReadRows takes its size as the offset of the pixels, so a change of layout needs a new
// kFormat to turn old entries away.
struct Header {
    uint32_t magic, format, rasteriser, width;
    uint32_t w, h;
    uint64_t content;
    uint64_t pixels;
};
static_assert(sizeof(Header) == 40);

// Each step can be undone, so two different inputs never give the same result.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The hash of Hash, over pieces read one after another: every piece but the last a multiple
// of 8 bytes.
uint64_t HashStart(size_t size) {
    return Mix(size ^ 0x9e3779b97f4a7c15ULL);
}

// Takes the whole 8-byte words of the piece; returns how many bytes that is.
size_t HashWords(uint64_t& h, const uint8_t* p, size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied because the data need not be aligned for 8-byte reads. Of 20 bytes, the loop
        // takes 16 and leaves 4 for HashEnd.
        std::memcpy(&w, p + i, 8);
        h = (h ^ Mix(w)) * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL;
    }
    return i;
}

// Takes the fewer than 8 bytes left over, padded with zeros. Their count is mixed in as well, and
// with no tail the pointer is not read.
uint64_t HashEnd(uint64_t h, const uint8_t* tail, size_t size) {
    uint64_t last = 0;
    if (size > 0) {
        std::memcpy(&last, tail, size);
    }
    return Mix(h ^ Mix(last ^ size));
}

// Pixels checked in pieces of this many bytes when the entry stays on the disk.
constexpr size_t kCheckPiece = 256 << 10;
// Load hashes in pieces of this size; with any other remainder HashWords would leave bytes
// unhashed at every seam, and the result would differ from Hash.
static_assert(kCheckPiece % 8 == 0);

} // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

uint64_t RasterCache::Hash(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = HashStart(size);
    size_t i = HashWords(h, p, size);
    return HashEnd(h, p + i, size - i);
}

std::filesystem::path RasterCache::EntryPath(uint64_t contentHash, int width) const {
    char name[48];
    // The hash is padded to 16 digits: 0x2a at width 256 becomes 000000000000002a-256.raster.
    std::snprintf(name, sizeof name, "%016llx-%d.raster",
                  static_cast<unsigned long long>(contentHash), width);
    return folder_ / name;
}

bool RasterCache::Load(uint64_t contentHash, int width, Raster& out, size_t leaveOnDiskFrom,
                       const PixelsSeen& seen) const {
    if (!Enabled()) {
        return false;
    }
    std::filesystem::path file = EntryPath(contentHash, width);
    // Shared, because an entry left on the disk passes this handle to the raster, where it
    // outlives the call. The deleter runs for a failed open too, hence its null check.
    std::shared_ptr<std::FILE> f(std::fopen(file.c_str(), "rb"), [](std::FILE* open) {
        if (open) {
            std::fclose(open);
        }
    });
    if (!f) {
        return false;
    }
    Header h{};
    // The sides are checked before anything is allocated from them. The stored hash and width must
    // also match the request, so a renamed file is not taken for another picture.
    bool ok = std::fread(&h, sizeof h, 1, f.get()) == 1 && h.magic == kMagic &&
              h.format == kFormat && h.rasteriser == kRasteriser && h.content == contentHash &&
              h.width == static_cast<uint32_t>(width) && h.w > 0 && h.h > 0 && h.w <= kMaxSide &&
              h.h <= kMaxSide;
    if (ok) {
        // The pixels are read and checked a piece at a time, into the raster, or (left on the
        // disk) into one piece's buffer.
        const size_t bytes = static_cast<size_t>(h.w) * h.h * 4;
        const bool leave = bytes >= leaveOnDiskFrom;
        std::vector<uint8_t> piece(leave ? std::min(bytes, kCheckPiece) : 0);
        out = {};
        out.pixels.resize(leave ? 0 : bytes);
        uint64_t hash = HashStart(bytes);
        // 600000 bytes are read as 262144, 262144 and 75712. Only the last piece goes through
        // HashEnd.
        for (size_t done = 0; ok && done < bytes;) {
            const size_t n = std::min(kCheckPiece, bytes - done);
            uint8_t* at = leave ? piece.data() : out.pixels.data() + done;
            ok = std::fread(at, 1, n, f.get()) == n;
            if (ok) {
                const size_t words = HashWords(hash, at, n);
                if (done + n == bytes) {
                    hash = HashEnd(hash, at + words, n - words);
                }
                if (seen) {
                    // Called before the whole hash is known, so the receiver must discard what it
                    // gathered when Load returns false.
                    seen(at, n);
                }
                done += n;
            }
        }
        char extra;
        // Reading one byte more has to fail: a file longer than its header says is rejected like a
        // short one.
        ok = ok && std::fread(&extra, 1, 1, f.get()) == 0 && hash == h.pixels;
        if (ok) {
            out.w = static_cast<int>(h.w);
            out.h = static_cast<int>(h.h);
            if (leave) {
                out.file = f;
            }
        }
    }
    if (ok) {
        std::error_code ec;
        // Marks the entry as just used for Prune. A failure is ignored, as the pixels are already
        // good to use.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    }
    if (!ok) {
        // Torn, from another version or another picture: it is made again.
        f.reset();
        // Clears the pixels read so far, so a failed load leaves the caller an empty raster.
        out = {};
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return ok;
}

// Reads rows of an entry that Load left on the disk; `to` must have room for count rows of w * 4
// bytes. Copies of a raster share one file position, and the seek and read are separate steps, so
// calls on the same file must not overlap.
bool RasterCache::ReadRows(const Raster& raster, int first, int count, uint8_t* to) {
    // Subtracting instead of adding first and count avoids overflow: of 100 rows, from row 90 at
    // most 10 can be asked for.
    if (!raster.file || first < 0 || count < 0 || count > raster.h - first) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(raster.w) * 4;
    const size_t bytes = rowBytes * static_cast<size_t>(count);
    // At a width of 256 a row is 1024 bytes, so row 10 starts at 40 + 10240 = 10280.
    return std::fseek(raster.file.get(), static_cast<long>(sizeof(Header) + rowBytes * first),
                      SEEK_SET) == 0 &&
           std::fread(to, 1, bytes, raster.file.get()) == bytes;
}

bool RasterCache::Store(uint64_t contentHash, int width, const Raster& raster,
                        std::string& error) const {
    if (!Enabled()) {
        return false;
    }
    size_t bytes = static_cast<size_t>(raster.w) * raster.h * 4;
    // A raster left on the disk has no pixels in memory, so it is refused here too.
    if (raster.w <= 0 || raster.h <= 0 || raster.pixels.size() != bytes) {
        error = "not a picture";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = EntryPath(contentHash, width);
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    // Process id and counter keep two writers of the same entry apart. The file lies in the same
    // folder, so the rename swaps it in whole and a reader does not meet a half-written entry.
    // Prune knows these files by the ".raster.tmp." in their names.
    temp += ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
    Header h{kMagic,
             kFormat,
             kRasteriser,
             static_cast<uint32_t>(width),
             static_cast<uint32_t>(raster.w),
             static_cast<uint32_t>(raster.h),
             contentHash,
             Hash(raster.pixels.data(), bytes)};
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(raster.pixels.data(), 1, bytes, f) == bytes;
    // fclose stands first so that it runs even after a failed write; it also reports errors from
    // the final flush.
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
        error = "cannot write " + file.string();
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

int RasterCache::Prune(uint64_t maxBytes, std::filesystem::file_time_type now) const {
    if (!Enabled()) {
        return 0;
    }
    struct Found {
        std::filesystem::file_time_type used;
        uint64_t bytes;
        std::filesystem::path file;
    };
    std::vector<Found> entries;
    uint64_t total = 0;
    int removed = 0;
    std::error_code ec;
    // Bounded: a folder of a million files is not walked to its end.
    constexpr int kMaxFiles = 100000;
    int seen = 0;
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator() && seen < kMaxFiles;
         it.increment(ec), ++seen) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        auto time = it->last_write_time(fileError);
        if (fileError) {
            continue;
        }
        if (name.find(".raster.tmp.") != std::string::npos) {
            // A younger temporary may still be being written by another process, so only stale
            // ones go. They do not count towards the total.
            if (now - time > kStaleTemporary && std::filesystem::remove(it->path(), fileError)) {
                ++removed;
            }
        } else if (it->path().extension() == ".raster") {
            uint64_t bytes = it->file_size(fileError);
            if (!fileError) {
                entries.push_back({time, bytes, it->path()});
                total += bytes;
            }
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.used < b.used; });
    // Entries of 40, 30 and 50 MB, oldest first, with a limit of 60: the total falls from 120 to
    // 80 to 50, and the newest stays.
    for (const Found& e : entries) {
        if (total <= maxBytes) {
            break;
        }
        std::error_code fileError;
        if (std::filesystem::remove(e.file, fileError)) {
            ++removed;
        }
        // Subtracted even when the removal failed, so a file that cannot be deleted does not cost
        // a newer entry its place.
        total -= e.bytes;
    }
    return removed;
}

// Tries XDG_CACHE_HOME, then HOME, and returns an empty path when neither is absolute. A relative
// value is passed over, since it would make the folder depend on the working directory.
std::filesystem::path RasterCache::UserFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "babycare" / "sprites";
    }
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
        return std::filesystem::path(home) / ".cache" / "babycare" / "sprites";
    }
    return {};
}

} // namespace engine
