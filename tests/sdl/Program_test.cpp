// Runs the babycare program the build made, beside this test program.

#include <gtest/gtest.h>

#include <csignal>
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

    // env: assignments put before the program ("SDL_VIDEODRIVER=x11"). The preferences in a
    // folder of the test's own unless `prefs` is false.
    Result Run(const std::string& args, const std::string& env = "", bool prefs = true) {
        fs::path out = dir_ / "output.txt";
        std::string cmd = Environment() + env + " '" + program_.string() + "' " +
                          (prefs ? "--prefs '" + (dir_ / "prefs").string() + "' " : "") + args +
                          " > '" + out.string() + "' 2>&1";
        int raw = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    // Cache and data folders of the test's own: never the user's.
    std::string Environment() const {
        return "XDG_CACHE_HOME='" + (dir_ / "cache").string() + "' XDG_DATA_HOME='" +
               (dir_ / "data").string() + "' ";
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
    // With sound through ALSA, on a machine with or without a sound card: one line at most
    // about it, none of the library's own.
    r = Run("--run-for 0.3 --window 320x180",
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, RefusesWhatItCannotDoWithOneClearLine) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"--bogus", "", "unknown option --bogus"},
        {"--window 12", "", "--window"},
        {"--run-for soon --headless", "", "--run-for"},
        {"--headless", "", "--run-for"},
        {"--run-for 1", "SDL_VIDEODRIVER=x11 DISPLAY= WAYLAND_DISPLAY=", "no display"},
        // SDL's fallback on a driver that shows nothing is no display either.
        {"--run-for 1", "SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY=", "no display"},
        {"--screenshot x.png --at inf", "", "--at: not a number of seconds"},
        {"--headless --run-for inf", "", "--run-for: not a number of seconds"},
        {"--headless --run-for 1e12", "", "--run-for: not a number of seconds"},
        {"--headless --run-for 1 --seed -1", "", "--seed: not a whole number"},
        {"--headless --run-for 1 --prefs ''", "", "--prefs needs a value"},
        {"--headless --autoplay --seeds 9-2", "", "--seeds: expected FIRST-LAST"},
        {"--headless --monkey --events 0", "", "--events"},
        {"--headless --run-for 1", "BABYCARE_ASSETS=/nonexistent", "no assets folder at"},
        {"--headless --run-for 1", "BABYCARE_ASSETS=" + dir_.string(),
         "the game's first scene is missing"},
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

    // A picture of no size, or of an impossible one, and a font that is none.
    fs::remove(assets / "scenes" / "Broken.json");
    const fs::path close = assets / "overlays" / "HouseAdverts" / "close.svg";
    for (const char* svg : {"", "<svg viewBox=\"0 0 0 0\"/>", "<svg viewBox=\"0 0 1 100000\"/>",
                            "<svg viewBox=\"0 0 x 5\"/>"}) {
        SCOPED_TRACE(svg);
        const std::string saved = [&] {
            std::stringstream t;
            t << std::ifstream(close).rdbuf();
            return t.str();
        }();
        std::ofstream(close) << svg;
        Result r = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("overlays/HouseAdverts/close.svg: " + close.string()),
                  std::string::npos)
            << r.output;
        std::ofstream(close) << saved;
    }
    // Every font file garbled (whichever the renderer takes), then put back.
    fs::copy(assets / "fonts", dir_ / "kept-fonts", fs::copy_options::recursive);
    for (auto& e : fs::directory_iterator(assets / "fonts")) {
        std::ofstream(e.path()) << "not a font at all";
    }
    Result garbage = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(garbage.status, 1) << garbage.output;
    EXPECT_NE(garbage.output.find(": not a font"), std::string::npos) << garbage.output;
    fs::copy(dir_ / "kept-fonts", assets / "fonts",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    // The house advert's close button is gone: that is an asset error too.
    fs::remove(assets / "scenes" / "Broken.json");
    fs::remove(assets / "overlays" / "HouseAdverts" / "close.svg");
    Result missing = Run("--check-assets", "BABYCARE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("HouseAdverts/close"), std::string::npos) << missing.output;
}

TEST_F(ProgramTest, ToolRunsKeepThePlayersPreferencesInMemory) {
    // The player's own folder (under XDG_DATA_HOME) is not touched by a picture or a headless run.
    fs::path png = dir_ / "shot.png";
    for (const std::string& args :
         {"--screenshot '" + png.string() + "' --at 0.2", std::string("--headless --run-for 0.5"),
          std::string("--headless --monkey --events 3 --scene HomeScene")}) {
        Result r = Run(args, "ASAN_OPTIONS=detect_leaks=0", false);
        EXPECT_EQ(r.status, 0) << args << ": " << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "data")) << args;
    }
    // A window is a game start: it keeps them there.
    Result r = Run("--run-for 0.3 --mute --window 320x180",
                   "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", false);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "data")) << r.output;
}

// SIGTERM (what `timeout` and a session's end send) ends every mode within a second, and a mode
// that keeps preferences saves them on the way out as a normal quit does. Under the sanitizers,
// with the other tests running beside it on a small machine, a frame can take longer: there the
// bound is three seconds (a mode that ignores the signal never ends at all).
TEST_F(ProgramTest, EveryModeEndsOnSigtermWithinASecondSavingItsPreferences) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kLimitMs = 3000;
#else
    constexpr int kLimitMs = 1000;
#endif
    struct Mode {
        std::string args;
        bool savesPrefs;
    };
    const fs::path png = dir_ / "never.png";
    const Mode modes[] = {
        {"--run-for 1000 --mute --window 320x180", true},
        {"--headless --run-for 100000", true},
        {"--headless --autoplay", true},
        {"--autoplay --screenshot '" + png.string() + "' --at 100000 --window 320x180", true},
        {"--screenshot '" + png.string() + "' --at 100000 --window 320x180", true},
        {"--headless --autoplay --seeds 1-100000", false},
        {"--headless --monkey --events 100000000", false},
        {"--check-assets", false},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.args);
        fs::remove_all(dir_ / "prefs");
        const bool seeds = mode.args.find("--seeds") != std::string::npos ||
                           mode.args.find("--monkey") != std::string::npos ||
                           mode.args.find("--check") != std::string::npos;
        const std::string cmd = "exec env " + Environment() +
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" +
                                program_.string() + "' " +
                                (seeds ? "" : "--prefs '" + (dir_ / "prefs").string() + "' ") +
                                mode.args + " > '" + (dir_ / "output.txt").string() + "' 2>&1";
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Well into its run (or its loading), then the signal.
        usleep(1500 * 1000);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        bool ended = false;
        int waited = 0;
        for (; waited <= kLimitMs && !ended; waited += 10) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) {
                usleep(10 * 1000);
            }
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "still running " << kLimitMs << " ms after SIGTERM";
        if (mode.savesPrefs) {
            EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_TRUE(fs::exists(dir_ / "prefs" / "prefs.json"));
        }
    }
    EXPECT_FALSE(fs::exists(png));
}

} // namespace
