/*
 * Checks the item catalogue, the stored record of unlocked items and the loading of a menu's
 * pictures. Constructing a MenuItems makes the shared map mitd available, and its entries carry
 * the Locked flag. GameData reads a semicolon-separated record from the preference "Data1", clears
 * the matching flags, and appends new unlocks to that record. Catalogue, record and preferences
 * are reached through statics, so the tests that use them create a TestWorld before touching them.
 */
#include "engine/assets/Assets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/state/GameData.h"
#include "game/state/MenuItems.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::PreferenceStore;
using game::GameData;
using game::MenuItems;
using testing_support::TestWorld;

namespace {

// A new catalogue starts with its entries unlocked, so a test of unlocking has to lock them first
// or it would pass without the record being read.
void LockEverything() {
    for (auto& [key, entry] : MenuItems::mitd) {
        entry->Locked = true;
    }
}

// Keys come out in the map's iteration order, not the order of unlocking: the record "3_07;1_02;"
// is expected to give M01_02, then M03_07.
std::vector<std::string> UnlockedKeys() {
    std::vector<std::string> keys;
    for (auto& [key, entry] : MenuItems::mitd) {
        if (!entry->Locked) {
            keys.push_back(key);
        }
    }
    return keys;
}

} // namespace

TEST(MenuItems, TheCatalogueHoldsSeventyEntriesUnderConsecutiveKeys) {
    TestWorld w;
    MenuItems catalogue;
    // 70 is the sum of the menu sizes below: 12 + 10 + 10 + 9 + 8 + 16 + 5.
    ASSERT_EQ(MenuItems::mitd.size(), 70u);
    // Each menu's keys run from 01 without a gap, as the top menu counts them.
    const int counts[] = {12, 10, 10, 9, 8, 16, 5};
    for (int menu = 1; menu <= 7; ++menu) {
        SCOPED_TRACE(menu);
        auto entries = MenuItems::ReturmMenu(menu);
        ASSERT_EQ(entries.size(), static_cast<size_t>(counts[menu - 1]));
        int item = 1;
        for (auto& [key, entry] : entries) {
            // Counting along works because entries iterate in key order, and the two-digit item
            // number makes text order match number order: 02 sorts before 10, where a bare 2 would
            // not.
            EXPECT_EQ(key, MenuItems::Key(menu, item++));
            // Compares pointers, not contents. A menu's dictionary must share its entries with the
            // catalogue, or a lock set through it would be lost.
            EXPECT_EQ(entry, MenuItems::mitd.at(key)) << "the catalogue's own object";
            EXPECT_FALSE(entry->Locked);
        }
    }
    // Menu numbers just outside 1 to 7 give an empty dictionary.
    EXPECT_TRUE(MenuItems::ReturmMenu(8).empty());
    EXPECT_TRUE(MenuItems::ReturmMenu(0).empty());

    struct Row {
        const char* key;
        const char* button;
        const char* atlas;
        const char* name;
        float w, h;
    };
    // The rows sit on both sides of the points where a menu changes atlas: onesies 9 and 10, socks
    // 3 and 4, bibs 3 and 4.
    const Row rows[] = {
        {"M01_01", "", "diaper", "diaper_1", 220, 140},
        {"M01_12", "", "diaper", "diaper_12", 220, 140},
        {"M02_01", "", "Onesie", "1", 372, 500},
        {"M02_09", "", "Onesie", "9", 372, 500},
        {"M02_10", "", "diaper", "10", 372, 500},
        {"M03_01", "diaper-2/icon_socks_1", "diaper", "socks_1", 375, 140},
        {"M03_03", "diaper-2/icon_socks_3", "diaper", "socks_3", 375, 140},
        {"M03_04", "diaper-2/icon_socks_4", "diaper-2", "socks_4", 375, 140},
        {"M03_10", "diaper-2/icon_socks_10", "diaper-2", "socks_10", 375, 140},
        {"M04_01", "", "diaper-2", "bib_1", 200, 200},
        {"M04_03", "", "diaper-2", "bib_3", 200, 200},
        {"M04_04", "", "diaper", "bib_4", 200, 200},
        {"M04_09", "", "diaper", "bib_9", 200, 200},
        {"M05_01", "", "", "", 20, 20},
        {"M06_16", "", "", "", 20, 20},
        {"M07_05", "", "", "", 20, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        auto it = MenuItems::mitd.find(r.key);
        ASSERT_NE(it, MenuItems::mitd.end());
        EXPECT_EQ(it->second->ButtonImgName, r.button);
        EXPECT_EQ(it->second->Atlas, r.atlas);
        EXPECT_EQ(it->second->Name, r.name);
        EXPECT_EQ(it->second->ImgeSize.x, r.w);
        EXPECT_EQ(it->second->ImgeSize.y, r.h);
    }

    // A later MenuItems (the top menu makes one) adds nothing and keeps the flags; a lock set
    // through a menu's dictionary shows in the catalogue.
    MenuItems::ReturmMenu(3).at("M03_07")->Locked = true;
    MenuItems again;
    EXPECT_EQ(MenuItems::mitd.size(), 70u);
    EXPECT_TRUE(MenuItems::mitd.at("M03_07")->Locked);
    // M03_07 is still locked here, so a count of 70 shows that UnlockAll cleared it.
    MenuItems::UnlockAll();
    EXPECT_EQ(UnlockedKeys().size(), 70u);
}

TEST(UnlockRecord, IsStoredAsWrittenAndSurvivesWithoutAQuitSave) {
    struct Case {
        const char* what;
        const char* stored; // nullptr: no "Data1" yet
        bool readFirst;     // the splash read the record before the unlocks
        std::vector<std::string> unlocks;
        const char* expected; // nullptr: "Data1" stays absent
    };
    // Entries are compared whole: "13_07;" contains the text "3_07;", yet 3_07 must still be
    // added. A missing last separator is put back before appending, otherwise "1_02" and "3_07;"
    // would fuse into "1_023_07;".
    const Case cases[] = {
        {"first run, nothing unlocked", nullptr, true, {}, nullptr},
        {"two unlocks in order", nullptr, true, {"3_07", "1_02"}, "3_07;1_02;"},
        {"the same unlock twice", nullptr, true, {"3_07", "3_07"}, "3_07;"},
        {"adds to a stored record", "1_02;", true, {"3_07", "1_02"}, "1_02;3_07;"},
        {"adds even if not read first", "1_02;", false, {"3_07"}, "1_02;3_07;"},
        {"a longer entry is not a match", "13_07;", true, {"3_07"}, "13_07;3_07;"},
        {"a lost final separator is restored", "9_99;;1_02", true, {"3_07"}, "9_99;;1_02;3_07;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto& prefs = PreferenceStore::Instance();
        if (c.stored) {
            prefs.SetString("Data1", c.stored);
            ASSERT_TRUE(prefs.Save());
            // Reopening makes the stored value come from the file, as it would on a fresh start.
            prefs.Open(w.PrefsDir());
        }
        // Without this read, saving an unlock must pick up the stored record by itself, or "1_02;"
        // would be overwritten.
        if (c.readFirst) {
            GameData::Init();
        }
        // No Save follows this loop, so the read-back below succeeds only if
        // SaveUnlocekedItemsToPP writes the file itself.
        for (const std::string& item : c.unlocks) {
            GameData::SaveUnlocekedItemsToPP(item);
        }
        // Read back from the file, as the next start would after the app was killed.
        prefs.Open(w.PrefsDir());
        if (c.expected) {
            EXPECT_EQ(prefs.GetString("Data1", "<absent>"), c.expected);
            EXPECT_EQ(GameData::UnlockedItems, c.expected);
        } else {
            // Reading the record on a first run must not create the key.
            EXPECT_FALSE(prefs.HasKey("Data1"));
        }
    }
}

TEST(UnlockRecord, ReadingClearsOnlyTheLocksOfRecordedItems) {
    struct Case {
        const char* record;
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {"", {}},
        {"3_07;1_02;", {"M01_02", "M03_07"}},
        // An entry naming no item and an empty piece are skipped, and kept in the record.
        {"9_99;;1_02", {"M01_02"}},
        {"7_05;x;5_08;", {"M05_08", "M07_05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestWorld w;
        MenuItems catalogue;
        LockEverything();
        PreferenceStore::Instance().SetString("Data1", c.record);
        GameData::GetUnlocekedItems();
        EXPECT_EQ(UnlockedKeys(), c.unlocked);
        EXPECT_EQ(GameData::UnlockedItems, c.record);
        // A lookup that inserted a missing key, as a map's operator[] does, would grow the
        // catalogue on the entry 9_99.
        EXPECT_EQ(MenuItems::mitd.size(), 70u);
    }
}

TEST(UnlockRecord, SetUnlockedFromStringSkipsUnreadablePieces) {
    struct Case {
        const char* data;
        std::vector<bool> flags;
    };
    // Pieces are zero-based indexes into four flags. In "1;3;7" the 7 is past the end and ignored;
    // in "-1;4;0" just 0 fits. "2x" is rejected whole rather than read as 2, and a number too
    // large for an int does not stop the 3 after it.
    const Case cases[] = {
        {"1;3;7", {false, true, false, true}},   {"", {false, false, false, false}},
        {"1;;3;", {false, true, false, true}},   {"x;2", {false, false, true, false}},
        {"-1;4;0", {true, false, false, false}}, {"2x;99999999999;3", {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::vector<bool> flags(4, false);
        GameData::SetUnlockedFromString(flags, c.data);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST(MenuItems, MenuImagesComeFromTheNamedResourcesInOrder) {
    TestWorld w;
    std::filesystem::path root = w.PrefsDir() / "assets";
    auto sprite = [&](const std::string& resource, const std::string& name) {
        std::filesystem::path dir = root / "sprites" / "MenuItems" / resource;
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the images are loaded.
        std::ofstream(dir / (name + ".svg")) << R"(<svg viewBox="0 0 10 10"></svg>)";
    };
    for (int i = 1; i <= 3; ++i) {
        sprite("diaper", "socks_" + std::to_string(i));
    }
    for (int i = 4; i <= 10; ++i) {
        sprite("diaper-2", "socks_" + std::to_string(i));
    }
    sprite("diaper", "diaper_1");
    // The same name in both resources: "diaper-2" is loaded later, so its sprite wins.
    sprite("diaper-2", "socks_2");
    std::filesystem::path oldRoot = engine::AssetRoot();
    engine::SetAssetRoot(root);

    MenuItems catalogue;
    // Starts with the wrong size on purpose: ReturnMenuImages must resize the vector to the
    // requested count.
    std::vector<game::SpritePtr> images(3);
    MenuItems::ReturnMenuImages(3, images, 10);
    ASSERT_EQ(images.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(images[static_cast<size_t>(i)], nullptr) << i;
    }
    EXPECT_EQ(images[0]->name, "MenuItems/diaper/socks_1");
    // Sprites are matched by name across the loaded resources, so the later one replaces the first
    // even for a sock numbered below 4.
    EXPECT_EQ(images[1]->name, "MenuItems/diaper-2/socks_2");
    EXPECT_EQ(images[2]->name, "MenuItems/diaper/socks_3");
    EXPECT_EQ(images[9]->name, "MenuItems/diaper-2/socks_10");

    // Menu 1 finds only the nappy that exists; a plain menu fills nothing.
    MenuItems::ReturnMenuImages(1, images, 12);
    ASSERT_EQ(images.size(), 12u);
    EXPECT_EQ(images[0]->name, "MenuItems/diaper/diaper_1");
    // Twelve slots less the one nappy found leaves 11 null, which also shows that the socks from
    // the previous call are gone.
    EXPECT_EQ(std::count(images.begin(), images.end(), nullptr), 11);
    MenuItems::ReturnMenuImages(5, images, 8);
    EXPECT_EQ(images, std::vector<game::SpritePtr>(8));

    // A count beyond the menu names the missing key once and fills nothing.
    w.ClearLog();
    // Menu 4 ends at M04_09, so a count of 10 asks for one key too many. The vector still gets its
    // ten slots, all null.
    MenuItems::ReturnMenuImages(4, images, 10);
    EXPECT_EQ(images, std::vector<game::SpritePtr>(10));
    EXPECT_EQ(w.LogCount("M04_10"), 1);

    engine::SetAssetRoot(oldRoot);
}
