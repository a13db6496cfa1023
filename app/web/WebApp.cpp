// The game in the page: what app/main.cpp does for the desktop program, for the WebAssembly
// module. The page's script (web/main.js) holds the assets in its file tree below /assets and
// the saved preferences below /prefs (kept in the browser's local storage).

#include "app/SceneStart.h"
#include "autoplay/Driver.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/web/WebExports.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <memory>
#include <random>

namespace {

using namespace engine;

constexpr const char* kFirstScene = "Intro";

struct WebGame {
    Runtime runtime;
    WebBackend backend{runtime};
};

std::unique_ptr<WebGame> gGame;

} // namespace

namespace engine {

bool StartWebGame(const WebStartOptions& options) {
    if (gGame) {
        return false; // one game per page
    }
    SetAssetRoot("/assets");
    // The autoplay is a repeatable run that keeps its preferences in memory, as on the desktop.
    Random::Seed(options.autoplay ? 1 : std::random_device{}());
    if (!options.autoplay) {
        PreferenceStore::Instance().Open("/prefs");
    }
    gGame = std::make_unique<WebGame>();
    Runtime& rt = gGame->runtime;
    WebBackend& backend = gGame->backend;
    InstallSceneFiles(rt);
    backend.Resize(options.width, options.height, options.pixelRatio);
    backend.buildDrawList = [&rt](DrawList& list) {
        if (auto* ui = rt.FindSystem<UiSystem>()) {
            ui->BuildDrawList(list);
        }
    };
    backend.onSaveState = [] { PreferenceStore::Instance().Save(); };
    Mixer::Shared().SetMasterMute(options.mute);
    backend.audioSource = [](float* out, int frames) { Mixer::Shared().Render(out, frames); };
    if (options.autoplay) {
        return true; // the playthrough loads its scenes itself
    }
    app::PrepareGameStateFor(kFirstScene);
    if (!rt.LoadSceneNow(kFirstScene)) {
        Log(std::string("cannot start the scene \"") + kFirstScene + "\"");
        return false;
    }
    return true;
}

int RunWebAutoplay() {
    if (!gGame) {
        return 1;
    }
    Runtime& rt = gGame->runtime;
    HeadlessBackend headless(rt);
    autoplay::Driver driver(rt, headless);
    driver.onLine = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    int status = driver.Run();
    gGame->backend.BuildDrawData();
    return rt.HasSceneLoadError() ? 1 : status;
}

} // namespace engine
