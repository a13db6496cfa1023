#pragma once

#include "engine/backends/sdl/FrameRecording.h"
#include "engine/backends/sdl/ScenePictures.h"
#include "engine/backends/sdl/SpriteRasteriser.h"
#include "engine/core/DrawList.h"

#include <chrono>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Draws a DrawList with an SDL renderer: SVG sprites rasterised at the size they are drawn at,
// fills (horizontal, vertical, radial), rotation and mirroring through the four corners,
// colour and alpha, clipping, text in Comic Neue and solid rectangles.
//
// Rasterised sprites are cached per sprite and size step (half an octave), so a picture that
// breathes or slides is not rasterised again every frame; a new screen scale starts afresh.
// By default a missing picture is rasterised at once. With workers (UseRasteriser) it is made off
// the main thread: until it is ready the sprite is drawn from another size step when there is
// one, else not at all, and finished pictures become textures at the start of a frame, a few
// milliseconds' worth at most. WaitForSprites makes every asked-for picture ready (a
// screenshot, the first frame).
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* Native() const { return renderer_; }

    // Screen pixels per UI unit of the 1920 x 1080 reference (screen height / 1080).
    void SetScreenScale(float scale);
    float ScreenScale() const { return scale_; }

    void Clear(Color color);
    // Takes a rasteriser that may already be at work on some of these pictures (submitted
    // with generation 1, at this screen scale): they count as asked for.
    void UseRasteriser(std::unique_ptr<SpriteRasteriser> rasteriser,
                       const std::vector<ScenePictures::Use>& submitted);
    // Starts making these pictures (the next scene's) unless they are there or on their way.
    void Prefetch(const std::vector<ScenePictures::Use>& uses);
    // The pictures drawn since the last call, each once (marked when the first Draw after the
    // last call drew them).
    std::vector<ScenePictures::Use> TakeUsed();
    // Draws the items in order; call once per frame (unused cache entries age by frames).
    // What an opaque picture (or rectangle) over the whole screen hides is not drawn; its
    // pictures are still asked for and their textures made, ready for when it shows.
    void Draw(const DrawList& list);
    // Whether Draw leaves out what such a picture hides.
    bool leaveOutHidden = true;
    // Makes the textures of the topmost opaque picture or rectangle over the whole screen in
    // the list and of the pictures drawn over it now (waiting for them at most limit), so that
    // a complete frame leaves out what it hides.
    void ReadyTheCover(const DrawList& list, std::chrono::milliseconds limit);
    // Pictures asked for and not yet textures.
    size_t PendingSprites() const { return pending_.size(); }
    // Pictures the last Draw could not show as asked (still being made).
    size_t MissingLastDraw() const { return missing_.size(); }
    // Waits (at most limit) for the pictures the last Draw missed and makes their textures;
    // false when some are still missing.
    bool WaitForSprites(std::chrono::milliseconds limit);

    // Textures made from finished pictures at the start of the last Draw.
    int TexturesMadeLastFrame() const { return texturesMadeLastFrame_; }
    const SpriteRasteriser& Rasteriser() const { return *rasteriser_; }
    // Milliseconds a frame may spend making textures of finished pictures (at least one band
    // is made unless it is 0).
    double textureBudgetMs = 4;
    // When set, every SDL call that draws is also written here (--record-frame).
    FrameRecording* recording = nullptr;
    void DrawOne(const DrawItem& item);

    // The font file (below the asset root's fonts/ unless absolute).
    static constexpr const char* kDefaultFont = "ComicNeue-Bold.otf";
    std::filesystem::path fontFile = kDefaultFont;

    // For tests and the frame readout.
    int SpriteRasterisations() const { return rasterisations_; }
    // Rasterisations done on the calling thread (no workers, or a picture needed at once).
    int MainThreadRasterisations() const { return mainThreadRasterisations_; }
    size_t CachedSprites() const { return sprites_.size(); }
    size_t CachedTexts() const { return texts_.size(); }
    // Size of the rendered text in pixels (0 x 0 when the font is missing).
    Vec2 MeasureText(const std::string& text, float fontPixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr; // nullptr: the picture could not be made (logged once)
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        bool opaque = false;
        bool drawn = false; // ever
    };
    using SpriteKey = std::pair<std::string, int>; // file, size step
    // The key and the pixel width of the sprite drawn this wide.
    SpriteKey KeyFor(const Sprite& sprite, float drawnWidth, int& width) const;
    // The texture to draw (shown), or only asked for (hidden: not counted as missing).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float drawnWidth, bool shown = true);
    // Whether the item would cover the whole screen with opaque pixels, its texture aside.
    bool CoversTheScreen(const DrawItem& item) const;
    // The first item not hidden by an opaque one above it over the whole screen.
    size_t FirstShown(const DrawList& list) const;
    // Asks for the item's textures without drawing it; a texture never drawn yet is drawn
    // (the cover is drawn over it), so that its first use is not paid when the cover opens.
    void Prepare(const DrawItem& item);
    // Makes the textures of these pictures that have finished, at once.
    void MakeNow(const std::vector<SpriteKey>& keys);
    // Makes their textures as they finish, waiting at most limit; false when some are still
    // missing.
    bool MakeWhenFinished(const std::vector<SpriteKey>& keys, std::chrono::milliseconds limit);
    // Another size step of the same file that is ready, while the asked-for one is made.
    SDL_Texture* StandIn(const std::string& file);
    // Makes textures of the results until the budget (from start) is spent, at least one band
    // when none has been made yet (any); false when some are left for the next frame.
    bool MakeTextures(std::vector<SpriteRasteriser::Result>& results, uint64_t start,
                      double budgetMs, bool& any);
    void TakeFinished(double budgetMs);
    const Entry* TextTexture(const DrawItem& item, int wrapWidth);
    // Makes the entry's texture from a surface (then freed); nothing when there is none.
    void TakeSurface(Entry& e, SDL_Surface* surface);
    TTF_Font* Font(int pixels);
    void ApplyClip(const DrawItem& item);
    void Evict();
    void DropSprites();
    void DropUpload();
    // Frees the band buffer unless a picture is half uploaded.
    void KeepBandWhileUploading();

    SDL_Renderer* renderer_;
    float scale_ = 1;
    uint64_t frame_ = 0;
    int rasterisations_ = 0;
    bool software_ = false; // SDL's own software rasteriser
    bool clipOn_ = false;
    PixelRect clip_;
    bool fontFailed_ = false;
    std::map<SpriteKey, Entry> sprites_;
    std::unique_ptr<SpriteRasteriser> rasteriser_;
    std::map<SpriteKey, std::string> pending_; // sprite names, for the log
    std::vector<SpriteRasteriser::Result> ready_;
    // The texture of ready_'s first picture while its rows go up.
    SDL_Texture* upload_ = nullptr;
    int uploadedRows_ = 0;
    std::vector<uint8_t> band_; // rows of a picture left on the disk, on their way up
    uint64_t generation_ = 0;
    int texturesMadeLastFrame_ = 0;
    int mainThreadRasterisations_ = 0;
    struct Used {
        int width = 0;
        bool firstFrame = false;
    };
    std::map<SpriteKey, Used> used_;
    int drawsSinceTake_ = 0;
    int outputW_ = 0, outputH_ = 0; // the screen of the current Draw
    std::vector<SpriteKey> missing_;
    std::map<std::tuple<std::string, int, int, int>, Entry> texts_;
    std::map<int, TTF_Font*> fonts_;
    std::vector<Vec2> uvs_;
};

} // namespace engine
