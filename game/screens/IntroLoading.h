#pragma once

#include "game/platform/scene.h"

namespace game {

// The first scene's hand-over to the splash; the intro's own animation calls LoadSpashScreen.
class IntroLoading : public Behaviour {
public:
    static void Describe(TypeInfo<IntroLoading>& t);
    void LoadSpashScreen();
};

} // namespace game
