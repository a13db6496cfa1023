/*
 * Gives the intro animation a named method that loads "Splash" directly, bypassing
 * LevelTransition.
 */
#include "game/screens/IntroLoading.h"

namespace game {

void IntroLoading::Describe(TypeInfo<IntroLoading>& t) {
    t.Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

void IntroLoading::LoadSpashScreen() {
    World().LoadScene("Splash");
}

} // namespace game
