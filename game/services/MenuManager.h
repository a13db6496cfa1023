#pragma once

#include "game/platform/scene.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class DailyRewards;

// The popups of one screen, on its "Canvas": opens and closes them with their sounds, lets the
// back key close the one on top, and on the home screen greets the player once per run with
// the rate prompt or the daily reward.
class MenuManager : public Behaviour {
public:
    // The home screen has not greeted the player yet in this run.
    static bool bFirstLoadMainScene;

    std::vector<Ref<SceneObject>> disabledObjects;
    Ref<SceneObject> ratePopUp;
    Ref<DailyRewards> dailyaReward;
    Ref<CanvasGroup> BlockAll;

    static void Describe(TypeInfo<MenuManager>& t);
    void OnStart() override;

    void ShowPopUpMenu(SceneObject* menu);
    void ClosePopUpMenu(SceneObject* menu);
    void ClosePopUpMenuEsc(std::string menuName);
    // For buttons, which name their argument: ShowPopUpMenu on the popup of that name.
    void ShowPopUpMenuByName(std::string menuName);

    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    void ShowPopUpMessageCustomMessageText(std::string messageText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialogTitleText(std::string dialogTitleText);
    void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
    void ShowMessage(std::string message);

    void EnableObject(SceneObject* object);
    void DisableObject(SceneObject* object);
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    void btnClicked_PlaySound();

private:
    Sequence DelayStartMainScene();
    void SetShield(bool blockRays);
    SceneObject* MessageBox() const;
    void SetMessageText(const char* path, const std::string& text);
};

} // namespace game
