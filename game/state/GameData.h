#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace game {

// The state of one run that ties the screens together: which minigames the three babies of the
// selection screen offer and which five wait behind them, which baby stands in each slot and
// which is the spare, the player's last choice and whether it was completed, the next feeding
// scene, and the unlock record. Everything is static; only the unlock record is saved.
//
// Minigame index 0..7 is scene "Minigame " + (index + 1), index 4 alternating "Minigame 5A" and
// "Minigame 5B"; baby index 0..3 is an appearance set; slot 0..2 is a baby on the selection
// screen.
class GameData {
public:
    // Slot the player chose last; -1 when none since the home screen was last shown.
    static int selectedMinigameIndex;
    // Minigame index that stood in that slot when it was chosen.
    static int selectedMinigame;
    // Cleared by the next choice and by leaving through a minigame's home button, not by the
    // rotation: the selection screen is only left for a minigame or for home (which sets the
    // slot to -1), so one completion still rotates exactly once.
    static bool bCompletedMinigame;
    // The minigame offered in each slot; empty until the rotation is set up.
    static std::vector<int> activeMinigames;
    // The five minigames not on offer; the front is the next to be offered.
    static std::deque<int> minigamesQueye;
    // The next choice of feeding loads "Minigame 5B" when 1, "Minigame 5A" when 2.
    static int mgFeedingBabyVariant;
    // Babies shown in slots 0..2; element 3 is the spare.
    static std::array<int, 4> babiesMG;
    // The unlock record as last read from or written to the preferences ("3_07;1_02;").
    static std::string UnlockedItems;

    // Once per run, by the splash: reads the unlock record (building the catalogue), sets up
    // the rotation and draws the first feeding scene.
    static void Init();
    static void SetMinigamesQueye();
    // Records the choice of a slot and returns its minigame index.
    static int SelectMinigame(int _index);
    static int GetSelectedBaby();
    // Moves a completed minigame to the back of the queue and offers the queue's front in its
    // slot; true when it did.
    static bool TestFinishedAndChangeMinigamesQueye();
    // The chosen slot gets the spare baby; the baby that played becomes the spare.
    static void ChangeBaby();
    static void IncrementButtonNextClickedCount();
    static void IncrementButtonHomeClickedCount();

    // The scene to load for a chosen minigame index; choosing feeding flips the variant, so the
    // two feeding scenes alternate by choice whether or not they are completed.
    static std::string MinigameSceneName(int minigameIndex);
    // Has the rotation offer that minigame in that slot (0 to 2): it changes places with what
    // was there, in the queue or in another slot (nothing for an index in neither).
    static void OfferMinigame(int minigameIndex, int slot);

    // The unlock record under the preference "Data1": for each unlocked item its key less the
    // leading "M0", followed by ";".
    static void GetUnlocekedItems();
    static void SaveUnlocekedItemsToPP(std::string itemName);
    static void SetUnlockedFromString(std::vector<bool>& flags, const std::string& data);

    // Back to the start of a run (registered as a new-run reset).
    static void ResetForNewRun();

private:
    static bool unlockRecordRead;
};

} // namespace game
