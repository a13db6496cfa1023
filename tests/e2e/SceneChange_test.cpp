// A scene change with the next scene built over several frames behind the closed cover, as the
// window builds it (a few milliseconds at the end of each frame; here a few pieces, so that the
// frames are the same on every run).

#include "engine/core/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using e2e::Playthrough;

namespace {

// Every object of the scene below its roots, with its active flag and its components.
std::string Tree(engine::Runtime& rt) {
    std::string out;
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
        out += o->Path() + (o->ActiveInHierarchy() ? "" : " (inactive)") + ":";
        for (auto& c : o->Components()) {
            out += " " + c->Type()->Name() + (c->IsEnabled() ? "" : "(off)");
        }
        out += "\n";
        for (engine::SceneObject* ch : o->Children()) {
            walk(ch);
        }
    };
    for (engine::SceneObject* r : rt.Roots()) {
        walk(r);
    }
    return out;
}

} // namespace

// The child picks the busiest minigame. Built a few pieces a frame, the cover's scene stays on
// the screen and steps every frame while the minigame is built (only the cover is drawn, nothing
// of the minigame yet); the minigame then comes in as it does built at once: the same objects,
// active as they were, and it plays to its reveal.
TEST(SceneChange, AMinigameBuiltOverFramesBehindTheCoverIsTheOneBuiltAtOnce) {
    std::string tree[2];
    int buildingFrames[2] = {0, 0};
    for (int pieces : {0, 40}) {
        SCOPED_TRACE(pieces ? "a few pieces a frame" : "at once");
        const int run = pieces ? 1 : 0;
        Playthrough p;
        ASSERT_NO_FATAL_FAILURE(Playthrough::OfferInMiddleSlot("Minigame 8"));
        ASSERT_TRUE(p.rt().LoadSceneNow("SelectMinigame"));
        p.world.RunFor(2.5f);
        p.rt().sceneBuildPiecesPerFrame = pieces;
        p.world.backend().Tap({960, 440});
        for (int frame = 0; frame < 600 && p.rt().SceneName() != "Minigame 8"; ++frame) {
            const uint64_t before = p.rt().FrameCount();
            p.world.RunFrames(1);
            // (The cover's own scene is built in pieces too, behind the selection screen's cover.)
            if (!p.rt().SceneBuilding() || p.rt().SceneName() != "TransitionScene") {
                continue;
            }
            ++buildingFrames[run];
            EXPECT_EQ(p.rt().FrameCount(), before + 1);
            engine::DrawList list;
            p.rt().System<engine::UiSystem>().BuildDrawList(list);
            size_t drawn = 0;
            for (size_t i = 0; i < list.count; ++i) {
                if (list.items[i].source) {
                    const std::string path = list.items[i].source->Object()->Path();
                    EXPECT_EQ(path.rfind("Canvas/Cover", 0), 0u) << path << " is not the cover";
                    ++drawn;
                }
            }
            EXPECT_GT(drawn, 1u) << "the cover's ground and its art";
        }
        ASSERT_EQ(p.rt().SceneName(), "Minigame 8");
        p.world.RunFrames(1);
        tree[run] = Tree(p.rt());
        p.world.RunFor(3.0f);
        EXPECT_FALSE(p.Active("TransitionImageC")) << "the minigame did not uncover itself";
        EXPECT_EQ(p.world.LogCount("Scene loaded: Minigame 8"), 1);
    }
    EXPECT_EQ(buildingFrames[0], 0);
    EXPECT_GT(buildingFrames[1], 10);
    EXPECT_LE(buildingFrames[1], engine::Runtime::kMaxSceneBuildFrames);
    EXPECT_EQ(tree[1], tree[0]);
}
