#include "engine/core/Log.h"

int main() {
    engine::Log("babycare: the game is not built yet");
    return 0;
}
