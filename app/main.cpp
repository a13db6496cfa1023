// The babycare program: reads the command line, picks the backend (a window, a screenshot or
// headless), opens the preferences and starts the first scene.

#include "app/CommandLine.h"
#include "app/QuietAlsa.h"
#include "app/QuitSignal.h"
#include "autoplay/Driver.h"
#include "autoplay/Monkey.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/RasterCache.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/NewRun.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterAllTypes.h"
#include "game/overlays/HouseOverlays.h"
#include "game/screens/LevelTransition.h"
#include "game/state/MinigameScenes.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

// The game's first scene: it also sets up the services every later scene uses (the sound, the
// back key), so a run started at another scene passes through it first.
constexpr const char* kGameFirstScene = "Intro";

int Fail(const std::string& message) {
    std::fprintf(stderr, "babycare: %s\n", message.c_str());
    return 1;
}

int CheckAssets() {
    // Every scene the game loads by name, and nothing else in scenes/.
    const std::vector<std::string> kScenes = game::MinigameScenes::GameScenes();
    std::vector<std::string> errors;
    bool ok = ValidateAllAssets(errors, kScenes);
    for (const std::string& scene : kScenes) {
        if (!std::filesystem::exists(SceneLoader::ScenePath(scene))) {
            errors.push_back("scenes/" + scene + ".json: missing (the game loads this scene)");
        }
    }
    // The program's own pictures and font, beside the game's scenes.
    game::HouseOverlays::CheckPictures(errors);
    std::filesystem::path font = AssetRoot() / "fonts" / SdlRenderer::kDefaultFont;
    if (!std::filesystem::exists(font)) {
        errors.push_back("fonts/" + std::string(SdlRenderer::kDefaultFont) + ": missing");
    } else if (TTF_Init() == 0) {
        // Opened as the renderer opens it: a file that is there but no font is an error too.
        if (TTF_Font* f = TTF_OpenFont(font.string().c_str(), 24)) {
            TTF_CloseFont(f);
        } else {
            errors.push_back("fonts/" + std::string(SdlRenderer::kDefaultFont) + ": not a font (" +
                             TTF_GetError() + ")");
        }
        TTF_Quit();
    }
    for (auto& e : errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!ok || !errors.empty()) {
        std::fprintf(stderr, "babycare: %zu asset error(s)\n", errors.size());
        return 1;
    }
    std::printf("babycare: every scene and prefab loads\n");
    return 0;
}

void OpenPreferences(const app::CommandLine& cl) {
    std::filesystem::path dir = cl.prefsDir;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("studio", "babycare")) {
            dir = pref;
            SDL_free(pref);
        }
    }
    if (!dir.empty()) {
        PreferenceStore::Instance().Open(dir);
    } else {
        Log("No preference folder: preferences last for this run only");
    }
}

// The assets folder and the game's first scene are there, or the program cannot run at all.
bool AssetsThere(std::string& error, bool firstScene) {
    std::error_code ec;
    if (!std::filesystem::is_directory(AssetRoot(), ec)) {
        error =
            "no assets folder at " + AssetRoot().string() + " (BABYCARE_ASSETS names another one)";
        return false;
    }
    if (firstScene &&
        !std::filesystem::is_regular_file(SceneLoader::ScenePath(kGameFirstScene), ec)) {
        error = "the game's first scene is missing: " +
                SceneLoader::ScenePath(kGameFirstScene).string();
        return false;
    }
    return true;
}

std::string FirstScene(const app::CommandLine& cl) {
    return cl.scene.empty() ? kGameFirstScene : cl.scene;
}

bool StartScene(Runtime& rt, const app::CommandLine& cl) {
    const std::string scene = FirstScene(cl);
    if (!game::MinigameScenes::StartAt(rt, scene)) {
        Fail("cannot start the scene \"" + scene + "\"");
        return false;
    }
    return true;
}

void BuildGameDrawList(Runtime& rt, DrawList& list) {
    if (auto* ui = rt.FindSystem<UiSystem>()) {
        ui->BuildDrawList(list);
    }
}

// The headless screen is the window's size when one is asked for (the standard 16:9 else), so
// the scripted pointer reaches what a finger on that screen would.
void SetHeadlessScreen(Runtime& rt, const app::CommandLine& cl) {
    if (cl.width > 0 && cl.height > 0) {
        rt.SetScreenSize(cl.width, cl.height);
    }
}

int RunHeadless(Runtime& rt, const app::CommandLine& cl) {
    if (cl.runFor < 0) {
        return Fail("--headless needs --run-for SECONDS (or --autoplay)");
    }
    HeadlessBackend backend(rt);
    SetHeadlessScreen(rt, cl);
    if (!StartScene(rt, cl)) {
        return 1;
    }
    backend.RunFor(cl.runFor);
    PreferenceStore::Instance().Save();
    return rt.HasSceneLoadError() ? 1 : 0;
}

// The house adverts and the grown-ups' gate above the game; addresses open in the system's
// browser.
std::unique_ptr<game::HouseOverlays> InstallHouseOverlays(Runtime& rt, SdlBackend& backend) {
    return std::make_unique<game::HouseOverlays>(rt, backend.Overlays(), &SdlBackend::OpenAddress);
}

int RunScreenshot(Runtime& rt, const app::CommandLine& cl) {
    SdlBackend backend(rt);
    SdlOptions options;
    options.offscreen = true;
    options.spriteCache = RasterCache::UserFolder();
    options.width = cl.width > 0 ? cl.width : 1920;
    options.height = cl.height > 0 ? cl.height : 1080;
    std::string error;
    if (!backend.Open(options, error)) {
        return Fail(error);
    }
    auto overlays = InstallHouseOverlays(rt, backend);
    backend.buildDrawList = [&rt](DrawList& list) { BuildGameDrawList(rt, list); };
    if (!StartScene(rt, cl)) {
        return 1;
    }
    // The deterministic clock of the headless runs: whole frames of 1/60 s.
    constexpr float kFrame = 1.0f / 60.0f;
    int frames = static_cast<int>(std::lround(cl.at / kFrame));
    for (int i = 0; i < frames && !rt.QuitRequested(); ++i) {
        backend.Frame(kFrame, false);
    }
    if (frames == 0) {
        backend.Frame(kFrame, false);
    }
    PreferenceStore::Instance().Save();
    if (app::QuitSignal::Received()) {
        return Fail("ended by a signal before the frame at " + std::to_string(cl.at) + " s");
    }
    backend.Draw();
    if (!backend.SaveScreenshot(cl.screenshot, error)) {
        return Fail("cannot write the screenshot: " + error);
    }
    std::printf("babycare: %s (%dx%d, %.2f s)\n", cl.screenshot.c_str(), options.width,
                options.height, rt.Time());
    return rt.HasSceneLoadError() ? 1 : 0;
}

// The scripted playthrough on the deterministic clock; with --screenshot, the frame at game
// time --at of that run is rendered offscreen and the run ends there.
int RunAutoplay(Runtime& rt, const app::CommandLine& cl) {
    HeadlessBackend headless(rt);
    SetHeadlessScreen(rt, cl);
    autoplay::Driver driver(rt, headless);
    driver.onLine = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    std::unique_ptr<SdlBackend> renderer;
    bool shot = false;
    std::string error;
    if (!cl.screenshot.empty()) {
        renderer = std::make_unique<SdlBackend>(rt);
        SdlOptions options;
        options.offscreen = true;
        options.spriteCache = RasterCache::UserFolder();
        options.width = cl.width > 0 ? cl.width : 1920;
        options.height = cl.height > 0 ? cl.height : 1080;
        if (!renderer->Open(options, error)) {
            return Fail(error);
        }
        renderer->buildDrawList = [&rt](DrawList& list) { BuildGameDrawList(rt, list); };
        headless.afterFrame = [&] {
            if (!shot && rt.Time() + 1e-6 >= cl.at) {
                shot = true;
                renderer->Draw();
                if (!renderer->SaveScreenshot(cl.screenshot, error)) {
                    error = "cannot write the screenshot: " + error;
                }
                rt.Quit(); // the picture is what was asked for
            }
        };
    }
    int status = driver.Run(cl.only);
    PreferenceStore::Instance().Save();
    if (renderer && !shot && app::QuitSignal::Received()) {
        return Fail("ended by a signal before the frame at " + std::to_string(cl.at) + " s");
    }
    if (renderer) {
        if (!shot) {
            return Fail("the autoplay run ended before " + std::to_string(cl.at) + " s");
        }
        if (!error.empty()) {
            return Fail(error);
        }
        std::printf("babycare: %s (%.2f s of the autoplay run)\n", cl.screenshot.c_str(),
                    rt.Time());
        return 0;
    }
    return rt.HasSceneLoadError() ? 1 : status;
}

// One of many runs in one process (the seed sweep, the monkey): the game's statics back at their
// start, the seed, preferences in memory and empty; then, on the run's new runtime, the scene
// files, the signal watch and the screen.
void NewToolRun(uint64_t seed) {
    NewRun();
    Random::Seed(seed);
    PreferenceStore::Instance().Reset();
}

void PrepareToolRuntime(Runtime& rt, const app::CommandLine& cl) {
    InstallSceneFiles(rt);
    app::QuitSignal::Watch(rt);
    SetHeadlessScreen(rt, cl);
}

// The whole autoplay once per seed, each from a new run with preferences in memory; one line
// per failing seed with what was not completed, then the failing seeds.
int RunSeedSweep(const app::CommandLine& cl) {
    std::vector<uint64_t> failing;
    uint64_t done = 0;
    for (uint64_t seed = cl.firstSeed; seed <= cl.lastSeed && !app::QuitSignal::Received();
         ++seed) {
        NewToolRun(seed);
        Runtime rt;
        PrepareToolRuntime(rt, cl);
        HeadlessBackend headless(rt);
        autoplay::Driver driver(rt, headless);
        const bool logging = LogEnabled();
        SetLogEnabled(false);
        const int status = driver.Run(cl.only);
        SetLogEnabled(logging);
        if (app::QuitSignal::Received()) {
            break;
        }
        ++done;
        if (status != 0 || rt.HasSceneLoadError()) {
            failing.push_back(seed);
            for (const std::string& line : driver.Lines()) {
                if (line.find(": completed in ") == std::string::npos) {
                    std::printf("seed %llu: %s\n", static_cast<unsigned long long>(seed),
                                line.c_str());
                }
            }
            std::fflush(stdout);
        }
    }
    std::string seeds;
    for (uint64_t seed : failing) {
        seeds += ' ';
        seeds += std::to_string(seed);
    }
    std::printf("autoplay: %llu of %llu seeds completed every minigame%s%s\n",
                static_cast<unsigned long long>(done - failing.size()),
                static_cast<unsigned long long>(done),
                failing.empty() ? "" : "; failing seeds:", seeds.c_str());
    if (app::QuitSignal::Received()) {
        std::printf("autoplay: ended by a signal after %llu seeds\n",
                    static_cast<unsigned long long>(done));
        return 1;
    }
    return failing.empty() ? 0 : 1;
}

// Where the monkey was, for the line a crash prints: written before each event, read by the
// fatal signal's handler.
char gMonkeyWhere[256] = "monkey: crash before its first event\n";

extern "C" void OnMonkeyCrash(int signal) {
    const ssize_t written = write(2, gMonkeyWhere, std::strlen(gMonkeyWhere));
    (void)written;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Random input, the events shared out over the scenes (or all on --scene NAME), each scene
// from a new run started there; a game that quits (the home screen's exit) starts again where
// it was. After each scene's events the game must still lead home and its minigame complete.
int RunMonkey(const app::CommandLine& cl) {
    std::vector<std::string> scenes;
    if (!cl.scene.empty()) {
        scenes.push_back(cl.scene);
    } else {
        for (const std::string& scene : game::MinigameScenes::GameScenes()) {
            if (scene != "TransitionScene") { // only ever between two others
                scenes.push_back(scene);
            }
        }
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(sig, OnMonkeyCrash);
    }
    const uint64_t seed = cl.hasSeed ? cl.seed : 1;
    const int64_t each = std::max<int64_t>(1, cl.events / static_cast<int64_t>(scenes.size()));
    int64_t total = 0, restarts = 0;
    double longest = 0;
    SetLogEnabled(false);
    for (size_t s = 0; s < scenes.size() && !app::QuitSignal::Received(); ++s) {
        for (int64_t left = each; left > 0 && !app::QuitSignal::Received();) {
            const uint64_t runSeed = seed * 1000003 + s * 101 + static_cast<uint64_t>(restarts);
            NewToolRun(runSeed);
            Runtime rt;
            PrepareToolRuntime(rt, cl);
            HeadlessBackend headless(rt);
            if (!game::MinigameScenes::StartAt(rt, scenes[s])) {
                return Fail("monkey: cannot start the scene \"" + scenes[s] + "\"");
            }
            autoplay::Monkey monkey(rt, headless, runSeed);
            monkey.beforeEvent = [&](int64_t event, const std::string& scene) {
                std::snprintf(gMonkeyWhere, sizeof gMonkeyWhere,
                              "monkey: crash in event %lld of the run from \"%s\" (now in "
                              "\"%s\"), seed %llu\n",
                              static_cast<long long>(event), scenes[s].c_str(), scene.c_str(),
                              static_cast<unsigned long long>(seed));
            };
            const bool ok = monkey.Play(left);
            left -= monkey.played;
            total += monkey.played;
            longest = std::max(longest, monkey.longestFrame);
            const bool quitByGame = rt.QuitRequested() && !app::QuitSignal::Received();
            if (ok && !quitByGame && !app::QuitSignal::Received()) {
                std::snprintf(gMonkeyWhere, sizeof gMonkeyWhere,
                              "monkey: crash after the events of the run from \"%s\", seed "
                              "%llu\n",
                              scenes[s].c_str(), static_cast<unsigned long long>(seed));
                if (monkey.CheckPlayable()) {
                    break;
                }
            }
            if (!monkey.failure.empty()) {
                std::printf("monkey: seed %llu, the run from \"%s\": %s\n",
                            static_cast<unsigned long long>(seed), scenes[s].c_str(),
                            monkey.failure.c_str());
                return 1;
            }
            restarts += quitByGame ? 1 : 0;
        }
    }
    std::printf("monkey: seed %llu, %lld events over %zu scene(s), %lld restart(s) after the game "
                "quit: no crash, no hang, no soft-lock (longest frame %.0f ms)%s\n",
                static_cast<unsigned long long>(seed), static_cast<long long>(total), scenes.size(),
                static_cast<long long>(restarts), longest * 1000,
                app::QuitSignal::Received() ? "; ended by a signal" : "");
    return app::QuitSignal::Received() ? 1 : 0;
}

// SDL falls back on a video driver that shows nothing when there is no display; a window there
// is only right when that driver was asked for (SDL_VIDEODRIVER).
bool RealDisplay(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return true;
    }
    if (asked && std::strstr(asked, driver)) {
        return true;
    }
    error = "only SDL's \"" + std::string(driver) + "\" video driver, which shows nothing";
    return false;
}

int RunWindow(Runtime& rt, const app::CommandLine& cl) {
    SdlBackend backend(rt);
    SdlOptions options;
    options.width = cl.width > 0 ? cl.width : 1280;
    options.height = cl.height > 0 ? cl.height : 720;
    options.fullscreen = cl.fullscreen;
    options.spriteCache = RasterCache::UserFolder();
    options.firstScene = FirstScene(cl);
    // The first scene is built on another thread while SDL opens the window (the two take about
    // as long). The scene sees the asked size until the window's own reaches it at the first
    // frame, before the first step that counts; the layout follows the screen each frame.
    // What the scene's build may reach is set up before it: the overlays (the adverts'
    // banner) and the mute.
    rt.SetScreenSize(options.width, options.height);
    auto overlays = InstallHouseOverlays(rt, backend);
    Mixer::Shared().SetMasterMute(cl.mute);
    bool started = false;
    FrameStats::Clock::time_point builtAt{};
    auto build = [&] {
        started = StartScene(rt, cl);
        builtAt = FrameStats::Clock::now();
    };
    std::string error;
    const bool opened = backend.Open(options, error, build);
    if (!opened || SDL_GetNumVideoDisplays() < 1 || !RealDisplay(error)) {
        return Fail("no display to open a window on (" + error +
                    "); use --headless or --screenshot FILE");
    }
    backend.Stats().Mark("scene built beside it", builtAt);
    if (!started) {
        return 1;
    }
    backend.buildDrawList = [&rt](DrawList& list) { BuildGameDrawList(rt, list); };
    backend.onSaveState = [] { PreferenceStore::Instance().Save(); };
    if (!cl.mute) {
        app::QuietAlsa::Install();
        backend.OpenAudio([](float* out, int frames) { Mixer::Shared().Render(out, frames); },
                          false);
    }
    backend.Stats().Mark("game set up");
    backend.recordFrameTo = cl.recordFrame;
    backend.recordFrameAt = cl.at;
    // A scripted tour for measuring scene changes: the game's own transition, 5 s apart.
    size_t visited = 0;
    backend.afterFrame = [&] {
        constexpr double kApart = 5;
        auto* transition = game::LevelTransition::Instance();
        if (visited < cl.visit.size() && transition &&
            rt.Time() >= kApart * static_cast<double>(visited + 1)) {
            game::MinigameScenes::PrepareFor(cl.visit[visited]);
            transition->HideSceneAndLoadNext(cl.visit[visited]);
            ++visited;
        }
    };
    int status = backend.Run(cl.runFor);
    if (cl.stats) {
        std::fputs(backend.StatsReport().c_str(), stdout);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "babycare: %s\n%s", error.c_str(), app::CommandLine::Usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    // The asset check reports a missing first scene among its own findings.
    if (!AssetsThere(error, !cl.checkAssets)) {
        return Fail(error);
    }
    game::RegisterAllTypes();
    if (cl.checkAssets) {
        return CheckAssets();
    }
    const bool window = !cl.autoplay && !cl.headless && !cl.monkey && cl.screenshot.empty();
    // The window keeps SDL's handlers (a signal becomes its quit event); every other mode
    // reads the signal itself at its next frame.
    if (!window) {
        app::QuitSignal::Install();
    }
    if (cl.seedSweep) {
        return RunSeedSweep(cl);
    }
    if (cl.monkey) {
        return RunMonkey(cl);
    }
    Random::Seed(cl.hasSeed ? cl.seed : !window ? 1 : std::random_device{}());
    // Tool runs (autoplay, headless, screenshots, the monkey) keep their preferences in memory
    // unless --prefs is given: a demo or a picture must not collect the player's daily reward,
    // answer the rate prompt for them or count as a game start.
    if (window || !cl.prefsDir.empty()) {
        OpenPreferences(cl);
    }

    Runtime rt;
    InstallSceneFiles(rt);
    app::QuitSignal::Watch(rt);

    if (cl.autoplay) {
        return RunAutoplay(rt, cl);
    }
    if (cl.headless) {
        return RunHeadless(rt, cl);
    }
    if (!cl.screenshot.empty()) {
        return RunScreenshot(rt, cl);
    }
    return RunWindow(rt, cl);
}
