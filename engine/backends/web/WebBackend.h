#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OverlayStack.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The game in a browser page: the page's script calls the module's C functions (WebExports)
// with the frame time, the primary pointer in drawable pixels, the back key, the screen size
// and the page's focus and visibility; each frame the backend hands the page its draw list as
// plain numbers (WebDrawItem) and the sound the mixer made since the last frame.
//
// The draw data lives in buffers reused from frame to frame; sprite files and texts are
// interned once and named by number, so drawing a frame allocates nothing once warm.
class WebBackend {
public:
    // One item of the page's draw list: 32-bit numbers only, in this order (the page reads
    // them through typed arrays; web/main.js names the same offsets).
    struct Item {
        int32_t kind;        // 0 sprite, 1 solid rectangle, 2 text
        int32_t name;        // sprite: its file; text: the string (Name()); -1 none
        float corners[8];    // top left, top right, bottom right, bottom left (x, y)
        float color[4];      // r, g, b, a (a already multiplied by the canvas groups)
        int32_t fillStart;   // fill: first vertex (u, v pairs) in FillVertices(); -1 no fill
        int32_t fillCount;   // its vertex count (triangles); 0 with a fill: nothing shows
        int32_t clipped;     // 1: only the clip rectangle shows
        float clip[4];       // x, y, w, h in pixels
        float fontPixels;    // text
        int32_t alignH;      // text: 0 left, 1 centre, 2 right
        int32_t alignV;      // text: 0 top, 1 middle, 2 bottom
        int32_t rasterWidth; // sprite: the width to rasterise it at (its cache step)
        int32_t spare[7];
    };
    static_assert(sizeof(Item) == 32 * 4);

    using AudioSource = std::function<void(float* interleavedStereo, int frames)>;
    static constexpr int kMaxAudioFrames = 8192;

    explicit WebBackend(Runtime& runtime);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The backend the page talks to (the one most recently made).
    static WebBackend* Current();

    // Fills the frame's draw list with the game's pictures (the overlays go above them).
    std::function<void(DrawList&)> buildDrawList;
    // Keeps the preferences: called when the page is hidden or left.
    std::function<void()> onSaveState;
    AudioSource audioSource;

    // The page's screen: drawable pixels and the device pixel ratio.
    void Resize(int width, int height, float pixelRatio);
    Vec2 DrawableSize() const { return size_; }
    // The screen's safe-area insets in drawable pixels (a home bar, a status bar, a notch), as
    // the page reads them; kept for a backend made later. The layout follows on the next frame.
    static void SetScreenInsets(const Runtime::Insets& insets);
    float PixelRatio() const { return pixelRatio_; }

    // The overlays above the game (the pointer and the back key go to them first).
    OverlayStack& Overlays() { return overlays_; }
    // Opens an address in a new tab of the browser (the page's window.open).
    static void OpenAddress(const std::string& url);

    // The primary pointer, in drawable pixels with y down.
    void Pointer(PointerSample::Kind kind, Vec2 point);
    void BackKey();
    void SetFocus(bool focused);
    // A hidden page stands still (and keeps the preferences); shown again, it goes on.
    void SetVisible(bool visible);
    bool Paused() const { return paused_; }

    // One frame of dt unscaled seconds and its draw data.
    void Frame(float dt);
    void BuildDrawData();
    const std::vector<Item>& Items() const { return items_; }
    size_t ItemCount() const { return itemCount_; }
    const std::vector<float>& FillVertices() const { return fills_; }
    // The text of an interned name (sprite files and texts).
    const std::string& Name(int32_t id) const { return names_[static_cast<size_t>(id)]; }
    int32_t NameCount() const { return static_cast<int32_t>(names_.size()); }

    // Mixes `frames` stereo frames (clamped to kMaxAudioFrames) into AudioBuffer().
    int RenderAudio(int frames);
    const float* AudioBuffer() const { return audio_.data(); }

    void SaveState();

private:
    int32_t Intern(const std::string& text);

    Runtime& runtime_;
    OverlayStack overlays_;
    Vec2 size_{1920, 1080};
    float pixelRatio_ = 1;
    bool paused_ = false;
    bool focused_ = true;
    DrawList list_;
    std::vector<Item> items_;
    size_t itemCount_ = 0;
    std::vector<float> fills_;
    std::vector<Vec2> triangles_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, int32_t> nameIds_;
    std::vector<float> audio_;
};

} // namespace engine
