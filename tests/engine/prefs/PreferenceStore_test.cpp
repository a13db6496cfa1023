#include "engine/core/NewRun.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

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
        {"value of the wrong type", R"({"ints": {"SoundOn": "one"}})"},
        {"unknown section", R"({"bools": {"x": true}})"},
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

TEST(PreferenceStore, SaveToAnUnwritableFolderFailsWithOneLine) {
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
        EXPECT_EQ(w.LogLines().size(), 1u);
        EXPECT_EQ(ReadFile(w.PrefsDir() / "prefs.json"), before) << "the old file stays whole";
    }
    std::error_code ec;
    std::filesystem::remove(w.PrefsDir() / "probe", ec);
    ::chmod(w.PrefsDir().c_str(), 0755);

    // A folder that is no longer a folder fails the same way, whoever runs the test.
    std::filesystem::remove_all(w.PrefsDir());
    WriteFile(w.PrefsDir(), "a file where the folder was");
    w.ClearLog();
    EXPECT_FALSE(p.Save());
    ASSERT_EQ(w.LogLines().size(), 1u);
    EXPECT_NE(w.LogLines()[0].find("Preferences not saved"), std::string::npos);
    EXPECT_EQ(p.GetInt("SoundOn", 1), 0) << "the values stay in memory";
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
