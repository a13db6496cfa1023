/*
 * Decides from the stored visit date whether a reward is due, shows the ladder, and counts the
 * coins up on collecting. TestDailyRewards has to run first, since it sets the LevelReward that
 * ShowDailyReward and Collect read. A newly reached day is held in memory until Collect writes it
 * together with the visit time. Pausing and quitting also refresh the visit time.
 */
#include "game/services/DailyRewards.h"

#include "game/platform/animation.h"
#include "game/platform/preferences.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/SoundManager.h"

#include <charconv>

namespace game {

std::array<int, 6> DailyRewards::DailyRewardAmount = {10, 20, 30, 40, 50, 60};
int DailyRewards::LevelReward = 0;

namespace {
const bool gReset =
    engine::ResetOnNewRun(DailyRewards::DailyRewardAmount, DailyRewards::LevelReward);

using std::chrono::days;
using std::chrono::sys_days;

// The coin display's number; text that is not a whole number counts as 0.
int ReadInt(const std::string& s) {
    // The whole text must be consumed: "120" gives 120, while "1,200", "12a", an empty text or a
    // number too large for int gives 0.
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}
} // namespace

void DailyRewards::Describe(TypeInfo<DailyRewards>& t) {
    t.Field("moneyText", &DailyRewards::moneyText);
    t.Method("ShowDailyReward", &DailyRewards::ShowDailyReward);
    t.Method("Collect", &DailyRewards::Collect);
    t.Method("SetActiveDay", &DailyRewards::SetActiveDay);
    t.Method("moneyCounter", &DailyRewards::moneyCounter);
}

void DailyRewards::StoreVisitTime() {
    timeQuitString = Clock::Format(Clock::Now());
    Preferences::SetString("VremeIzlaska", timeQuitString);
}

bool DailyRewards::TestDailyRewards() {
    (void)gReset;
    const std::chrono::year_month_day today = Clock::Now().Date();
    if (Preferences::HasKey("LevelReward")) {
        LevelReward = Preferences::GetInt("LevelReward", 0);
        if (LevelReward < 0 || LevelReward > 6) {
            LevelReward = 0;
        }
    } else {
        LevelReward = 0;
        Preferences::SetInt("LevelReward", 0);
    }

    std::optional<LocalDateTime> visit;
    if (Preferences::HasKey("VremeIzlaska")) {
        lastPlayDate = Preferences::GetString("VremeIzlaska");
        visit = Clock::Parse(lastPlayDate);
    }
    if (visit) {
        quitTime = visit->Date();
    } else {
        // No record, or one that does not read: the next visit counts as after a gap.
        StoreVisitTime();
    }

    // Calendar days are compared, not hours: a visit at 23:50 and a start at 00:10 are one day
    // apart and count as days in a row.
    const sys_days next = sys_days(quitTime) + days(1);
    if (next == sys_days(today)) {
        LevelReward += 1;
        // After day 6 the sum is 7 and goes back to 1; a stored 0 has just become 1.
        if (LevelReward == 7) {
            LevelReward = 1;
        }
        return true;
    }
    // At least one day was missed. Without a readable record quitTime still holds its initial year
    // 1, which also ends here, so a first start offers day 1.
    if (next < sys_days(today)) {
        LevelReward = 1;
        return true;
    }
    if (quitTime != today) {
        // The stored visit lies in the future (the clock was set back): start over from now.
        LevelReward = 0;
        Preferences::SetInt("LevelReward", 0);
        StoreVisitTime();
        return false;
    }
    return false;
}

void DailyRewards::ShowDailyReward() {
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({0, 1970});
    }
    if (Animator* a = GetComponent<Animator>()) {
        a->SetBool("IsOpen", true);
    }
    EscapeButtonManager::AddEscapeButonFunction("CloseDailyReward", "");
    // Days up to and including the current one are triggered; on day 3 that is Day1, Day2 and
    // Day3.
    for (int n = 1; n <= LevelReward && n <= 6; ++n) {
        if (SceneObject* day = World().Find("Day" + std::to_string(n))) {
            if (Animator* a = day->GetComponent<Animator>()) {
                a->SetTrigger("EnableImage");
            }
        }
    }
    for (int n = 1; n <= 6; ++n) {
        if (SceneObject* day = World().Find("Day" + std::to_string(n))) {
            SceneObject* number = day->Find("NumberText");
            if (Text* text = number ? number->GetComponent<Text>() : nullptr) {
                text->text = std::to_string(DailyRewardAmount[n - 1]);
            }
        }
    }
}

void DailyRewards::Collect() {
    // A repeated call, from a second tap or the back key, must not pay twice.
    if (bCollected) {
        return;
    }
    bCollected = true;
    SoundManager* s = SoundManager::Instance();
    if (s) {
        s->Play_ButtonClick();
    }
    StoreVisitTime();
    Preferences::SetInt("LevelReward", LevelReward);
    Preferences::Save();
    if (!rewardCompleted && LevelReward >= 1 && LevelReward <= 6) {
        StartSequence("moneyCounter", Arg(DailyRewardAmount[LevelReward - 1]));
        if (s) {
            s->Play_Sound(s->Coins.Get());
        }
        rewardCompleted = true;
    }
}

Sequence DailyRewards::moneyCounter(int kolicina) {
    int current = moneyText ? ReadInt(moneyText->text) : 0;
    const int suma = current + kolicina;
    // The amounts are multiples of 10, so ten steps land exactly on the sum.
    const int korak = kolicina / 10;
    // With 30 coins on a display of 120 the step is 3: 123, 126 and so on to 150, in about 0.7
    // seconds. An amount below 10 would give a step of 0 and a loop without end, which the check
    // on korak prevents.
    while (current != suma && korak > 0) {
        current += korak;
        if (Text* t = moneyText.Get()) {
            t->text = std::to_string(current);
        }
        co_await Seconds(0.07f);
    }
    co_await Seconds(0.2f);
    if (Animator* a = GetComponent<Animator>()) {
        a->SetBool("IsOpen", false);
    }
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    // The entry goes only if it is on top, so an entry of something opened since is kept.
    if (!stack.empty() && stack.back() == "CloseDailyReward") {
        stack.pop_back();
    }
}

void DailyRewards::SetActiveDay(int dayNumber) {
    if (SceneObject* image = World().Find("Day" + std::to_string(dayNumber) + "/Image")) {
        if (Image* i = image->GetComponent<Image>()) {
            i->color = Color{1, 1, 1, 1};
        }
    }
}

void DailyRewards::OnPause(bool paused) {
    // A paused app may be killed without another call, so the time is saved now.
    if (paused) {
        StoreVisitTime();
        Preferences::Save();
    }
}

void DailyRewards::OnAfterFrame() {
    // Quitting asks the backend to end after this frame; the visit time goes in first.
    if (!quitStored_ && World().QuitRequested()) {
        quitStored_ = true;
        StoreVisitTime();
        Preferences::Save();
    }
}

} // namespace game
