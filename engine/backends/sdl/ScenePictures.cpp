/*
 * Keeps a scene's list of drawn pictures as a small text file. Save and Load meet at the path that
 * File builds from the scene's name and the screen height. The first line repeats the scene's
 * name, and each later line holds one use: a flag, the size step, the width and the picture's
 * path. With an empty folder both do nothing.
 */
#include "engine/backends/sdl/ScenePictures.h"

#include "engine/backends/sdl/RasterCache.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {
// Bounds the list both when it is written and when it is read.
constexpr size_t kMaxUses = 4096;
constexpr int kMaxWidth = 16384;
} // namespace

ScenePictures::ScenePictures(std::filesystem::path cacheFolder, int screenHeight)
    : folder_(std::move(cacheFolder)), height_(screenHeight) {}

// Hashing gives a name of fixed length whatever characters the scene has. The height keeps lists
// for different screens apart: at 1080 the name ends in "-1080.txt".
std::filesystem::path ScenePictures::File(const std::string& scene) const {
    char name[64];
    std::snprintf(name, sizeof name, "scene-%016llx-%d.txt",
                  static_cast<unsigned long long>(RasterCache::Hash(scene.data(), scene.size())),
                  height_);
    return folder_ / name;
}

std::vector<ScenePictures::Use> ScenePictures::Load(const std::string& scene,
                                                    bool firstFrameOnly) const {
    std::vector<Use> uses;
    if (folder_.empty()) {
        return uses;
    }
    std::ifstream in(File(scene));
    std::string line;
    // The first line names the scene: a list of another scene under a colliding name is not
    // this one's.
    if (!std::getline(in, line) || line != scene) {
        return uses;
    }
    while (uses.size() < kMaxUses && std::getline(in, line)) {
        // "F" for a picture of the first frame, "L" for one drawn later.
        std::istringstream fields(line);
        Use u;
        std::string when, file;
        // The path comes last and takes the rest of the line, so its spaces survive: "L 2 340
        // art/big cat.svg" gives step 2, width 340 and "art/big cat.svg". A line that does not fit
        // is skipped alone.
        if (fields >> when >> u.step >> u.width && (when == "F" || when == "L") &&
            std::getline(fields >> std::ws, file) && u.width > 0 && u.width <= kMaxWidth &&
            (when == "F" || !firstFrameOnly)) {
            u.file = file;
            u.firstFrame = when == "F";
            std::error_code ec;
            if (std::filesystem::is_regular_file(u.file, ec)) {
                uses.push_back(std::move(u));
            }
        }
    }
    return uses;
}

void ScenePictures::Save(const std::string& scene, const std::vector<Use>& uses) const {
    // A line break in the name would split the first line, and Load could never match it.
    if (folder_.empty() || scene.empty() || scene.find('\n') != std::string::npos) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The process id separates programs and the counter separates calls within one, so no two
    // writers share a temporary file.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path file = File(scene), temp = file;
    temp += ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
    {
        std::ofstream out(temp, std::ios::trunc);
        out << scene << "\n";
        for (size_t i = 0; i < uses.size() && i < kMaxUses; ++i) {
            if (uses[i].file.string().find('\n') == std::string::npos) {
                out << (uses[i].firstFrame ? "F " : "L ") << uses[i].step << " " << uses[i].width
                    << " " << uses[i].file.string() << "\n";
            }
        }
        // Closing flushes the last bytes, so a full disk shows in the stream's state before the
        // rename replaces the earlier list.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
    }
}

} // namespace engine
