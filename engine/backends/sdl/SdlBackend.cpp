#include "engine/backends/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

SdlBackend::SdlBackend(Runtime& runtime) : runtime_(runtime), overlays_(runtime) {
    // A scene change builds the next scene over several frames, a few milliseconds at the end of
    // each, while the one on the screen (the closed cover) keeps drawing.
    runtime_.sceneBuildMsPerFrame = 5;
}

void SdlBackend::OpenAddress(const std::string& url) {
    Log("Open address: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log(std::string("Cannot open the address: ") + SDL_GetError());
    }
}

SdlBackend::~SdlBackend() {
    audio_.Close();
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (screenSaverOff_) {
        SDL_EnableScreenSaver();
    }
    if (sdlStarted_) {
        TTF_Quit();
        SDL_Quit();
    }
}

bool SdlBackend::Open(const SdlOptions& options, std::string& error) {
    if (!OpenDisplay(options, error)) {
        return false;
    }
    Attach();
    return true;
}

bool SdlBackend::Open(const SdlOptions& options, std::string& error,
                      const std::function<void()>& beside) {
    std::exception_ptr thrown;
    bool opened = false;
    {
        // Joined when the block ends, whatever happens on this thread.
        std::jthread worker([&beside, &thrown] {
            try {
                beside();
            } catch (...) {
                thrown = std::current_exception();
            }
        });
        opened = OpenDisplay(options, error);
    }
    if (thrown) {
        std::rethrow_exception(thrown);
    }
    if (opened) {
        Attach();
    }
    return opened;
}

bool SdlBackend::OpenDisplay(const SdlOptions& options, std::string& error) {
    options_ = options;
#if defined(__GLIBC__)
    // Rasterised pictures are megabytes each, made on the workers and freed on this thread once
    // they are textures. A fixed threshold keeps such buffers mapped on their own and returned
    // to the system when freed; by default the threshold rises after the first one and they
    // would then stay resident in the workers' heaps.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    // Every thread that allocates while another holds the heap's lock gets a heap of its own,
    // and each keeps its freed memory: the rasterising workers and the scene's builder would
    // hold one each. Two are enough for them (one alone made a first launch's rasterising
    // slower, the threads then waiting on each other's allocations).
    mallopt(M_ARENA_MAX, 2);
#endif
    // A finger is a finger: no made-up touches from the mouse. (The mouse events SDL makes up
    // from touches are told apart and dropped when they arrive.)
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (options.offscreen) {
        // Over whatever the environment asks for: a screenshot needs no display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // The first scene's pictures (as it drew them last time on a screen this high) are read
    // from the disk cache while SDL opens the window.
    auto rasteriser = std::make_unique<SpriteRasteriser>(
        options.rasterWorkers < 0 ? SpriteRasteriser::DefaultWorkers() : options.rasterWorkers,
        options.spriteCache);
    std::vector<ScenePictures::Use> early;
    if (!options.spriteCache.empty() && !options.offscreen) {
        scenePictures_ = std::make_unique<ScenePictures>(options.spriteCache, options.height);
        if (!options.firstScene.empty()) {
            early = scenePictures_->Load(options.firstScene, true);
        }
        for (const auto& u : early) {
            rasteriser->Submit({u.file.string(), u.file, u.width, u.step, 1});
        }
    }
    stats_.Mark("main");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    if (options.offscreen) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        window_ = SDL_CreateWindow("Baby care", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!sdlRenderer_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlRenderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && window_ != nullptr;
    stats_.Mark("window open");
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    renderer_->SetScreenScale(DrawableSize().y / 1080.0f);
    if (static_cast<int>(DrawableSize().y) != options.height) {
        early.clear(); // another screen: other sizes (what was read is dropped)
    }
    if (scenePictures_) {
        scenePictures_ = std::make_unique<ScenePictures>(options.spriteCache,
                                                         static_cast<int>(DrawableSize().y));
    }
    readAhead_ = !early.empty();
    renderer_->UseRasteriser(std::move(rasteriser), early);
    // SDL keeps the screen awake by itself once a window is open; the game's flag decides.
    screenSaverOff_ = !SDL_IsScreenSaverEnabled();
    return true;
}

void SdlBackend::Attach() {
    if (scenePictures_) {
        runtime_.onSceneComing = [this](const std::string& scene) {
            renderer_->Prefetch(scenePictures_->Load(scene));
        };
    }
    UpdateScreen();
}

bool SdlBackend::OpenAudio(SdlAudio::Source source, bool muted) {
    audio_.SetMuted(muted);
    return audio_.Open(std::move(source));
}

Vec2 SdlBackend::DrawableSize() const {
    int w = options_.width, h = options_.height;
    if (sdlRenderer_) {
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlBackend::WindowToDrawable(float x, float y) const {
    if (!window_) {
        return {x, y};
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 d = DrawableSize();
    if (ww <= 0 || wh <= 0) {
        return {x, y};
    }
    return {x * d.x / static_cast<float>(ww), y * d.y / static_cast<float>(wh)};
}

void SdlBackend::UpdateScreen() {
    Vec2 size = DrawableSize();
    runtime_.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    renderer_->SetScreenScale(Canvas::PixelsPerUnit(runtime_));
    overlays_.SetScreen(size);
}

void SdlBackend::SetPausedState(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    audio_.SetPaused(paused);
    runtime_.SetPaused(paused);
    if (paused) {
        SaveState();
    }
}

void SdlBackend::SaveState() {
    if (onSaveState) {
        onSaveState();
    }
}

bool SdlBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
    }
    return !quit_ && !runtime_.QuitRequested();
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    using K = PointerSample::Kind;
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit_ = true;
        runtime_.Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPausedState(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPausedState(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!focused) {
                // The release may never come (another window took the mouse, the phone rang):
                // the next press must count. The game ends its drags itself when the focus
                // returns.
                mouseHeld_ = fingerHeld_ = false;
            }
            if (focused != focused_) {
                focused_ = focused;
                runtime_.SetFocus(focused);
            }
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            SetPausedState(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) {
                minimised_ = false;
                SetPausedState(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreen();
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) {
            break;
        }
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            overlays_.BackKey();
            break;
        case SDLK_F11:
            if (window_) {
                bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDLK_F3:
            showFrameTime = !showFrameTime;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            fingerHeld_) {
            break;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN && !mouseHeld_) {
            mouseHeld_ = true;
            DeliverPointer(K::Down, WindowToDrawable(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y)));
        } else if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
            mouseHeld_ = false;
            DeliverPointer(K::Up, WindowToDrawable(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) {
            break;
        }
        DeliverPointer(K::Move, WindowToDrawable(static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger is the pointer; others are ignored until it lifts.
        Vec2 size = DrawableSize();
        Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
        if (e.type == SDL_FINGERDOWN) {
            if (fingerHeld_ || mouseHeld_) {
                break;
            }
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            DeliverPointer(K::Down, p);
        } else if (fingerHeld_ && e.tfinger.fingerId == finger_) {
            if (e.type == SDL_FINGERUP) {
                fingerHeld_ = false;
                DeliverPointer(K::Up, p);
            } else {
                DeliverPointer(K::Move, p);
            }
        }
        break;
    }
    default:
        break;
    }
}

namespace {
double MsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

void SdlBackend::SaveScenePictures(const std::string& scene) {
    if (scenePictures_ && renderer_ && !scene.empty()) {
        scenePictures_->Save(scene, renderer_->TakeUsed());
    }
}

std::string SdlBackend::StatsReport() const {
    const SpriteRasteriser& r = renderer_->Rasteriser();
    return stats_.Report(r.Rasterised(), r.FromDisk());
}

void SdlBackend::Frame(float dt, bool draw) {
    Uint64 start = SDL_GetPerformanceCounter();
    std::string sceneBefore = runtime_.SceneName();
    int rastersBefore = renderer_->MainThreadRasterisations();
    UpdateScreen();
    // An overlay that came up during a press takes the pointer from the game.
    overlays_.Update(dt);
    if (runtime_.keepScreenAwake != screenSaverOff_) {
        screenSaverOff_ = runtime_.keepScreenAwake;
        if (screenSaverOff_) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    const bool buildingBefore = runtime_.SceneBuilding();
    runtime_.Step(dt);
    if (!presented_) {
        stats_.Mark("first step");
    }
    frameMs_ = frameMs_ <= 0 ? dt * 1000 : frameMs_ * 0.9f + dt * 100;
    // The readout changes four times a second: readable, and few text pictures to make.
    readoutAge_ += dt;
    if (readoutAge_ >= 0.25f || readout_.empty()) {
        readoutAge_ = 0;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(frameMs_));
        readout_ = text;
    }
    FrameStats::Frame f;
    f.logicMs = MsSince(start);
    f.sceneLoaded = runtime_.SceneName() != sceneBefore;
    f.sceneBuilding = (buildingBefore || runtime_.SceneBuilding()) && !f.sceneLoaded;
    if (f.sceneLoaded) {
        SaveScenePictures(sceneBefore); // what the last scene drew, for its next visit
    }
    f.scene = runtime_.SceneName();
    if (draw) {
        Draw();
        f.listMs = lastListMs_;
        f.renderMs = lastRenderMs_;
        f.texturesMade = renderer_->TexturesMadeLastFrame();
        f.waitedForPictures = lastWaited_;
        f.picturesOnTheirWay = renderer_->Rasteriser().Outstanding() > 0;
        f.picturesMissing = static_cast<int>(renderer_->MissingLastDraw());
        f.mainThreadRasters = renderer_->MainThreadRasterisations() - rastersBefore;
        f.at = FrameStats::SinceLaunchMs() / 1000.0;
        stats_.Add(f);
    }
}

void SdlBackend::AppendFrameTime(DrawList& list) {
    float s = DrawableSize().y / 1080.0f;
    DrawItem& bg = list.Add();
    bg.kind = DrawItem::Kind::SolidRect;
    bg.corners[0] = {0, 0};
    bg.corners[1] = {200 * s, 0};
    bg.corners[2] = {200 * s, 56 * s};
    bg.corners[3] = {0, 56 * s};
    bg.color = {0, 0, 0, 0.5f};
    DrawItem& t = list.Add();
    t.kind = DrawItem::Kind::Text;
    for (int i = 0; i < 4; ++i) {
        t.corners[i] = bg.corners[i] + Vec2{i == 0 || i == 3 ? 12 * s : 0, 0};
    }
    t.text = readout_;
    t.fontPixels = 36 * s;
    t.alignH = 0;
    t.color = {1, 1, 1, 1};
}

void SdlBackend::Draw() {
    UpdateScreen();
    FrameRecording recording;
    bool record = !recordFrameTo.empty() && !recorded_ && runtime_.Time() + 1e-6 >= recordFrameAt;
    if (record) {
        Vec2 size = DrawableSize();
        recording.Begin(static_cast<int>(size.x), static_cast<int>(size.y));
        renderer_->recording = &recording;
    }
    Uint64 start = SDL_GetPerformanceCounter();
    list_.Clear();
    if (buildDrawList) {
        buildDrawList(list_);
    }
    overlays_.AppendDrawItems(list_);
    if (showFrameTime) {
        AppendFrameTime(list_);
    }
    lastListMs_ = MsSince(start);
    if (!presented_) {
        stats_.Mark("draw list");
    }
    start = SDL_GetPerformanceCounter();
    // Long enough for any scene's pictures on a slow machine; a picture that takes longer is
    // left out rather than the program hanging.
    constexpr std::chrono::seconds kCompleteFrameLimit{20};
    // A screenshot makes every finished picture's texture before it draws (else it would draw
    // twice: once to learn what it misses, once more when it is there). The window's first
    // frame makes only what it shows, so that it is on the screen sooner: with the
    // transition's cover closed over the whole screen, the cover and what is above it (the
    // scene's own textures follow in the next frames, behind the cover); it draws, makes what
    // it missed and draws again.
    // Only when the launch read the first scene's pictures while the window opened: on a first
    // launch (nothing in the disk cache, no list of what the scene draws) they are rasterised
    // now, and this run makes and draws them all as before, or the cover would open on
    // missing pictures with a stalled frame (80-130 ms measured with Mesa's CPU rasteriser).
    const double budget = renderer_->textureBudgetMs;
    if (!presented_ && !readAhead_) {
        renderer_->leaveOutHidden = false;
    }
    if (options_.offscreen || (!presented_ && !readAhead_)) {
        renderer_->textureBudgetMs = 1e9;
    } else if (!presented_) {
        renderer_->textureBudgetMs = 0;
        renderer_->ReadyTheCover(list_, kCompleteFrameLimit);
    }
    renderer_->Clear(clearColor);
    renderer_->Draw(list_);
    lastWaited_ = false;
    if (!presented_) {
        stats_.Mark("drawn (" + std::to_string(renderer_->MissingLastDraw()) +
                    " pictures missing)");
    }
    if ((options_.offscreen || !presented_) && renderer_->MissingLastDraw() > 0) {
        lastWaited_ = true;
        if (record) {
            recording.Begin(static_cast<int>(DrawableSize().x), static_cast<int>(DrawableSize().y));
        }
        if (!renderer_->WaitForSprites(kCompleteFrameLimit)) {
            Log("Some pictures were not ready in time for the frame");
        }
        if (!presented_) {
            stats_.Mark("pictures ready");
        }
        renderer_->Clear(clearColor);
        renderer_->Draw(list_);
    }
    renderer_->textureBudgetMs = budget;
    SDL_RenderPresent(sdlRenderer_);
    lastRenderMs_ = MsSince(start);
    presented_ = true;
    stats_.Presented();
    if (record) {
        renderer_->recording = nullptr;
        recorded_ = true;
        std::string error;
        if (recording.Save(recordFrameTo, error)) {
            Log("Recorded the frame at " + std::to_string(runtime_.Time()) + " s (" +
                std::to_string(recording.Calls()) + " draw calls) to " + recordFrameTo.string());
        } else {
            Log(error);
        }
    }
}

int SdlBackend::Run(double maxSeconds) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // Counted here, not on the runtime's clock, which stands still while the runtime is held.
    double ran = 0;
    while (PumpEvents() && (maxSeconds < 0 || ran < maxSeconds)) {
        if (paused_) {
            // In the background the game stands still and the clock with it.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a debugger, a slow disk) is not replayed as seconds of game time.
        float dt = std::min(0.25f, static_cast<float>(now - last) / static_cast<float>(freq));
        last = now;
        ran += dt;
        Frame(dt);
        if (afterFrame) {
            afterFrame();
        }
        // Never faster than the display's rhythm, or 120 frames a second without one: some
        // drivers claim to wait for the display and do not, and a spinning loop only burns
        // the battery.
        float minFrame = vsync_ ? 1.0f / 240 : 1.0f / 120;
        float spent =
            static_cast<float>(SDL_GetPerformanceCounter() - now) / static_cast<float>(freq);
        if (spent < minFrame) {
            SDL_Delay(static_cast<Uint32>((minFrame - spent) * 1000));
        }
    }
    SaveState();
    // What the scene on the screen drew, for the next launch that starts there.
    SaveScenePictures(runtime_.SceneName());
    return 0;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    Vec2 size = DrawableSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    // The picture is of the game, not of its transparency: opaque.
    if (ok) {
        auto* px = static_cast<Uint8*>(shot->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                px[y * shot->pitch + x * 4 + 3] = 255;
            }
        }
        ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    }
    if (!ok) {
        error = file.string() + ": " + SDL_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
