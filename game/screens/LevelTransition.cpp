/*
 * Carries the game from one screen to the next behind a closed cover. HideSceneAndLoadNext records
 * the target, closes the cover and starts LoadLevel, which loads "TransitionScene"; the copy of
 * this component created there loads nextLevelName. The surviving controller hears of the load in
 * SceneLoaded, binds the new scene's image in its closed state, and waits for that scene to call
 * ShowScene. If a load fails, SceneLoadFailed works through the fallbacks recorded at the start.
 */
#include "game/screens/LevelTransition.h"

#include "game/services/BlockClicks.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {

std::string LevelTransition::nextLevelName;

namespace {
Ref<LevelTransition> gInstance;
// The bool exists to run ResetOnNewRun during static initialisation. Both variables it is given
// are defined above it in this file, so they are constructed first.
const bool gReset = engine::ResetOnNewRun(gInstance, LevelTransition::nextLevelName);

void BlockNow() {
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
    }
}
} // namespace

LevelTransition* LevelTransition::Instance() {
    return gInstance.Get();
}

void LevelTransition::Describe(TypeInfo<LevelTransition>& t) {
    t.Field("anim", &LevelTransition::anim);
    t.Method("HideSceneAndLoadNext", &LevelTransition::HideSceneAndLoadNext);
    t.Method("ShowScene", &LevelTransition::ShowScene);
    t.Method("HideAndShowSceneWithoutLoading", &LevelTransition::HideAndShowSceneWithoutLoading);
    t.Method("AnimEventHideSceneAnimStarted", &LevelTransition::AnimEventHideSceneAnimStarted);
    t.Method("AnimEventShowSceneAnimFinished", &LevelTransition::AnimEventShowSceneAnimFinished);
    t.Method("WaitAndDestroy", &LevelTransition::WaitAndDestroy);
}

void LevelTransition::OnCreate() {
    (void)gReset;
    // This test comes before the instance check, so the copy in "TransitionScene" starts the load
    // instead of destroying itself as a duplicate.
    if (!nextLevelName.empty() && World().SceneName() == "TransitionScene") {
        // The second hop of every transition.
        World().LoadScene(nextLevelName);
        return;
    }
    if (gInstance && gInstance.Get() != this) {
        World().Destroy(Object());
        return;
    }
    gInstance = Ref<LevelTransition>(this);
    isInstance_ = true;
    World().AddSceneLoadedListener(this, [this](const std::string& name) { SceneLoaded(name); });
    World().AddSceneLoadFailedListener(this,
                                       [this](const std::string& name) { SceneLoadFailed(name); });
}

void LevelTransition::OnStart() {
    // Rejected copies can still get here; just the registered instance may survive loads.
    if (!isInstance_) {
        return;
    }
    World().MarkSurvivesLoads(Object());
    if (BindImage()) {
        SetImageActive(false);
    }
}

void LevelTransition::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the real controller.
    if (gInstance.Get() == this) {
        gInstance = {};
    }
}

// Returns true when the image object exists, even if it has no Animator; anim is then empty and
// SetImageActive looks the object up by name.
bool LevelTransition::BindImage() {
    anim = {};
    if (SceneObject* image = World().Find("TransitionImageC")) {
        anim = Ref<Animator>(image->GetComponent<Animator>());
        return true;
    }
    return false;
}

void LevelTransition::SetImageActive(bool active) {
    if (Animator* a = anim.Get()) {
        a->Object()->SetActive(active);
    } else if (SceneObject* image = World().Find("TransitionImageC")) {
        image->SetActive(active);
    }
}

void LevelTransition::SceneLoaded(const std::string& sceneName) {
    if (sceneName == "TransitionScene") {
        return;
    }
    // The target or a fallback has arrived, so a later failed load is no longer treated as part of
    // this transition.
    travelling_ = false;
    fallbacks_.clear();
    if (BindImage()) {
        SetImageActive(true);
        if (Animator* a = anim.Get()) {
            a->Play("DefaultClosed");
        }
    }
}

void LevelTransition::SceneLoadFailed(const std::string& sceneName) {
    if (!travelling_) {
        return; // a load of its own: the runtime kept the screen the child had
    }
    if (sceneName == "TransitionScene") {
        Log("Transition: the cover's scene could not be loaded: straight on to \"" + nextLevelName +
            "\"");
        World().LoadScene(nextLevelName);
        return;
    }
    if (fallbacks_.empty()) {
        // Nowhere known to work is left: the cover opens on whatever stands.
        Log("Transition: \"" + sceneName +
            "\" could not be loaded and there is no screen left "
            "to go back to");
        travelling_ = false;
        ShowScene();
        return;
    }
    // Copied because the erase destroys the front element. Removing it before the load means each
    // fallback is tried once, so a chain of failures ends.
    const std::string back = fallbacks_.front();
    fallbacks_.erase(fallbacks_.begin());
    Log("Transition: \"" + sceneName + "\" could not be loaded: back to \"" + back + "\"");
    nextLevelName = back;
    World().LoadScene(back);
}

void LevelTransition::HideSceneAndLoadNext(std::string levelName) {
    // Ignores further requests until LoadLevel clears the flag, so a double tap cannot change the
    // target.
    if (bLoadScene) {
        return;
    }
    bLoadScene = true;
    nextLevelName = levelName;
    travelling_ = true;
    fallbacks_.clear();
    // The current screen comes first, then home, leaving out the target and duplicates. From
    // "SelectMinigame" to "Minigame 3" the list is "SelectMinigame", "HomeScene"; from "HomeScene"
    // to "SelectMinigame" it is just "HomeScene".
    for (const std::string& back : {World().SceneName(), std::string("HomeScene")}) {
        if (!back.empty() && back != levelName && back != "TransitionScene" &&
            std::find(fallbacks_.begin(), fallbacks_.end(), back) == fallbacks_.end()) {
            fallbacks_.push_back(back);
        }
    }
    World().SceneComing(levelName);
    // A ShowAfterHide still waiting would otherwise reopen the cover in the middle of the
    // transition.
    StopAllSequences();
    BlockNow();
    if (!anim) {
        BindImage();
    }
    SetImageActive(true);
    StartSequence("LoadLevel", LoadLevel());
    if (Animator* a = anim.Get()) {
        a->SetBool("bClose", true);
    }
}

Sequence LevelTransition::LoadLevel() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->StopActiveSoundsOnExitAndClearList();
    }
    co_await Seconds(1.2f);
    // The controller outlives the scene, so a flag left set would block every later transition.
    bLoadScene = false;
    World().LoadScene("TransitionScene");
}

void LevelTransition::ShowScene() {
    if (!anim) {
        BindImage();
    }
    if (Animator* a = anim.Get()) {
        a->SetBool("bClose", false);
    }
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(1.0f, false);
    }
}

// Closes the cover over the current scene and lets ShowAfterHide reopen it two seconds later, with
// no load in between.
void LevelTransition::HideAndShowSceneWithoutLoading() {
    StopAllSequences();
    BlockNow();
    if (!anim) {
        BindImage();
    }
    SetImageActive(true);
    if (Animator* a = anim.Get()) {
        a->SetBool("bClose", true);
    }
    StartSequence("ShowAfterHide", ShowAfterHide());
}

Sequence LevelTransition::ShowAfterHide() {
    co_await Seconds(2.0f);
    if (Animator* a = anim.Get()) {
        a->SetBool("bClose", false);
    }
    if (BlockClicks* b = BlockClicks::Instance()) {
        b->SetBlockAll(true);
        b->SetBlockAllDelay(1.0f, false);
    }
}

// Called by the clip's event once the cover has opened; the image stays inactive until the next
// transition activates it.
void LevelTransition::AnimEventShowSceneAnimFinished() {
    SetImageActive(false);
}

Sequence LevelTransition::WaitAndDestroy() {
    co_await EndOfFrame();
    if (!anim) {
        BindImage();
    }
    SetImageActive(false);
    World().Destroy(Object());
}

} // namespace game
