/*
 * Opens and closes popups, fills the shared message box, loads scenes, and runs the home screen's
 * first-start routine. ShowPopUpMenu and ClosePopUpMenu are the two central paths, and methods
 * such as ShowPopUpMenuByName and ShowPopUpMessage end in them. Outside Room, opening pushes a
 * back-key entry onto EscapeButtonManager's stack, and closing pops the top one. The first-start
 * routine offers either the rating popup or the daily reward, not both.
 */
#include "game/services/MenuManager.h"

#include "game/platform/preferences.h"
#include "game/services/DailyRewards.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/Menu.h"
#include "game/services/Rate.h"
#include "game/services/SoundManager.h"

namespace game {

// Static, so coming back to the home screen in the same run does not repeat the start routine.
bool MenuManager::bFirstLoadMainScene = true;

namespace {
const bool gReset = engine::ResetOnNewRun(MenuManager::bFirstLoadMainScene);

// Paths below the manager's own object; renaming an object on the way makes the lookup fail
// without a log entry.
constexpr const char* kMessageBox = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/"
                                      "TextHeader";
constexpr const char* kMessageText = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/"
                                     "TextBG/TextMessage";
} // namespace

void MenuManager::Describe(TypeInfo<MenuManager>& t) {
    t.Field("disabledObjects", &MenuManager::disabledObjects);
    t.Field("ratePopUp", &MenuManager::ratePopUp);
    t.Field("dailyaReward", &MenuManager::dailyaReward);
    t.Field("BlockAll", &MenuManager::BlockAll);
    t.Method("ShowPopUpMenu", &MenuManager::ShowPopUpMenu);
    t.Method("ClosePopUpMenu", &MenuManager::ClosePopUpMenu);
    t.Method("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc);
    t.Method("ShowPopUpMenuByName", &MenuManager::ShowPopUpMenuByName);
    t.Method("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText);
    t.Method("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText);
    t.Method("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText);
    t.Method("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText);
    t.Method("ShowMessage", &MenuManager::ShowMessage);
    t.Method("EnableObject", &MenuManager::EnableObject);
    t.Method("DisableObject", &MenuManager::DisableObject);
    t.Method("LoadScene", &MenuManager::LoadScene);
    t.Method("LoadSceneAsync", &MenuManager::LoadSceneAsync);
    t.Method("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound);
    t.Method("DelayStartMainScene", &MenuManager::DelayStartMainScene);
}

void MenuManager::OnStart() {
    (void)gReset;
    const bool home = World().SceneName() == "HomeScene";
    if (home) {
        // The popups sit below the manager's own object ("Canvas/PopUps/...").
        ratePopUp = Ref<SceneObject>(Object()->Find("PopUps/PopUpRate"));
        if (SceneObject* reward = Object()->Find("PopUps/DailyReward")) {
            dailyaReward = Ref<DailyRewards>(reward->GetComponent<DailyRewards>());
        }
    }
    for (auto& o : disabledObjects) {
        if (o) {
            o->SetActive(false);
        }
    }
    if (home && bFirstLoadMainScene) {
        StartSequence("DelayStartMainScene", DelayStartMainScene());
    }
}

void MenuManager::SetShield(bool blockRays) {
    if (!BlockAll) {
        SceneObject* shield = World().Find("BlockAll");
        BlockAll = Ref<CanvasGroup>(shield ? shield->GetComponent<CanvasGroup>() : nullptr);
    }
    if (CanvasGroup* g = BlockAll.Get()) {
        g->blocksRaycasts = blockRays;
    }
}

// Shields the screen before the choice is made. The last release comes 0.5 + 1.1 = 1.6 seconds
// after the start, though a popup's MenuOpened may release the shield earlier.
Sequence MenuManager::DelayStartMainScene() {
    SetShield(true);
    co_await Seconds(0.5f);
    Rate::alreadyRated = Preferences::GetInt("alreadyRated", 0);
    Rate::appStartedNumber = Preferences::GetInt("appStartedNumber", 0);
    if (bFirstLoadMainScene) {
        // The rating goes first. The splash screen counts the starts: at the sixth the count is 6,
        // the popup shows and the count returns to 0, so an unrated game asks again six starts
        // later.
        if (Rate::alreadyRated == 0 && Rate::appStartedNumber >= 6) {
            Rate::appStartedNumber = 0;
            Preferences::SetInt("appStartedNumber", 0);
            Preferences::Save();
            ShowPopUpMenu(ratePopUp.Get());
        } else if (DailyRewards* reward = dailyaReward.Get();
                   reward && reward->TestDailyRewards()) {
            reward->ShowDailyReward();
        } else if (DailyRewards* idle = dailyaReward.Get()) {
            // Nothing is due, and the reward's object would otherwise stay active in the scene.
            idle->Object()->SetActive(false);
        }
    }
    // Cleared after the choice, whatever its outcome, so the offer is not repeated in this run.
    bFirstLoadMainScene = false;
    co_await Seconds(1.1f);
    SetShield(false);
}

void MenuManager::ShowPopUpMenu(SceneObject* menu) {
    if (!menu) {
        return;
    }
    // A closed popup has switched itself off in MenuClosed; it must be active again before it can
    // animate.
    menu->SetActive(true);
    Menu* m = menu->GetComponent<Menu>();
    // Without a Menu the object stays active, but gets no sound and no back-key entry.
    if (!m) {
        Log("MenuManager: " + menu->Name() + " has no Menu to open");
        return;
    }
    m->OpenMenu();
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_Sound(s->PopUpShow.Get());
    }
    // In Room a popup gets no back-key entry. Elsewhere the entry carries the object's name, which
    // ClosePopUpMenuEsc later looks up again.
    if (World().SceneName() != "Room") {
        EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->Name());
    }
}

void MenuManager::ClosePopUpMenu(SceneObject* menu) {
    Menu* m = menu ? menu->GetComponent<Menu>() : nullptr;
    // Also covers a null menu: with nothing to close, the stack must not lose an entry.
    if (!m) {
        return;
    }
    m->CloseMenu();
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_PopUpHide(0.4f);
    }
    // The top entry goes whatever it is: a popup is closed by its own button as often as by
    // the back key, and the one on top is the one the player sees.
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    // The stack can be empty, as after a popup in Room, and pop_back on an empty vector is
    // undefined.
    if (!stack.empty()) {
        stack.pop_back();
    }
}

void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
    if (SceneObject* menu = World().Find(menuName)) {
        ClosePopUpMenu(menu);
    }
}

void MenuManager::ShowPopUpMenuByName(std::string menuName) {
    if (SceneObject* menu = World().Find(menuName)) {
        ShowPopUpMenu(menu);
    }
}

SceneObject* MenuManager::MessageBox() const {
    return Object()->Find(kMessageBox);
}

// A missing object or text component is skipped, so the popup can still open with its old text.
void MenuManager::SetMessageText(const char* path, const std::string& text) {
    if (SceneObject* o = Object()->Find(path)) {
        if (Text* t = o->GetComponent<Text>()) {
            t->text = text;
        }
    }
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText,
                                   const std::string& messageText) {
    SetMessageText(kMessageTitle, messageTitleText);
    SetMessageText(kMessageText, messageText);
    ShowPopUpMenu(MessageBox());
}

// Sets the title without opening; call it before ShowPopUpMessageCustomMessageText, which opens
// the box. Without it the title of the last message stays.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
    SetMessageText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
    SetMessageText(kMessageText, messageText);
    ShowPopUpMenu(MessageBox());
}

// Dialogs have no box of their own: they share the message box, so a dialog overwrites the texts
// of the last message.
void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText,
                                  const std::string& dialogMessageText) {
    ShowPopUpMessage(dialogTitleText, dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
    ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
    ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) {
    Log(message);
}

void MenuManager::EnableObject(SceneObject* object) {
    if (object && !object->ActiveSelf()) {
        object->SetActive(true);
    }
}

void MenuManager::DisableObject(SceneObject* object) {
    if (object && object->ActiveSelf()) {
        object->SetActive(false);
    }
}

void MenuManager::LoadScene(std::string levelName) {
    // An empty name is logged and the current scene goes on.
    if (levelName.empty()) {
        Log("Can't load scene: Level name to set");
        return;
    }
    World().LoadScene(levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    if (levelName.empty()) {
        Log("Can't load scene: Level name to set");
        return;
    }
    World().LoadSceneAsync(levelName);
}

void MenuManager::btnClicked_PlaySound() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->Play_ButtonClick();
    }
}

} // namespace game
