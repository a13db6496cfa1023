// Runs the babycare program the build made, beside this test program.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::read_symlink("/proc/self/exe").parent_path() / "babycare";
        if (!fs::exists(program_)) {
            GTEST_SKIP() << "the program is not built";
        }
        dir_ = fs::temp_directory_path() / ("babycare-program-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // env: assignments put before the program ("SDL_VIDEODRIVER=x11"). The sample scene, so
    // that these runs test the program and not the game's scenes of the day.
    Result Run(const std::string& args, const std::string& env = "") {
        fs::path out = dir_ / "output.txt";
        // A cache folder of the test's own: never the user's.
        std::string cmd = "XDG_CACHE_HOME='" + (dir_ / "cache").string() + "' " + env + " '" +
                          program_.string() + "' --prefs '" + (dir_ / "prefs").string() +
                          "' --scene Sample " + args + " > '" + out.string() + "' 2>&1";
        int raw = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    // Width and height from a PNG's header; 0 x 0 if it is not a PNG.
    static std::pair<int, int> PngSize(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char h[24] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') {
            return {0, 0};
        }
        auto be = [&](int i) {
            return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3];
        };
        return {be(16), be(20)};
    }

    fs::path program_, dir_;
};

TEST_F(ProgramTest, ScreenshotWritesAPictureOfTheAskedSizeWithNoDisplay) {
    const std::tuple<std::string, int, int> cases[] = {{"", 1920, 1080},
                                                       {"--window 320x180", 320, 180}};
    for (auto& [extra, w, h] : cases) {
        SCOPED_TRACE(extra);
        fs::path png = dir_ / "shot.png";
        fs::remove(png);
        // No display at all: the screenshot must not need one.
        Result r = Run("--screenshot '" + png.string() + "' --at 0.5 " + extra,
                       "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(PngSize(png), std::make_pair(w, h));
    }
}

TEST_F(ProgramTest, HeadlessRunForPlaysThatLongAndExitsCleanly) {
    Result r = Run("--headless --run-for 1.5 --seed 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene loaded:"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, WindowRunsItsLoopOnTheOffscreenDriver) {
    // The offscreen driver's GL libraries are unloaded with allocations still theirs; that is
    // not ours to find.
    Result r = Run("--run-for 0.3 --mute --window 320x180",
                   "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(ProgramTest, RefusesWhatItCannotDoWithOneClearLine) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"--bogus", "", "unknown option --bogus"},
        {"--window 12", "", "--window"},
        {"--run-for soon --headless", "", "--run-for"},
        {"--headless", "", "--run-for"},
        {"--run-for 1", "SDL_VIDEODRIVER=x11 DISPLAY= WAYLAND_DISPLAY=", "no display"},
    };
    for (auto& [args, env, message] : cases) {
        SCOPED_TRACE(args);
        Result r = Run(args, env);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
}

TEST_F(ProgramTest, CheckAssetsFailsOnABrokenSceneOrAMissingPicture) {
    // The game's own assets pass.
    fs::path source = fs::path(BABYCARE_SOURCE_DIR) / "assets";
    Result ok = Run("--check-assets", "BABYCARE_ASSETS='" + source.string() + "'");
    EXPECT_EQ(ok.status, 0) << ok.output;

    // A copy of the program's own pictures and font, and no scene yet: every scene the game
    // loads is missing.
    fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "scenes");
    fs::copy(source / "overlays", assets / "overlays", fs::copy_options::recursive);
    fs::copy(source / "fonts", assets / "fonts", fs::copy_options::recursive);
    Result empty = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(empty.status, 1) << empty.output;
    EXPECT_NE(empty.output.find("scenes/Minigame 5B.json: missing"), std::string::npos)
        << empty.output;
    std::ofstream(assets / "scenes" / "Broken.json") << "{ \"roots\": [";
    Result bad = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("Broken"), std::string::npos) << bad.output;

    // The house advert's close button is gone: that is an asset error too.
    fs::remove(assets / "scenes" / "Broken.json");
    fs::remove(assets / "overlays" / "HouseAdverts" / "close.svg");
    Result missing = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("HouseAdverts/close"), std::string::npos) << missing.output;
}

} // namespace
