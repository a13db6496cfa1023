#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One SVG picture. Its size is the SVG's viewBox, in UI units at the reference 1920 x 1080
// screen; the renderer rasterises the file at the size it is drawn at.
struct Sprite {
    static constexpr const char* kAssetFolder = "sprites";
    static constexpr const char* kAssetExtension = ".svg";

    std::string name; // path below sprites/ without the extension ("MenuItems/diaper/diaper_01")
    std::filesystem::path file;
    Vec2 size{100, 100};

    static std::shared_ptr<Sprite> LoadAsset(const std::filesystem::path& file,
                                             const std::string& name, std::string& error);
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite resource: every sprite of a folder below sprites/ ("MenuItems/diaper"), in natural
// order of their file names (diaper_2 before diaper_10). Empty when the folder is missing.
std::vector<SpritePtr> LoadAllSprites(const std::string& resourcePath);

} // namespace engine
