#include "game/screens/SplashScene.h"

#include "game/platform/preferences.h"
#include "game/state/GameData.h"

#include <limits>

namespace game {

void SplashScene::Describe(TypeInfo<SplashScene>& t) {
    t.Field("progressBar", &SplashScene::progressBar);
}

void SplashScene::OnStart() {
    GameData::Init();
    sceneToLoad = "HomeScene";
    if (SceneObject* bar = World().Find("ProgressBar")) {
        progressBar = Ref<Image>(bar->GetComponent<Image>());
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    // Counted up to the largest int and held there, never wrapped to a negative count.
    int started = prefs.HasKey("appStartedNumber") ? prefs.GetInt("appStartedNumber") : 0;
    appStartedNumber = started < std::numeric_limits<int>::max() ? started + 1 : started;
    prefs.SetInt("appStartedNumber", appStartedNumber);
    // Saved at once: a phone app is usually killed, not quit, and the count must survive.
    prefs.Save();
    StartSequence("LoadingScene", LoadingScene());
}

Sequence SplashScene::LoadingScene() {
    for (;;) {
        if (static_cast<double>(myProgress) >= 0.99) {
            World().LoadScene(sceneToLoad);
            co_return;
        }
        myProgress += 0.012f;
        if (Image* bar = progressBar.Get()) {
            bar->fillAmount = myProgress;
        }
        co_await Seconds(0.05f);
    }
}

} // namespace game
