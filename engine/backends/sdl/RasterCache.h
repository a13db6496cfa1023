#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Rasterised sprites kept on disk between runs, so that a second launch rasterises nothing.
// An entry is keyed by the SVG's content (a hash of its bytes) and the width it was rasterised
// at; it carries its own key, its size and a hash of its pixels, so a torn, truncated or stale
// entry (another picture, another version of the rasteriser) reads as missing and is replaced.
// Entries are written to a temporary file of their own and renamed into place: a reader never
// sees half an entry, and two programs writing the same entry do not mix their bytes.
// Safe to use from several threads at once.
class RasterCache {
public:
    // RGBA, 8 bits a channel, rows packed (pitch = w * 4).
    struct Raster {
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        // An entry checked whole and left on the disk (see Load): pixels is empty and its
        // rows are read with ReadRows, by one thread at a time.
        std::shared_ptr<std::FILE> file;

        bool Made() const { return w > 0 && h > 0 && (!pixels.empty() || file); }
        size_t Bytes() const { return Made() ? static_cast<size_t>(w) * h * 4 : 0; }
    };
    // Shown the pixels of an entry as they are read, before they are known to be sound: what
    // it learns counts only when Load returns true.
    using PixelsSeen = std::function<void(const uint8_t* data, size_t bytes)>;

    // An empty folder keeps nothing. The folder is made when the first entry is stored.
    explicit RasterCache(std::filesystem::path folder);

    bool Enabled() const { return !folder_.empty(); }
    const std::filesystem::path& Folder() const { return folder_; }

    // False when there is no sound entry for this content and width (a broken one is removed).
    // A found entry is marked as used now (its modification time), for Prune.
    // An entry of leaveOnDiskFrom bytes of pixels or more is checked whole and left on the
    // disk, open: its rows are read when they are wanted, so that they need not be in memory
    // whole beside a copy of them (a texture). Entries are never changed in place (see
    // above), so what was checked is what is read.
    bool Load(uint64_t contentHash, int width, Raster& out, size_t leaveOnDiskFrom = SIZE_MAX,
              const PixelsSeen& seen = {}) const;
    // Reads count rows from row first of an entry left on the disk into to (count * w * 4
    // bytes); false when they cannot be read (the file went away or was cut short).
    static bool ReadRows(const Raster& raster, int first, int count, uint8_t* to);
    // False (with the reason) when the entry could not be written; the cache stays usable.
    bool Store(uint64_t contentHash, int width, const Raster& raster, std::string& error) const;

    // Keeps the folder within maxBytes of entries by removing those used longest ago (by
    // their modification time; a new entry counts as used when written), and removes
    // temporary files left by a writer that stopped (older than kStaleTemporary). A temporary
    // file being written is younger and stays; other files are left alone. Returns how many
    // files were removed.
    static constexpr uint64_t kDefaultMaxBytes = 256ull << 20;
    static constexpr std::chrono::hours kStaleTemporary{1};
    int Prune(uint64_t maxBytes, std::filesystem::file_time_type now) const;

    std::filesystem::path EntryPath(uint64_t contentHash, int width) const;
    static uint64_t Hash(const void* data, size_t size);

    // The user's cache folder for the program's sprites ($XDG_CACHE_HOME, else ~/.cache);
    // empty when neither is known.
    static std::filesystem::path UserFolder();

private:
    std::filesystem::path folder_;
};

} // namespace engine
