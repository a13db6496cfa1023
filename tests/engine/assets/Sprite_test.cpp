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
            EXPECT_EQ(got.str(), size);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_NE(err.find(file.string()), std::string::npos) << err;
            EXPECT_NE(err.find(error), std::string::npos) << err;
        }
    }
    fs::remove_all(dir);
}
