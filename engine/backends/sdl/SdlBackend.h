#pragma once

#include "engine/backends/sdl/FrameStats.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OverlayStack.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

struct SdlOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Software rendering into a picture in memory, no window: screenshots and tests. Needs no
    // display.
    bool offscreen = false;
    bool vsync = true;
    // Sprites are rasterised on this many worker threads (< 0: as many as suit the machine,
    // 0: on the main thread), through a disk cache in spriteCache (none when empty).
    int rasterWorkers = -1;
    std::filesystem::path spriteCache;
    // The scene the program starts at: its pictures are read while the window opens.
    std::string firstScene;
};

// The real game's edges: the window (resizable, high-DPI: the runtime sees drawable pixels),
// the renderer, mouse and touch as the one primary pointer, the back key, focus and pause,
// the sound device, the screen saver, opening addresses, and drawing the overlays above the
// game (which the program adds).
class SdlBackend {
public:
    explicit SdlBackend(Runtime& runtime);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const SdlOptions& options, std::string& error);
    // Open, with `beside` (the first scene's build) run on another thread while SDL starts and
    // the window and renderer open. Until `beside` has returned the backend leaves the runtime
    // alone: the screen's size and the backend's hooks reach it only afterwards. What `beside`
    // throws is thrown here once it ended.
    bool Open(const SdlOptions& options, std::string& error, const std::function<void()>& beside);
    // Opens the sound device with this source (the mixer); runs silently when there is none.
    bool OpenAudio(SdlAudio::Source source, bool muted);

    // Fills the frame's draw list with the game's pictures (the UI system).
    std::function<void(DrawList&)> buildDrawList;
    // Called after every frame the window plays (Run).
    std::function<void()> afterFrame;
    // Keeps what must outlive the program (the preference store): called when the game goes
    // to the background and when it quits.
    std::function<void()> onSaveState;

    // Drawn above the game in the order added (the last on top); input goes top first.
    void AddOverlay(std::shared_ptr<ScreenOverlay> overlay) { overlays_.Add(std::move(overlay)); }
    OverlayStack& Overlays() { return overlays_; }
    // Opens an address in the system's browser (or the app it belongs to); logs what happened.
    static void OpenAddress(const std::string& url);

    // Handles the waiting events; false once the program should end.
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    // One frame of dt unscaled seconds: overlays, the runtime's step, then (when draw is set)
    // drawing and presenting.
    void Frame(float dt, bool draw = true);
    // Draws the current state without stepping. Offscreen, and for the window's first frame,
    // the frame is complete: it waits (boundedly) for every picture it shows. In the window
    // after that, a picture still being rasterised shows from another size or not at all.
    void Draw();
    // Plays until the game quits (or, when maxSeconds >= 0, until that much unscaled time has
    // passed); returns the exit status.
    int Run(double maxSeconds = -1);
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

    // Drawable size in pixels.
    Vec2 DrawableSize() const;
    bool showFrameTime = false; // F3
    Color clearColor{0.99f, 0.95f, 0.88f, 1};
    SdlRenderer& Renderer() { return *renderer_; }
    SDL_Window* Window() const { return window_; }
    const DrawList& LastDrawList() const { return list_; }
    bool Paused() const { return paused_; }
    // The window's own measure of its frames (--stats).
    const FrameStats& Stats() const { return stats_; }
    FrameStats& Stats() { return stats_; }
    std::string StatsReport() const;
    // When set, the SDL calls of the first frame drawn at or after game time recordFrameAt are
    // written to this file (--record-frame).
    std::filesystem::path recordFrameTo;
    double recordFrameAt = 0;
    bool Focused() const { return focused_; }

private:
    // SDL, the window, the renderer and the sprite workers; nothing of the runtime's.
    bool OpenDisplay(const SdlOptions& options, std::string& error);
    // Gives the runtime the screen and the backend's hooks.
    void Attach();
    void DeliverPointer(PointerSample::Kind kind, Vec2 point) { overlays_.Pointer(kind, point); }
    Vec2 WindowToDrawable(float x, float y) const;
    void UpdateScreen();
    void SetPausedState(bool paused);
    void SaveState();
    void AppendFrameTime(DrawList& list);

    Runtime& runtime_;
    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudio audio_;
    OverlayStack overlays_;
    DrawList list_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool screenSaverOff_ = false;
    bool vsync_ = false; // presenting waits for the display
    bool presented_ = false;
    bool readAhead_ = false; // the first scene's pictures were read while the window opened

    // The primary pointer: the mouse or the first finger; whichever began the press owns it.
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    int64_t finger_ = 0;
    void SaveScenePictures(const std::string& scene);
    std::unique_ptr<ScenePictures> scenePictures_; // with a disk cache
    FrameStats stats_;
    double lastListMs_ = 0, lastRenderMs_ = 0;
    bool lastWaited_ = false;
    bool recorded_ = false;
    float frameMs_ = 0;
    float readoutAge_ = 0;
    std::string readout_;
};

} // namespace engine
