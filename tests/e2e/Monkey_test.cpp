// The seeded monkey on every scene, a short run each: no crash (the sanitizers watch), no hang,
// and the game still leads home and its minigame still completes afterwards.

#include "autoplay/Monkey.h"
#include "game/state/MinigameScenes.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> MonkeyScenes() {
    std::vector<std::string> scenes;
    for (const std::string& scene : game::MinigameScenes::GameScenes()) {
        if (scene != "TransitionScene") { // only ever between two others
            scenes.push_back(scene);
        }
    }
    return scenes;
}

class MonkeyOn : public testing::TestWithParam<std::string> {};

TEST_P(MonkeyOn, CannotBreakIt) {
    e2e::Playthrough p{e2e::Playthrough::Start::NotYet};
    ASSERT_TRUE(game::MinigameScenes::StartAt(p.rt(), GetParam()));
    autoplay::Monkey monkey(p.rt(), p.world.backend(), 7);
    // Real time under the sanitizers on a busy machine: a loaded scene's first frame can take
    // more than the program's second; a frame that never ends is still caught.
    monkey.frameLimit = 10;
    ASSERT_TRUE(monkey.Play(60)) << monkey.failure;
    if (!p.rt().QuitRequested()) { // the home screen's exit ends the game: nothing to check
        EXPECT_TRUE(monkey.CheckPlayable()) << monkey.failure;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyOn, testing::ValuesIn(MonkeyScenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

} // namespace
