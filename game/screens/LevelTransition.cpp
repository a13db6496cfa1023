#include "game/screens/LevelTransition.h"

#include "game/services/BlockClicks.h"
#include "game/services/SoundManager.h"

namespace game {

std::string LevelTransition::nextLevelName;

namespace {
Ref<LevelTransition> gInstance;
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
}

void LevelTransition::OnStart() {
    if (!isInstance_) {
        return;
    }
    World().MarkSurvivesLoads(Object());
    if (BindImage()) {
        SetImageActive(false);
    }
}

void LevelTransition::OnDestroy() {
    if (gInstance.Get() == this) {
        gInstance = {};
    }
}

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
    if (BindImage()) {
        SetImageActive(true);
        if (Animator* a = anim.Get()) {
            a->Play("DefaultClosed");
        }
    }
}

void LevelTransition::HideSceneAndLoadNext(std::string levelName) {
    if (bLoadScene) {
        return;
    }
    bLoadScene = true;
    nextLevelName = levelName;
    World().SceneComing(levelName);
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
