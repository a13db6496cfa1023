#include "engine/core/NewRun.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::PreferenceStore;
using testing_support::TestWorld;

namespace {

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(PreferenceStore, ValuesSurviveSaveAndReopenWithTheirTypes) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    EXPECT_EQ(p.Folder(), w.PrefsDir());
    EXPECT_FALSE(p.HasKey("SoundOn")) << "a fresh folder starts empty";

    p.SetInt("SoundOn", 1);
    p.SetInt("negative", -42);
    p.SetFloat("whole", 3.0f); // a whole float must come back a float, not an int
    p.SetFloat("volume", 0.1f);
    p.SetString("Data1", "3_07;1_02;");
    p.SetString("text", "quote \" and \xc3\xa9");
    p.SetString("empty", "");
    p.SetInt("gone", 5);
    p.DeleteKey("gone");
    ASSERT_TRUE(p.Save());

    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetInt("SoundOn"), 1);
    EXPECT_EQ(p.GetInt("negative"), -42);
    EXPECT_EQ(p.GetFloat("whole"), 3.0f);
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetString("Data1"), "3_07;1_02;");
    EXPECT_EQ(p.GetString("text"), "quote \" and \xc3\xa9");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_FALSE(p.HasKey("gone"));

    // Types are kept: a read of the wrong kind gives the default, not a conversion.
    EXPECT_EQ(p.GetInt("whole", -1), -1);
    EXPECT_EQ(p.GetFloat("SoundOn", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("SoundOn", "none"), "none");
    EXPECT_EQ(p.GetInt("Data1", 7), 7);
    EXPECT_EQ(p.GetInt("missing", 9), 9);

    // Overwriting with another type replaces the value and its type.
    p.SetString("SoundOn", "yes");
    EXPECT_EQ(p.GetInt("SoundOn", -1), -1);
    EXPECT_EQ(p.GetString("SoundOn"), "yes");

    // Only the final file is left: the temporary one was renamed over it.
    EXPECT_EQ(FilesIn(w.PrefsDir()), std::vector<std::string>{"prefs.json"});
}

TEST(PreferenceStore, UnsavedValuesAndANewRunAreForgotten) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    p.SetInt("appStartedNumber", 3);
    ASSERT_TRUE(p.Save());
    p.SetInt("appStartedNumber", 4);
    p.SetString("unsaved", "x");
    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetInt("appStartedNumber"), 3);
    EXPECT_FALSE(p.HasKey("unsaved"));

    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("appStartedNumber"));

    p.SetInt("kept", 1);
    engine::NewRun();
    EXPECT_FALSE(p.HasKey("kept"));
    EXPECT_TRUE(p.Folder().empty());
    EXPECT_FALSE(p.Save()) << "memory-only until a folder is opened";
}

TEST(PreferenceStore, ACorruptFileIsKeptAsideWithOneLogLine) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"truncated JSON", R"({"ints": {"SoundOn": 1)"},
        {"not an object", "[1, 2, 3]"},
        {"binary junk", std::string("\x00\xff\x13garbage", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto& p = PreferenceStore::Instance();
        WriteFile(w.PrefsDir() / "prefs.json", c.text);
        // An earlier casualty keeps its name; the new one takes the next number.
        WriteFile(w.PrefsDir() / "prefs.json.corrupt-1", "older");
        w.ClearLog();

        p.Open(w.PrefsDir());
        EXPECT_FALSE(p.HasKey("SoundOn"));
        ASSERT_EQ(w.LogLines().size(), 1u);
        EXPECT_NE(w.LogLines()[0].find("prefs.json.corrupt-2"), std::string::npos)
            << w.LogLines()[0];
        EXPECT_EQ(ReadFile(w.PrefsDir() / "prefs.json.corrupt-2"), c.text);
        EXPECT_EQ(ReadFile(w.PrefsDir() / "prefs.json.corrupt-1"), "older");

        // The store works on as if the file had never been there.
        p.SetInt("SoundOn", 0);
        ASSERT_TRUE(p.Save());
        p.Open(w.PrefsDir());
        EXPECT_EQ(p.GetInt("SoundOn", 1), 0);
        EXPECT_EQ(w.LogLines().size(), 1u);
    }
}

TEST(PreferenceStore, AnUnwritableFolderFailsSavesWithOneLineARun) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    p.SetInt("SoundOn", 1);
    ASSERT_TRUE(p.Save());
    std::string before = ReadFile(w.PrefsDir() / "prefs.json");
    p.SetInt("SoundOn", 0);

    // A read-only folder. Permissions do not bind a superuser, so check that they bind first.
    ::chmod(w.PrefsDir().c_str(), 0555);
    bool permissionsBind = !std::ofstream(w.PrefsDir() / "probe");
    if (permissionsBind) {
        w.ClearLog();
        EXPECT_FALSE(p.Save());
        EXPECT_FALSE(p.Save());
        EXPECT_EQ(w.LogLines().size(), 1u);
        EXPECT_EQ(ReadFile(w.PrefsDir() / "prefs.json"), before) << "the old file stays whole";
    }
    std::error_code ec;
    std::filesystem::remove(w.PrefsDir() / "probe", ec);
    ::chmod(w.PrefsDir().c_str(), 0755);

    // A folder that is no longer a folder fails the same way, whoever runs the test: one line
    // for the run, however often the game saves.
    p.Open(w.PrefsDir());
    std::filesystem::remove_all(w.PrefsDir());
    WriteFile(w.PrefsDir(), "a file where the folder was");
    w.ClearLog();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(p.Save());
    }
    ASSERT_EQ(w.LogLines().size(), 1u);
    EXPECT_NE(w.LogLines()[0].find("Preferences not saved"), std::string::npos);
    EXPECT_EQ(p.GetInt("SoundOn", 1), 1) << "the values stay in memory";
    std::filesystem::remove(w.PrefsDir());
}

// A save cut off by a crash or a power loss leaves at most a half-written temporary file
// beside the store; the next start reads the last complete save and the next save replaces the
// leftover.
TEST(PreferenceStore, ASaveCutOffLeavesTheLastCompleteFile) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    p.SetString("Data1", "3_07;");
    ASSERT_TRUE(p.Save());
    WriteFile(w.PrefsDir() / "prefs.json.tmp", "{\"strings\": {\"Data1\": \"3_0");

    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetString("Data1"), "3_07;");
    EXPECT_TRUE(w.LogLines().empty()) << "the store itself is not corrupt";
    p.SetString("Data1", "3_07;1_02;");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(FilesIn(w.PrefsDir()), std::vector<std::string>{"prefs.json"});
    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetString("Data1"), "3_07;1_02;");
}

// A key of the wrong type, out of range, or from a later version is dropped on its own; every
// readable key stays, so one bad value does not cost the unlock record and the switches.
TEST(PreferenceStore, ADamagedFileKeepsEveryReadableKey) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    WriteFile(w.PrefsDir() / "prefs.json", R"({
        "ints": {"SoundOn": 1, "MusicOn": "one", "huge": 4294967296, "low": -2147483648},
        "floats": {"volume": 0.5, "far": 1e39, "whole": 2, "word": "x"},
        "strings": {"Data1": "3_07;", "number": 5},
        "bools": {"later": true}
    })");
    w.ClearLog();
    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetInt("SoundOn"), 1);
    EXPECT_EQ(p.GetInt("low"), INT_MIN);
    EXPECT_EQ(p.GetFloat("volume"), 0.5f);
    EXPECT_EQ(p.GetFloat("whole"), 2.0f);
    EXPECT_EQ(p.GetString("Data1"), "3_07;");
    EXPECT_FALSE(p.HasKey("later"));
    for (const char* dropped : {"MusicOn", "huge", "far", "word", "number", "bools"}) {
        SCOPED_TRACE(dropped);
        EXPECT_FALSE(p.HasKey(dropped));
        EXPECT_EQ(w.LogCount(std::string("\"") + dropped + "\""), 1)
            << ::testing::PrintToString(w.LogLines());
    }
    EXPECT_EQ(w.LogLines().size(), 6u) << "one line for each dropped key or section";
    EXPECT_EQ(FilesIn(w.PrefsDir()), std::vector<std::string>{"prefs.json"});

    // What was kept saves and loads again without a word.
    ASSERT_TRUE(p.Save());
    w.ClearLog();
    p.Open(w.PrefsDir());
    EXPECT_TRUE(w.LogLines().empty()) << ::testing::PrintToString(w.LogLines());
    EXPECT_EQ(p.GetString("Data1"), "3_07;");
    EXPECT_EQ(p.GetInt("low"), INT_MIN);
}

// JSON has no infinity or NaN; such a float would be written as null and refused by the next
// start. It is refused when set instead, so every saved file loads as it was written.
TEST(PreferenceStore, EverySavedFloatLoadsBack) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    p.SetFloat("kept", 1.5f);
    w.ClearLog();
    for (float bad : {INFINITY, -INFINITY, NAN}) {
        p.SetFloat("kept", bad);
        p.SetFloat("bad", bad);
    }
    EXPECT_EQ(w.LogLines().size(), 6u);
    EXPECT_EQ(p.GetFloat("kept"), 1.5f);
    EXPECT_FALSE(p.HasKey("bad"));
    const float edges[] = {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 0.1f, -0.0f};
    for (size_t i = 0; i < std::size(edges); ++i) {
        p.SetFloat("edge" + std::to_string(i), edges[i]);
    }
    ASSERT_TRUE(p.Save());
    w.ClearLog();
    p.Open(w.PrefsDir());
    EXPECT_TRUE(w.LogLines().empty()) << ::testing::PrintToString(w.LogLines());
    EXPECT_EQ(p.GetFloat("kept"), 1.5f);
    for (size_t i = 0; i < std::size(edges); ++i) {
        EXPECT_EQ(p.GetFloat("edge" + std::to_string(i), 7.0f), edges[i]) << i;
    }
}

// Only a regular file of sane size is read: a FIFO would hold up the start, a link to a device
// would be read without end, a huge file would be loaded and rewritten on every save. Each is
// put aside with one line saying why, and the store works on.
TEST(PreferenceStore, WhatIsNotASmallRegularFileIsPutAsidePromptly) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"a FIFO", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"a folder", [](auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
        {"a file over the limit",
         [](auto& f) {
             WriteFile(f, "{}");
             std::filesystem::resize_file(f, PreferenceStore::kMaxFileSize + 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto& p = PreferenceStore::Instance();
        std::filesystem::path file = w.PrefsDir() / "prefs.json";
        c.make(file);
        w.ClearLog();
        p.Open(w.PrefsDir());
        ASSERT_EQ(w.LogLines().size(), 1u);
        EXPECT_NE(w.LogLines()[0].find(c.why), std::string::npos) << w.LogLines()[0];
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(w.PrefsDir() / "prefs.json.corrupt-1")));
        p.SetInt("SoundOn", 0);
        ASSERT_TRUE(p.Save());
        p.Open(w.PrefsDir());
        EXPECT_EQ(p.GetInt("SoundOn", 1), 0);
        EXPECT_EQ(w.LogLines().size(), 1u);
    }
}

// A file the store cannot open is not a corrupt one: it is left exactly as it is, the run keeps
// its preferences in memory, and one line says so.
TEST(PreferenceStore, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<bool(const std::filesystem::path&)> make; // false: cannot be staged here
    };
    const Case cases[] = {
        {"a link that loops",
         [](auto& f) {
             std::filesystem::create_symlink(f.filename(), f);
             return true;
         }},
        {"a file without read permission",
         [](auto& f) {
             WriteFile(f, R"({"ints": {"SoundOn": 1}})");
             ::chmod(f.c_str(), 0);
             return !std::ifstream(f); // permissions do not bind a superuser
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto& p = PreferenceStore::Instance();
        std::filesystem::path file = w.PrefsDir() / "prefs.json";
        if (!c.make(file)) {
            continue;
        }
        auto before = std::filesystem::symlink_status(file).type();
        w.ClearLog();
        p.Open(w.PrefsDir());
        ASSERT_EQ(w.LogLines().size(), 1u);
        EXPECT_NE(w.LogLines()[0].find("cannot be opened"), std::string::npos) << w.LogLines()[0];
        EXPECT_FALSE(p.Writable());
        p.SetInt("SoundOn", 0);
        EXPECT_FALSE(p.Save());
        EXPECT_EQ(p.GetInt("SoundOn"), 0) << "the run goes on with its values in memory";
        EXPECT_EQ(w.LogLines().size(), 1u) << "said once";
        EXPECT_EQ(FilesIn(w.PrefsDir()), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        ::chmod(file.c_str(), 0600);
    }
}

// Two copies of the game on one folder: the first writes, the second reads and keeps its own
// changes in memory, so neither can undo the other's saves or find a half-written file.
TEST(PreferenceStore, OneCopyOfTheGameWritesAFolder) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    p.SetString("Data1", "3_07;");
    ASSERT_TRUE(p.Save());
    std::string saved = ReadFile(w.PrefsDir() / "prefs.json");

    // The other copy: a lock taken through an open of its own, as another process would.
    int other = ::open(w.PrefsDir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    p.Reset();
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    w.ClearLog();
    p.Open(w.PrefsDir());
    ASSERT_EQ(w.LogLines().size(), 1u);
    EXPECT_NE(w.LogLines()[0].find("in use by another copy"), std::string::npos);
    EXPECT_EQ(p.GetString("Data1"), "3_07;") << "the second copy still reads the file";
    p.SetString("Data1", "3_07;1_02;");
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(ReadFile(w.PrefsDir() / "prefs.json"), saved);
    EXPECT_EQ(w.LogLines().size(), 1u);

    // When the other copy ends, the next start writes again.
    ::close(other);
    p.Open(w.PrefsDir());
    EXPECT_TRUE(p.Writable());
    EXPECT_TRUE(p.Save());
}

// Each save writes a temporary file of its own, created exclusively: a leftover of the old
// fixed name, even a link to some other file, is neither followed nor reused.
TEST(PreferenceStore, TheTemporaryFileIsNeverOneLeftInItsPlace) {
    TestWorld w;
    auto& p = PreferenceStore::Instance();
    std::filesystem::path victim = w.PrefsDir() / ".." / ("victim-" + std::to_string(getpid()));
    WriteFile(victim, "not the store's");
    std::filesystem::create_symlink(victim, w.PrefsDir() / "prefs.json.tmp");
    p.SetInt("SoundOn", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(victim), "not the store's");
    p.Open(w.PrefsDir());
    EXPECT_EQ(p.GetInt("SoundOn"), 1);
    EXPECT_EQ(FilesIn(w.PrefsDir()), std::vector<std::string>{"prefs.json"});
    std::filesystem::remove(victim);
}
