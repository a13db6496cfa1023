// The game in the page: what app/main.cpp does for the desktop program, for the WebAssembly
// module. The page's script (web/main.js) holds the assets in its file tree below /assets and
// the saved preferences below /prefs (kept in the browser's local storage).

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
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterAllTypes.h"
#include "game/overlays/HouseOverlays.h"
#include "game/state/GameData.h"
#include "game/state/MinigameScenes.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace engine;

constexpr const char* kFirstScene = "Intro";

struct WebGame {
    Runtime runtime;
    WebBackend backend{runtime};
    // The house adverts and the grown-ups' gate, as on the desktop; addresses open in a new tab.
    std::unique_ptr<game::HouseOverlays> overlays;
};

std::unique_ptr<WebGame> gGame;

} // namespace

namespace engine {

bool StartWebGame(const WebStartOptions& options) {
    if (gGame) {
        return false; // one game per page
    }
    SetAssetRoot("/assets");
    game::RegisterAllTypes();
    // The autoplay is a repeatable run that keeps its preferences in memory, as on the desktop.
    Random::Seed(options.seed ? options.seed : options.autoplay ? 1 : std::random_device{}());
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
    gGame->overlays =
        std::make_unique<game::HouseOverlays>(rt, backend.Overlays(), &WebBackend::OpenAddress);
    if (!game::MinigameScenes::StartAt(rt, kFirstScene)) {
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

// What the page's tests read of the game (never input): "scene"; "object PATH" (its place on
// the screen in drawable pixels, y down, whether it is active and whether it is shown); "children
// PATH" (how many live children it has); "firstchild PATH" (the path of the first); "gate" (whether
// the grown-ups' gate is shown, and where the keys of its answer are, in order); "offered" (the
// minigames on the selection screen); "pref KEY". The query goes into bc_probe_buffer(); the answer
// is a line of JSON.
namespace {

char gProbeQuery[1024];
std::string gProbeAnswer;

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string Probe(const std::string& query) {
    if (!gGame) {
        return "null";
    }
    Runtime& rt = gGame->runtime;
    std::string verb = query.substr(0, query.find(' '));
    std::string arg = query.size() > verb.size() ? query.substr(verb.size() + 1) : "";
    std::ostringstream out;
    if (verb == "scene") {
        out << Quoted(rt.SceneName());
    } else if (verb == "object" || verb == "children" || verb == "firstchild") {
        SceneObject* o = rt.Find(arg);
        if (!o || o->IsDestroyed()) {
            return "null";
        }
        if (verb == "firstchild") {
            for (SceneObject* c : o->Children()) {
                if (!c->IsDestroyed()) {
                    return Quoted(c->Path());
                }
            }
            return "null";
        }
        if (verb == "children") {
            int n = 0;
            for (SceneObject* c : o->Children()) {
                n += c->IsDestroyed() ? 0 : 1;
            }
            out << n;
        } else {
            Vec3 p = o->Position();
            Vec2 at{p.x, p.y};
            if (Camera* cam = Camera::Main()) {
                Vec3 s = cam->WorldToScreenPoint(p);
                at = {s.x, s.y};
            }
            // Shown: active and on the screen (a popup slid away is active but not shown).
            bool shown = o->ActiveInHierarchy() && at.x >= 0 && at.y >= 0 &&
                         at.x <= float(rt.ScreenWidth()) && at.y <= float(rt.ScreenHeight());
            out << "{\"x\":" << at.x << ",\"y\":" << float(rt.ScreenHeight()) - at.y
                << ",\"active\":" << (o->ActiveInHierarchy() ? "true" : "false")
                << ",\"shown\":" << (shown ? "true" : "false") << "}";
        }
    } else if (verb == "gate") {
        if (!gGame->overlays) {
            return "null";
        }
        const game::ParentalGate& gate = gGame->overlays->Gate();
        out << "{\"shown\":" << (gate.IsShown() ? "true" : "false") << ",\"keys\":[";
        for (int i = 0; i < game::ParentalGate::kDigits; ++i) {
            Vec2 key = gate.KeyCentre(gate.Challenge()[static_cast<size_t>(i)]);
            out << (i ? "," : "") << "{\"x\":" << key.x << ",\"y\":" << key.y << "}";
        }
        out << "]}";
    } else if (verb == "offered") {
        out << "[";
        for (size_t i = 0; i < game::GameData::activeMinigames.size(); ++i) {
            out << (i ? "," : "") << game::GameData::activeMinigames[i];
        }
        out << "]";
    } else if (verb == "pref") {
        auto& prefs = PreferenceStore::Instance();
        if (!prefs.HasKey(arg)) {
            return "null";
        }
        out << "{\"int\":" << prefs.GetInt(arg, 0) << ",\"string\":" << Quoted(prefs.GetString(arg))
            << "}";
    } else {
        return "null";
    }
    return out.str();
}

} // namespace

extern "C" __attribute__((export_name("bc_probe_buffer"))) char* bc_probe_buffer() {
    return gProbeQuery;
}

extern "C" __attribute__((export_name("bc_probe"))) const char* bc_probe(int length) {
    gProbeAnswer = Probe(std::string(
        gProbeQuery, static_cast<size_t>(std::clamp(length, 0, int(sizeof gProbeQuery)))));
    return gProbeAnswer.c_str();
}
