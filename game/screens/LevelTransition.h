#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// Every change between the game's screens: covers the screen, blocks clicks, stops the exit
// sounds and loads the target through "TransitionScene". One controller lives for the whole
// run; copies that later scenes bring remove themselves.
//
// A target that cannot be loaded (its file missing or broken) never leaves the child behind a
// closed cover: the controller goes back to the screen the transition left, then to the home
// screen, each tried once; that screen opens the cover as it starts. A broken "TransitionScene"
// is skipped.
class LevelTransition : public Behaviour {
public:
    static LevelTransition* Instance();
    static std::string nextLevelName;

    Ref<Animator> anim;
    bool bLoadScene = false;

    static void Describe(TypeInfo<LevelTransition>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void HideSceneAndLoadNext(std::string levelName);
    void ShowScene();
    void HideAndShowSceneWithoutLoading();
    void AnimEventHideSceneAnimStarted() {}
    void AnimEventShowSceneAnimFinished();
    Sequence WaitAndDestroy();

private:
    Sequence LoadLevel();
    Sequence ShowAfterHide();
    // The scene's transition image, when it has one (scenes like the intro do not).
    bool BindImage();
    void SetImageActive(bool active);
    void SceneLoaded(const std::string& sceneName);
    void SceneLoadFailed(const std::string& sceneName);
    bool isInstance_ = false;
    // From the start of a transition until a scene other than "TransitionScene" loads: where
    // to go, in order, if the target cannot be loaded.
    bool travelling_ = false;
    std::vector<std::string> fallbacks_;
};

} // namespace game
