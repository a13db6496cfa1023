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
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerRouter.h"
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
#include <string>
#include <vector>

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
    // A scene asked for in the address is one of the game's own, never a path.
    const std::string first = options.scene.empty() ? kFirstScene : options.scene;
    const std::vector<std::string> known = game::MinigameScenes::GameScenes();
    if (std::find(known.begin(), known.end(), first) == known.end()) {
        Log("no scene \"" + first + "\" in this game");
        return false;
    }
    if (!game::MinigameScenes::StartAt(rt, first)) {
        Log("cannot start the scene \"" + first + "\"");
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

// What the page's tests read of the game (never input): "scene"; "clock" (frames stepped, the
// game's time, whether the page's pause or the turn-me screen holds it); "object PATH" (its place
// on the screen in drawable pixels, y down, whether it is active and whether it is shown);
// "children PATH" (how many live children it has); "firstchild PATH" (the path of the first);
// "gate" (whether the grown-ups' gate is shown, and where the keys of its answer are, in order);
// "offered" (the minigames on the selection screen); "corner" (the grown-ups' corner: its button,
// whether it is open and where its controls are, in the order of GrownUpsCorner::Control); "turnme"
// (whether the turn-me screen is up); "pref KEY"; "targets" (what takes a press, see below). The
// query goes into bc_probe_buffer(); the answer is a line of JSON.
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
    } else if (verb == "clock") {
        out << "{\"frames\":" << rt.FrameCount() << ",\"time\":" << rt.Time()
            << ",\"paused\":" << (gGame->backend.Paused() ? "true" : "false")
            << ",\"held\":" << (rt.Held() ? "true" : "false") << "}";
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
    } else if (verb == "targets") {
        // What takes a press now, top-most last: the object that answers it and its box on the
        // screen (drawable pixels, y down), joined over its graphics.
        std::vector<UiSystem::HitArea> areas;
        if (auto* ui = rt.FindSystem<UiSystem>()) {
            ui->HitAreas(areas);
        }
        std::vector<std::pair<const SceneObject*, PixelRect>> targets;
        for (const UiSystem::HitArea& a : areas) {
            const SceneObject* h =
                PointerRouter::FindHandler(const_cast<SceneObject*>(a.graphic->Object()), ~0u);
            if (!h || a.box.w < 1 || a.box.h < 1) {
                continue;
            }
            auto it = std::find_if(targets.begin(), targets.end(),
                                   [&](const auto& t) { return t.first == h; });
            if (it == targets.end()) {
                targets.push_back({h, a.box});
                continue;
            }
            PixelRect& r = it->second;
            float x1 = std::max(r.x + r.w, a.box.x + a.box.w);
            float y1 = std::max(r.y + r.h, a.box.y + a.box.h);
            r.x = std::min(r.x, a.box.x);
            r.y = std::min(r.y, a.box.y);
            r.w = x1 - r.x;
            r.h = y1 - r.y;
        }
        out << "[";
        for (size_t i = 0; i < targets.size(); ++i) {
            const PixelRect& r = targets[i].second;
            out << (i ? "," : "") << "{\"path\":" << Quoted(targets[i].first->Path())
                << ",\"button\":" << (targets[i].first->GetComponent<Button>() ? "true" : "false")
                << ",\"x\":" << r.x << ",\"y\":" << r.y << ",\"w\":" << r.w << ",\"h\":" << r.h
                << "}";
        }
        out << "]";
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
    } else if (verb == "corner") {
        if (!gGame->overlays) {
            return "null";
        }
        const game::GrownUpsCorner& corner = gGame->overlays->Corner();
        Vec2 button = corner.ButtonCentre();
        out << "{\"button\":" << (corner.ButtonShown() ? "true" : "false") << ",\"x\":" << button.x
            << ",\"y\":" << button.y << ",\"open\":" << (corner.IsOpen() ? "true" : "false")
            << ",\"controls\":[";
        for (int c = 0; c <= static_cast<int>(game::GrownUpsCorner::Control::Close); ++c) {
            Vec2 at = corner.ControlCentre(static_cast<game::GrownUpsCorner::Control>(c));
            out << (c ? "," : "") << "{\"x\":" << at.x << ",\"y\":" << at.y << "}";
        }
        out << "]}";
    } else if (verb == "turnme") {
        out << (gGame->overlays && gGame->overlays->TurnMe().Shown() ? "true" : "false");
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
