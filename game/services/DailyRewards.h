#pragma once

#include "game/platform/clock.h"
#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <array>
#include <chrono>
#include <string>

namespace game {

// The daily reward of the home screen: a six-day ladder of coins for playing on days in a row,
// back to day 1 after a missed day or after the sixth. The coins are a display only.
//
// The visit time "VremeIzlaska" is written in one fixed form (ISO 8601 local time) and read
// back strictly; a value that does not read is no record at all. A stored ladder day outside
// 0..6 counts as 0, so the ladder never reaches past its six days.
class DailyRewards : public Behaviour {
public:
    static std::array<int, 6> DailyRewardAmount;
    // Day of the ladder, 1..6; 0 is none.
    static int LevelReward;

    Ref<Text> moneyText;
    std::chrono::year_month_day quitTime{std::chrono::year{1} / 1 / 1};
    std::string lastPlayDate;
    std::string timeQuitString;
    bool rewardCompleted = false;
    bool bCollected = false;

    static void Describe(TypeInfo<DailyRewards>& t);
    void OnPause(bool paused) override;
    void OnAfterFrame() override;

    bool TestDailyRewards();
    void ShowDailyReward();
    void Collect();
    void SetActiveDay(int dayNumber);

private:
    Sequence moneyCounter(int kolicina);
    void StoreVisitTime();
    bool quitStored_ = false;
};

} // namespace game
