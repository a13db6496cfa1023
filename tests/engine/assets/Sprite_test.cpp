// A sprite's size from its SVG file, and the files no picture can come from.

#include "engine/assets/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Sprite, ReadsItsSizeAndRefusesFilesThatCannotBePicturesSayingWhere) {
    const fs::path dir =
        fs::temp_directory_path() / ("babycare-sprite-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"<svg viewBox=\"0 0 200 100\"/>", "", "200x100"},
        {"<svg width=\"30\" height=\"40.5\"/>", "", "30x40.5"},
        {"", "an empty file", ""},
        {"<svg viewBox=\"0 0 0 0\"/>", ":1: viewBox: a size of 0 x 0", ""},
        {"<svg viewBox=\"0 0 1 100000\"/>", "viewBox: a size of 1 x 100000", ""},
        {"<svg viewBox=\"0 0 5000 4\"/>", "a size of 5000 x 4", ""},
        {"<?xml?>\n<svg\n viewBox=\"0 0 . 5\"/>", ":3: viewBox: not a number: \".\"", ""},
        {"<svg width=\"12px\" height=\"4\"/>", "width and height: not a number: \"12px\"", ""},
        {"<svg/>", "no viewBox or width and height", ""},
        {"<svg viewBox=\"0 0 200 100\" data-detail=\"0.5\"/>", "", "200x100 detail 0.5"},
        {"<svg viewBox=\"0 0 20 10\"><g data-detail=\"0.5\"/></svg>", "", "20x10"},
        {"<svg viewBox=\"0 0 20 10\" data-detail=\"0\"/>", "data-detail \"0\"", ""},
        {"<svg viewBox=\"0 0 20 10\" data-detail=\"1.5\"/>", "data-detail \"1.5\"", ""},
        {"<svg viewBox=\"0 0 20 10\" data-detail=\"half\"/>", "data-detail \"half\"", ""},
    };
    int n = 0;
    for (auto& [text, error, size] : cases) {
        SCOPED_TRACE(text);
        const fs::path file = dir / ("s" + std::to_string(n++) + ".svg");
        std::ofstream(file) << text;
        std::string err;
        auto sprite = engine::Sprite::LoadAsset(file, "s", err);
        if (error.empty()) {
            ASSERT_NE(sprite, nullptr) << err;
            std::ostringstream got;
            got << sprite->size.x << "x" << sprite->size.y;
            if (sprite->detail != 1) {
                got << " detail " << sprite->detail;
            }
            EXPECT_EQ(got.str(), size);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_NE(err.find(file.string()), std::string::npos) << err;
            EXPECT_NE(err.find(error), std::string::npos) << err;
        }
    }
    fs::remove_all(dir);
}

TEST(Sprite, IsRasterisedAtTheHalfOctaveStepAtOrAboveTheDetailItNeeds) {
    // (drawn width, detail) -> (step, width) for a picture 100 wide on a screen of scale 1.
    // A breathing picture keeps its raster up to 4 % over a step; a picture asking for less
    // detail has a smaller raster under a step of its own, so another key.
    const std::tuple<float, float, int, int> cases[] = {
        {100, 1, 0, 100},    {104, 1, 0, 100},      {106, 1, 1, 142},    {71, 1, -1, 71},
        {200, 1, 2, 200},    {100, 0.5f, -2, 50},   {100, 0.7f, -1, 71}, {142, 0.7f, 0, 100},
        {50000, 1, 8, 1600}, {1e6f, 0.5f, 8, 1600},
    };
    engine::Sprite sprite;
    sprite.size = {100, 50};
    for (auto& [drawn, detail, step, width] : cases) {
        SCOPED_TRACE(std::to_string(drawn) + " " + std::to_string(detail));
        sprite.detail = detail;
        int w = 0;
        EXPECT_EQ(sprite.RasterStep(1, drawn, 4096, w), step);
        EXPECT_EQ(w, width);
    }
    int w = 0;
    sprite.detail = 1;
    EXPECT_EQ(sprite.RasterStep(20, 1e6f, 4096, w), 8);
    EXPECT_EQ(w, 4096); // at most the largest texture
}
