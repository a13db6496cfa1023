// Every test of the game runs with the game's component classes registered, as the program does.

#include "game/RegisterAllTypes.h"

#include <gtest/gtest.h>

namespace {

class GameTypes : public ::testing::Environment {
public:
    void SetUp() override { game::RegisterAllTypes(); }
};

const ::testing::Environment* const gGameTypes = ::testing::AddGlobalTestEnvironment(new GameTypes);

} // namespace
