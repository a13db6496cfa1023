// Tidying toys: each toy carried to a free place of the shelf whose sample shows its picture.

#include "autoplay/Player.h"
#include "autoplay/ScriptRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

#include <string>

namespace {

using autoplay::Player;
using engine::SceneObject;

std::string ShelfPath(int shelf) {
    return "Canvas/Bookcase/Shelf" + std::to_string(shelf);
}

// The shelf (1 to 3) whose sample shows the toy's picture, as a child would match them; 0 if
// none does.
int ShelfOf(Player& p, SceneObject* toy) {
    auto* picture = toy->GetComponentInChildren<engine::Image>();
    for (int k = 1; picture && k <= 3; ++k) {
        SceneObject* row = p.Find(ShelfPath(k));
        for (SceneObject* slot : row ? row->Children() : std::vector<SceneObject*>{}) {
            for (SceneObject* on : slot->Children()) {
                SceneObject* sample =
                    on->Name().rfind("Sample", 0) == 0 ? on->Find("Picture") : nullptr;
                auto* image = sample ? sample->GetComponent<engine::Image>() : nullptr;
                if (image && image->sprite == picture->sprite) {
                    return k;
                }
            }
        }
    }
    return 0;
}

SceneObject* FreePlace(Player& p, int shelf) {
    SceneObject* row = p.Find(ShelfPath(shelf));
    for (SceneObject* slot : row ? row->Children() : std::vector<SceneObject*>{}) {
        if (slot->Children().empty()) {
            return slot;
        }
    }
    return nullptr;
}

bool PlayTidying(Player& p) {
    if (!p.WaitSceneShown(5)) {
        return false;
    }
    for (int i = 1; i <= 9; ++i) {
        std::string name = "Toy" + std::to_string(i);
        SceneObject* toy = p.Find(name);
        if (!toy) {
            return p.Stuck("a toy named " + name);
        }
        int shelf = ShelfOf(p, toy);
        SceneObject* place = shelf ? FreePlace(p, shelf) : nullptr;
        if (!place) {
            return p.Stuck("a free place on the shelf showing " + name + "'s picture");
        }
        // A toy let go short slides back: try again once it is home.
        bool placed = false;
        for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
            if (!p.DragObjectTo(name, place->Path(), 0.4f, 0.6f)) {
                return false;
            }
            placed = p.WaitUntil([&] { return toy->Parent() == place; }, 1, "");
            if (!placed) {
                p.Wait(0.7f);
            }
        }
        if (!placed) {
            return p.Stuck(name + " on its shelf");
        }
    }
    return p.WaitActive("Canvas/ButtonNext", 5);
}

} // namespace

AUTOPLAY_SCRIPT("Minigame 6", PlayTidying);
