#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One SVG picture. Its size is the SVG's viewBox, in UI units at the reference 1920 x 1080
// screen; the renderer rasterises the file at the size it is drawn at, or at a fraction of it
// the file asks for on its <svg> element (data-detail="0.5": a soft backdrop over the whole
// screen needs no more than half the pixels across, a quarter of the memory).
struct Sprite {
    static constexpr const char* kAssetFolder = "sprites";
    static constexpr const char* kAssetExtension = ".svg";

    std::string name; // path below sprites/ without the extension ("MenuItems/diaper/diaper_01")
    std::filesystem::path file;
    Vec2 size{100, 100};
    float detail = 1; // (0, 1]: the share of the drawn size the raster needs

    // The size step (half octaves from the sprite's size on this screen, rounded up so the
    // raster has at least the detail asked for) and the raster's width in pixels, when drawn
    // drawnWidth pixels wide on a screen whose UI scale is screenScale. A drawing up to 4 %
    // above a step keeps that step (a breathing body would otherwise need a second
    // raster twice the size as soon as it passes its natural size).
    int RasterStep(float screenScale, float drawnWidth, int maxWidth, int& width) const;

    static std::shared_ptr<Sprite> LoadAsset(const std::filesystem::path& file,
                                             const std::string& name, std::string& error);
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite resource: every sprite of a folder below sprites/ ("MenuItems/diaper"), in natural
// order of their file names (diaper_2 before diaper_10). Empty when the folder is missing.
std::vector<SpritePtr> LoadAllSprites(const std::string& resourcePath);

} // namespace engine
