// The babycare program: reads the command line, picks the backend (a window, a screenshot or
// headless), opens the preferences and starts the first scene.

#include "app/CommandLine.h"
#include "app/SampleScene.h"
#include "app/SceneStart.h"
#include "autoplay/Driver.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/RasterCache.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/overlays/HouseOverlays.h"
#include "game/screens/LevelTransition.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The game's first scene; while its file is not there the sample scene runs instead.
constexpr const char* kGameFirstScene = "Intro";

int Fail(const std::string& message) {
    std::fprintf(stderr, "babycare: %s\n", message.c_str());
    return 1;
}

int CheckAssets() {
    // Every scene the game loads by name, and nothing else in scenes/.
    static const std::vector<std::string> kScenes = {
        "Intro",      "Splash",     "HomeScene",  "SelectMinigame", "Minigame 1",
        "Minigame 2", "Minigame 3", "Minigame 4", "Minigame 5A",    "Minigame 5B",
        "Minigame 6", "Minigame 7", "Minigame 8", "TransitionScene"};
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

std::string FirstScene(const app::CommandLine& cl) {
    if (!cl.scene.empty()) {
        return cl.scene;
    }
    std::error_code ec;
    if (std::filesystem::exists(SceneLoader::ScenePath(kGameFirstScene), ec)) {
        return kGameFirstScene;
    }
    return app::SampleScene::kName;
}

bool StartScene(Runtime& rt, const app::CommandLine& cl) {
    std::string scene = FirstScene(cl);
    app::PrepareGameStateFor(scene);
    if (!rt.LoadSceneNow(scene)) {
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

int RunWindow(Runtime& rt, const app::CommandLine& cl) {
    SdlBackend backend(rt);
    SdlOptions options;
    options.width = cl.width > 0 ? cl.width : 1280;
    options.height = cl.height > 0 ? cl.height : 720;
    options.fullscreen = cl.fullscreen;
    options.spriteCache = RasterCache::UserFolder();
    options.firstScene = FirstScene(cl);
    std::string error;
    if (!backend.Open(options, error) || SDL_GetNumVideoDisplays() < 1) {
        return Fail("no display to open a window on (" + error +
                    "); use --headless or --screenshot FILE");
    }
    auto overlays = InstallHouseOverlays(rt, backend);
    backend.buildDrawList = [&rt](DrawList& list) { BuildGameDrawList(rt, list); };
    backend.onSaveState = [] { PreferenceStore::Instance().Save(); };
    Mixer::Shared().SetMasterMute(cl.mute);
    if (!cl.mute) {
        backend.OpenAudio([](float* out, int frames) { Mixer::Shared().Render(out, frames); },
                          false);
    }
    if (!StartScene(rt, cl)) {
        return 1;
    }
    backend.recordFrameTo = cl.recordFrame;
    backend.recordFrameAt = cl.at;
    // A scripted tour for measuring scene changes: the game's own transition, 5 s apart.
    size_t visited = 0;
    backend.afterFrame = [&] {
        constexpr double kApart = 5;
        auto* transition = game::LevelTransition::Instance();
        if (visited < cl.visit.size() && transition &&
            rt.Time() >= kApart * static_cast<double>(visited + 1)) {
            app::PrepareGameStateFor(cl.visit[visited]);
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
    if (cl.checkAssets) {
        return CheckAssets();
    }
    Random::Seed(cl.hasSeed                                ? cl.seed
                 : (cl.headless || !cl.screenshot.empty()) ? 1
                                                           : std::random_device{}());
    // An autoplay run without --prefs keeps its preferences in memory: a demo must not
    // collect the player's daily reward or answer the rate prompt for them.
    if (!cl.autoplay || !cl.prefsDir.empty()) {
        OpenPreferences(cl);
    }

    Runtime rt;
    InstallSceneFiles(rt);
    app::SampleScene::Register(rt);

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
