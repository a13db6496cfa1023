#pragma once

#include "game/platform/particles.h"
#include "game/platform/scene.h"

namespace game {

class BabyController;
class ProgressBar;
class TopMenu;

// What every minigame controller shares: it sits on the scene's main camera, runs the start
// sequence, counts completed actions into its class's static CompletedActionNo, fills the
// progress bar, celebrates once at the last action and leaves through Home or Next.
//
// A controller derives from this, keeps its own static CompletedActionNo (other items read it
// by class) and hands it over through ActionCount(). It says `using Super = MinigameBase;`, so its
// description starts with this one's, and its Describe lists the messages it receives: only
// those reach it, so a message meant for another minigame has no effect here.
class MinigameBase : public Behaviour {
public:
    Ref<ProgressBar> progressBar;
    Ref<SceneObject> ButtonHome;
    Ref<SceneObject> ButtonNext;
    Ref<BabyController> babyC;
    Ref<ParticleSystem> psLevelCompleted;
    Ref<TopMenu> topMenu;

    // The fields and the button methods of every controller; a controller describes itself
    // with `using Super = MinigameBase;` to inherit them.
    static void Describe(TypeInfo<MinigameBase>& t);

    // Next stays hidden until the minigame is complete.
    void OnCreate() override;
    // Starts the start sequence ("StartMinigame").
    void OnStart() override;

    // One more action done: the count, the bar, the controller's reaction, then either the
    // celebration (at the last action) or the next hint and the action sound.
    virtual void CompletedAction();
    // The hint that fits the current count; controllers without hints show nothing.
    virtual void ShowTut() {}
    // Completion: the flag for the selection screen, the celebration, then Next instead of Home.
    virtual Sequence LevelCompleted();

    // Leaving before completion clears the completed flag so that the selection screen offers
    // the same minigame again; Next keeps the flag that LevelCompleted set.
    void ButtonHomeClicked();
    void ButtonNextClicked();

    // The running count (the class's static CompletedActionNo), for items that only know the
    // controller on the main camera.
    int CompletedActionCount() { return ActionCount(); }

protected:
    // The controller class's static CompletedActionNo.
    virtual int& ActionCount() = 0;
    // Actions that complete the minigame.
    virtual int ActionsToComplete() const = 0;

    // The start sequence. The default is the common one; its steps are the hooks below and the
    // helpers after them, so a controller that differs more can write its own from the same
    // pieces.
    virtual Sequence StartMinigame();
    // Step 4 of the start: the controller's own set-up while clicks are blocked.
    virtual void StartExtras() {}
    // Step 7: the baby's starting mood.
    virtual void StartMood(BabyController& baby);
    // Step 3 of CompletedAction: how the scene reacts to the new count.
    virtual void ReactToCount(int count) { (void)count; }
    // Clean-up shared by Home and Next (particles, music, records).
    virtual void CleanUpOnLeave() {}
    // Minigame8 keeps its flag when Home is pressed; its start resets it.
    virtual bool ResetsCountOnHome() const { return true; }

    // Steps 1 to 3: banner, count back to 0, clicks blocked for 0.2 s.
    void BeginStart();
    // Step 6: the chosen baby's appearance set.
    void ApplySelectedBaby();
    // Step 9: uncover the scene.
    void RevealScene();
    // Shows a tutorial phase, when the scene has a tutorial pointer.
    void ShowTutorialPhase(int phase);
    // The bar at CompletedActionNo / ActionsToComplete(), moved smoothly.
    void ShowCountOnBar();

private:
    void Leave(bool keepCompleted);
};

} // namespace game
