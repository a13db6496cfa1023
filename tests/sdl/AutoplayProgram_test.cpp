// The babycare program's scripted playthrough, run as a player would start it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AutoplayProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::read_symlink("/proc/self/exe").parent_path() / "babycare";
        if (!fs::exists(program_)) {
            GTEST_SKIP() << "the program is not built";
        }
        dir_ = fs::temp_directory_path() / ("babycare-autoplay-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Standard output only: the report is what a caller reads.
    // A run that does not end within `limit` seconds is stopped (exit status 124).
    int Run(const std::string& args, std::string& out, int limit = 120) {
        fs::path file = dir_ / "stdout.txt";
        // A cache folder of the test's own: never the user's.
        std::string cmd =
            "XDG_CACHE_HOME='" + (dir_ / "cache").string() +
            "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 timeout -s KILL " +
            std::to_string(limit) + " '" + program_.string() + "' " + args + " > '" +
            file.string() + "' 2> /dev/null";
        int raw = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        out = text.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path program_, dir_;
};

TEST_F(AutoplayProgramTest, OnlyMinigame1CompletesThroughTheSelectionScreen) {
    std::string out;
    EXPECT_EQ(Run("--headless --autoplay --only 'Minigame 1'", out), 0) << out;
    EXPECT_EQ(out.rfind("Minigame 1: completed in ", 0), 0u) << out;
    EXPECT_NE(out.find(" s game time\n"), std::string::npos) << out;
    EXPECT_NE(out.find("completed on a 1920x1080 screen\n"), std::string::npos) << out;
    // --window is the headless screen too.
    Run("--headless --autoplay --only 'Minigame 1' --window 1024x768", out);
    EXPECT_NE(out.find(" on a 1024x768 screen\n"), std::string::npos) << out;

    EXPECT_NE(Run("--headless --autoplay --only 'Minigame 9'", out), 0);
    EXPECT_NE(out.find("not a minigame scene"), std::string::npos) << out;
}

TEST_F(AutoplayProgramTest, ScreenshotTakesTheFrameAtThatTimeOfTheRun) {
    fs::path png = dir_ / "halfway.png";
    std::string out;
    EXPECT_EQ(Run("--autoplay --only 'Minigame 1' --window 320x180 --screenshot '" + png.string() +
                      "' --at 4",
                  out),
              0)
        << out;
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    // A picture in the middle of a minigame's script: the run ends there, it does not spin.
    EXPECT_EQ(Run("--autoplay --only 'Minigame 7' --window 320x180 --screenshot '" + png.string() +
                      "' --at 30",
                  out, 60),
              0)
        << out;
    EXPECT_NE(out.find("Minigame 7: stopped at step "), std::string::npos) << out;
}

} // namespace
