/*
 * Registers three variables before main runs, changes them, and checks that NewRun puts back the
 * values they held at registration.
 */
#include "engine/core/NewRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int gCount = 3;
std::string gName = "start";
std::vector<int> gRewards = {10, 20, 30};
const bool gReset = engine::ResetOnNewRun(gCount, gName, gRewards);

TEST(ResetOnNewRun, ANewRunRestoresEachVariableToItsDefinedValue) {
    ASSERT_TRUE(gReset);
    // The second round shows that the stored defaults were not altered by the first.
    for (int run = 0; run < 2; ++run) {
        gCount = 99;
        gName.clear();
        gRewards.push_back(40);
        engine::NewRun();
        EXPECT_EQ(gCount, 3);
        EXPECT_EQ(gName, "start");
        EXPECT_EQ(gRewards, (std::vector<int>{10, 20, 30}));
    }
}

} // namespace
