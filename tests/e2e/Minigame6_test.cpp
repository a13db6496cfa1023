// Tidying toys played through the real scene files with the pointer only: from the selection
// screen into "Minigame 6", one toy dropped on the wrong shelf, then every toy onto a free place
// of the shelf that shows its picture, Next, and the rotation on return.

#include "game/minigames/Minigame6.h"
#include "game/platform/ui.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;
using e2e::Playthrough;

namespace {

struct Play : Playthrough {
    // What a player sees: the shelf (1 to 3) whose sample shows this picture.
    int ShelfShowing(const SpritePtr& picture) {
        for (int k = 1; k <= 3; ++k) {
            for (SceneObject* slot :
                 Find("Canvas/Bookcase/Shelf" + std::to_string(k))->Children()) {
                for (SceneObject* on : slot->Children()) {
                    SceneObject* sample =
                        on->Name().rfind("Sample", 0) == 0 ? on->Find("Picture") : nullptr;
                    if (sample && sample->GetComponent<Image>()->sprite == picture) {
                        return k;
                    }
                }
            }
        }
        return 0;
    }
    SceneObject* FreePlace(int shelf) {
        SceneObject* row = Find("Canvas/Bookcase/Shelf" + std::to_string(shelf));
        for (SceneObject* slot : row->Children()) {
            if (slot->Children().empty()) {
                return slot;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST(Minigame6Scene, PlayedThroughWithThePointer) {
    Play p;
    // Tidying offered in the middle slot.
    ASSERT_NO_FATAL_FAILURE(p.ChooseInMiddleSlot(5, "Minigame 6"));
    p.world.RunFor(2.5f);
    EXPECT_EQ(p.adverts->Count("ShowBanner"), 1);
    EXPECT_FALSE(p.Active("Canvas/ButtonNext"));

    // A toy let go on another shelf goes back to the floor.
    SceneObject* first = p.Find("Toy1");
    SceneObject* floorPlace = first->Parent();
    Image* firstPicture = first->GetComponentInChildren<Image>();
    int own = p.ShelfShowing(firstPicture->sprite);
    ASSERT_NE(own, 0);
    p.Carry(first, p.FreePlace(own % 3 + 1)->Position());
    p.world.RunFor(1);
    EXPECT_EQ(first->Parent(), floorPlace);
    EXPECT_EQ(Minigame6::CompletedActionNo, 0);

    // Every toy onto its own shelf, by its picture.
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        SceneObject* toy = p.Find("Toy" + std::to_string(i));
        int shelf = p.ShelfShowing(toy->GetComponentInChildren<Image>()->sprite);
        ASSERT_NE(shelf, 0);
        SceneObject* place = p.FreePlace(shelf);
        ASSERT_NE(place, nullptr);
        p.Carry(toy, place->Position());
        p.world.RunFor(0.5f);
        EXPECT_EQ(toy->Parent(), place);
        EXPECT_EQ(Minigame6::CompletedActionNo, i);
    }
    // Each shelf: its sample and three toys, nothing free.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(p.FreePlace(k), nullptr) << k;
    }
    EXPECT_TRUE(GameData::bCompletedMinigame);
    p.world.RunFor(1.2f);
    EXPECT_TRUE(p.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(p.Active("Canvas/ButtonHome"));
    EXPECT_FLOAT_EQ(p.Find("Canvas/ProgressBar/Fill")->GetComponent<Image>()->fillAmount, 1);

    // Next: an interstitial, then the selection screen offers another minigame in that slot.
    p.world.RunFor(1.5f);
    p.NextRotates(5);
    p.ExpectQuietLog();
}
