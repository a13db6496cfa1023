#include "game/state/GameData.h"

#include "game/platform/RecordingAdverts.h"
#include "game/platform/preferences.h"
#include "game/platform/scene.h"
#include "game/state/MenuItems.h"

#include <algorithm>
#include <charconv>

namespace game {

int GameData::selectedMinigameIndex = -1;
int GameData::selectedMinigame = -1;
bool GameData::bCompletedMinigame = false;
std::vector<int> GameData::activeMinigames;
std::deque<int> GameData::minigamesQueye;
int GameData::mgFeedingBabyVariant = 1;
std::array<int, 4> GameData::babiesMG = {0, 1, 2, 3};
std::string GameData::UnlockedItems = "";
bool GameData::unlockRecordRead = false;

namespace {

constexpr const char* kUnlockRecordKey = "Data1";

const bool kResetRegistered = [] {
    engine::RegisterNewRunReset(&GameData::ResetForNewRun);
    return true;
}();

std::vector<std::string> SplitRecord(const std::string& text, bool keepEmpty) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? end : end - start);
        if (keepEmpty || !piece.empty()) {
            pieces.push_back(piece);
        }
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// A hundred swaps of two positions, a drawn before b, both ends included (a may equal b).
template <size_t N> void Shuffle(int (&values)[N]) {
    for (int i = 0; i < 100; ++i) {
        int a = Random::RangeInclusive(0, static_cast<int>(N) - 1);
        int kept = values[a];
        int b = Random::RangeInclusive(0, static_cast<int>(N) - 1);
        values[a] = values[b];
        values[b] = kept;
    }
}

} // namespace

void GameData::ResetForNewRun() {
    selectedMinigameIndex = -1;
    selectedMinigame = -1;
    bCompletedMinigame = false;
    activeMinigames.clear();
    minigamesQueye.clear();
    mgFeedingBabyVariant = 1;
    babiesMG = {0, 1, 2, 3};
    UnlockedItems = "";
    unlockRecordRead = false;
}

void GameData::Init() {
    GetUnlocekedItems();
    SetMinigamesQueye();
    // The first feeding scene of a run is "Minigame 5A" five times in nine.
    int r = Random::RangeInclusive(0, 8);
    mgFeedingBabyVariant = r <= 4 ? 2 : 1;
}

void GameData::SetMinigamesQueye() {
    if (!activeMinigames.empty()) {
        return; // once per run: a second Init keeps the rotation the player has seen
    }
    int working[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Shuffle(working);
    activeMinigames.assign(working, working + 3);
    for (int i = 3; i < 8; ++i) {
        minigamesQueye.push_back(working[i]);
    }
    int babies[4] = {babiesMG[0], babiesMG[1], babiesMG[2], babiesMG[3]};
    Shuffle(babies);
    babiesMG = {babies[0], babies[1], babies[2], babies[3]};
}

int GameData::SelectMinigame(int _index) {
    bCompletedMinigame = false;
    selectedMinigameIndex = _index;
    selectedMinigame = activeMinigames[static_cast<size_t>(_index)];
    return selectedMinigame;
}

int GameData::GetSelectedBaby() {
    // A minigame scene started on its own has no choice behind it; slot 0 always holds a baby.
    if (selectedMinigameIndex < 0 || selectedMinigameIndex > 2) {
        return babiesMG[0];
    }
    return babiesMG[static_cast<size_t>(selectedMinigameIndex)];
}

bool GameData::TestFinishedAndChangeMinigamesQueye() {
    if (!bCompletedMinigame || selectedMinigameIndex < 0) {
        return false;
    }
    // Safe in any state: without a rotation (a minigame started on its own) there is nothing
    // to advance.
    if (selectedMinigameIndex > 2 || activeMinigames.size() != 3 || minigamesQueye.empty()) {
        return false;
    }
    int& slot = activeMinigames[static_cast<size_t>(selectedMinigameIndex)];
    int old = slot;
    slot = minigamesQueye.front();
    minigamesQueye.pop_front();
    minigamesQueye.push_back(old);
    return true;
}

void GameData::ChangeBaby() {
    if (selectedMinigameIndex < 0 || selectedMinigameIndex > 2) {
        return;
    }
    std::swap(babiesMG[static_cast<size_t>(selectedMinigameIndex)], babiesMG[3]);
}

std::string GameData::MinigameSceneName(int minigameIndex) {
    std::string name = "Minigame " + std::to_string(minigameIndex + 1);
    if (minigameIndex == 4) {
        if (mgFeedingBabyVariant == 1) {
            name += "B";
            mgFeedingBabyVariant = 2;
        } else {
            name += "A";
            mgFeedingBabyVariant = 1;
        }
    }
    return name;
}

void GameData::OfferMinigame(int minigameIndex, int slot) {
    auto& offered = activeMinigames;
    if (slot < 0 || static_cast<size_t>(slot) >= offered.size() ||
        offered[static_cast<size_t>(slot)] == minigameIndex) {
        return;
    }
    int& here = offered[static_cast<size_t>(slot)];
    auto queued = std::find(minigamesQueye.begin(), minigamesQueye.end(), minigameIndex);
    auto inSlot = std::find(offered.begin(), offered.end(), minigameIndex);
    if (queued != minigamesQueye.end()) {
        *queued = here;
    } else if (inSlot != offered.end()) {
        *inSlot = here;
    } else {
        return;
    }
    here = minigameIndex;
}

void GameData::GetUnlocekedItems() {
    MenuItems catalogue;
    UnlockedItems = Preferences::GetString(kUnlockRecordKey, "");
    unlockRecordRead = true;
    for (const std::string& piece : SplitRecord(UnlockedItems, false)) {
        // Pieces that name no item stay in the record; they are only skipped here.
        auto it = MenuItems::mitd.find("M0" + piece);
        if (it != MenuItems::mitd.end()) {
            it->second->Locked = false;
        }
    }
}

void GameData::SaveUnlocekedItemsToPP(std::string itemName) {
    if (itemName.empty()) {
        return;
    }
    // An unlock before the record was read this run must add to the stored record, not
    // replace it.
    if (!unlockRecordRead) {
        GetUnlocekedItems();
    }
    // Whole entries are compared: the same answer as a substring test for every well-formed
    // record, and no false match in a damaged one.
    for (const std::string& piece : SplitRecord(UnlockedItems, false)) {
        if (piece == itemName) {
            return;
        }
    }
    // A record whose last entry lost its ";" must not run into the new entry.
    if (!UnlockedItems.empty() && UnlockedItems.back() != ';') {
        UnlockedItems += ";";
    }
    UnlockedItems += itemName + ";";
    Preferences::SetString(kUnlockRecordKey, UnlockedItems);
    // Saved at once: a phone app is usually killed, not quit, and an unlock must last.
    Preferences::Save();
}

void GameData::SetUnlockedFromString(std::vector<bool>& flags, const std::string& data) {
    if (data.empty()) {
        return;
    }
    for (const std::string& piece : SplitRecord(data, true)) {
        // Only a whole decimal number marks a flag; an empty or unreadable piece is skipped
        // rather than read as 0.
        size_t b = piece.find_first_not_of(" \t");
        size_t e = piece.find_last_not_of(" \t");
        if (b == std::string::npos) {
            continue;
        }
        const char* first = piece.data() + b;
        const char* last = piece.data() + e + 1;
        if (*first == '+') {
            ++first;
        }
        int v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || ptr != last) {
            continue;
        }
        if (v >= 0 && static_cast<size_t>(v) < flags.size()) {
            flags[static_cast<size_t>(v)] = true;
        }
    }
}

// Despite their names these count nothing: each shows an interstitial advert.
void GameData::IncrementButtonNextClickedCount() {
    Adverts::Instance().ShowInterstitial([] { Log("Interstitial Closed"); });
}
void GameData::IncrementButtonHomeClickedCount() {
    Adverts::Instance().ShowInterstitial([] { Log("Interstitial Closed"); });
}

} // namespace game
