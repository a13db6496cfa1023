#pragma once

#include "game/platform/animation.h"
#include "game/platform/scene.h"

#include <string>

namespace game {

// Every change between the game's screens: covers the screen, blocks clicks, stops the exit
// sounds and loads the target through "TransitionScene". One controller lives for the whole
// run; copies that later scenes bring remove themselves.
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
    bool isInstance_ = false;
};

} // namespace game
