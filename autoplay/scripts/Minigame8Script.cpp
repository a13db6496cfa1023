// Lullaby records: a record carried from the top strip onto the gramophone, the lamp switch
// flipped, then the music left to run until the baby sleeps.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace {

using autoplay::Player;

bool OnGramophone(Player& p) {
    engine::SceneObject* place = p.Find("Canvas/Gramophone/Spinner/RecordPlace");
    if (!place) {
        return false;
    }
    for (engine::SceneObject* c : place->Children()) {
        if (!c->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

bool PlayLullaby(Player& p) {
    if (!p.WaitSceneShown(5) || !p.WaitActive("Canvas/TopMenu/Scroll/Content/M07_01", 3)) {
        return false;
    }
    p.Wait(0.5f);
    // A record let go short comes back to its button: try again.
    bool placed = false;
    for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
        if (!p.DragObjectTo("Canvas/TopMenu/Scroll/Content/M07_01",
                            "Canvas/Gramophone/Spinner/RecordPlace", 0.4f, 0.6f)) {
            return false;
        }
        placed = p.WaitUntil([&] { return OnGramophone(p); }, 1.5f, "");
    }
    if (!placed) {
        return p.Stuck("a record on the gramophone");
    }
    if (!p.TapObject("Canvas/Lamp/LampHandle")) {
        return false;
    }
    // 15 s of music from the first record, then the celebration and Next.
    return p.WaitActive("Canvas/ButtonNext", 20);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 8", PlayLullaby);
