/*
 * Takes the static table of layer names through one full life: lookups before anything is defined,
 * definitions until no index is left, and a return to the initial state. The table outlives the
 * test, so Reset runs first and last.
 */
#include "engine/core/LayerMask.h"

#include <gtest/gtest.h>

using engine::LayerMask;

TEST(LayerMask, NamesIndicesAndMasks) {
    LayerMask::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Tool1Interact"), -1); // undefined: no layer, no hits
    EXPECT_EQ(LayerMask::GetMask("Tool1Interact"), 0);

    EXPECT_EQ(LayerMask::Define("Tool1Interact"), 1);
    EXPECT_EQ(LayerMask::Define("Tool2Interact"), 2);
    EXPECT_EQ(LayerMask::Define("Tool1Interact"), 1); // defining again finds it
    EXPECT_EQ(LayerMask::Define(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(2), "Tool2Interact");
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    // Bits 1 and 2 are set, and the unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask("Tool1Interact", "Tool2Interact", "Nope"), 0b110);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default", "Tool2Interact"}), 0b101);

    for (int i = 3; i < LayerMask::kMaxLayers; ++i) {
        ASSERT_EQ(LayerMask::Define("L" + std::to_string(i)), i);
    }
    EXPECT_EQ(LayerMask::Define("OneTooMany"), -1);
    // Layer 31 is the sign bit, so the int mask is negative.
    EXPECT_EQ(LayerMask::GetMask("L31"), static_cast<int>(1u << 31));
    LayerMask::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Tool1Interact"), -1);
}
