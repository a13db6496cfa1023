#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Which pictures a scene drew, at which size, on a screen of this height: kept beside the disk
// cache of rasterised sprites so that the next time the scene comes (the next launch, the next
// visit) its pictures can be read while the window opens or the cover closes.
class ScenePictures {
public:
    struct Use {
        std::filesystem::path file;
        int step = 0;            // the renderer's size step
        int width = 0;           // pixels
        bool firstFrame = false; // drawn in the scene's first frame
        bool operator==(const Use&) const = default;
    };

    ScenePictures(std::filesystem::path cacheFolder, int screenHeight);

    // Empty when the scene was never seen (or its list cannot be read); files that are gone
    // are left out. With firstFrameOnly, only what its first frame drew (at launch, when the
    // first frame waits for them and the rest can come later).
    std::vector<Use> Load(const std::string& scene, bool firstFrameOnly = false) const;
    // Written to a temporary file and renamed into place.
    void Save(const std::string& scene, const std::vector<Use>& uses) const;

private:
    std::filesystem::path File(const std::string& scene) const;
    std::filesystem::path folder_;
    int height_;
};

} // namespace engine
