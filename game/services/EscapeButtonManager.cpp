/*
 * Polls the back key each frame and turns the top entry of a static stack into a message: popup
 * entries go to the Canvas, the daily reward's to its own object, all others to the main camera's
 * object. After an entry has run, the key is dead for two seconds. The popup and reward handlers
 * take their own entries off; other entries are popped here.
 */
#include "game/services/EscapeButtonManager.h"

#include "game/platform/input.h"
#include "game/services/GameServices.h"

namespace game {

std::vector<std::string> EscapeButtonManager::EscapeButonFunctionStack;

namespace {
Ref<EscapeButtonManager> gLive;
const bool gReset = engine::ResetOnNewRun(EscapeButtonManager::EscapeButonFunctionStack, gLive);
} // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName,
                                                 const std::string& functionParam) {
    // A popup named PopUpRate gives "ClosePopUpMenuEsc*PopUpRate"; OnFrame splits at the first
    // star, so a function name must not contain one.
    EscapeButonFunctionStack.push_back(functionParam.empty() ? functionName
                                                             : functionName + "*" + functionParam);
}

void EscapeButtonManager::Describe(TypeInfo<EscapeButtonManager>& t) {
    t.Method("DisableEsc", &EscapeButtonManager::DisableEsc);
}

void EscapeButtonManager::OnCreate() {
    (void)gReset;
    // One manager serves the whole run: a copy brought by a scene loaded again would dispatch
    // every back press twice, so it removes itself.
    if (gLive && gLive.Get() != this) {
        // Remembered for OnStart, which must not mark this copy to survive loads.
        duplicate_ = true;
        World().Destroy(Object());
        return;
    }
    gLive = Ref<EscapeButtonManager>(this);
    World().AddSceneLoadedListener(this, [this](const std::string& name) {
        if (IsActiveAndEnabled()) {
            SceneLoaded(name);
        }
    });
}

void EscapeButtonManager::OnStart() {
    if (!duplicate_) {
        World().MarkSurvivesLoads(Object());
    }
}

void EscapeButtonManager::OnDestroy() {
    // A duplicate being destroyed must leave the live manager registered.
    if (gLive.Get() == this) {
        gLive = {};
    }
}

void EscapeButtonManager::SceneLoaded(const std::string& sceneName) {
    // Entries left from the scene before would name things that belonged to it.
    EscapeButonFunctionStack.clear();
    bDisableEsc = false;
    if (sceneName == "HomeScene") {
        EscapeButonFunctionStack.push_back("ExitGame");
    }
}

void EscapeButtonManager::OnFrame() {
    if (bDisableEsc || !World().GetInput().BackKeyDown()) {
        return;
    }
    if (EscapeButonFunctionStack.empty()) {
        StartSequence("DisableEsc", DisableEsc());
        return;
    }
    bDisableEsc = true;
    // A copy, because an entry can be popped before its text is sent.
    const std::string top = EscapeButonFunctionStack.back();
    if (size_t star = top.find('*'); star != std::string::npos) {
        const std::string name = top.substr(0, star);
        const std::string arg = top.substr(star + 1);
        if (name == "ClosePopUpMenuEsc") {
            // The popup manager removes the entry while it closes the popup.
            World().SendNamed(World().Find("Canvas"), name, Arg(arg));
        } else {
            World().SendNamed(GameServices::MainCameraObject(), name, Arg(arg));
            EscapeButonFunctionStack.pop_back();
        }
    } else if (top == "CloseDailyReward") {
        // The reward removes its own entry when it is collected.
        World().SendNamed(World().Find("PopUps/DailyReward"), "Collect");
    } else {
        // Popped first, so that an entry pushed by the called function stays on the stack.
        EscapeButonFunctionStack.pop_back();
        World().SendNamed(GameServices::MainCameraObject(), top);
    }
    StartSequence("DisableEsc", DisableEsc());
}

Sequence EscapeButtonManager::DisableEsc() {
    co_await Seconds(2.0f);
    bDisableEsc = false;
}

} // namespace game
