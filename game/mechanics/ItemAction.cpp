/*
 * Turns taps and drags on one prop into named messages for the main camera, with a branch for each
 * value of gamePhaseState. Taps and drags are ignored while bEnabled is false; several actions
 * clear it so that one gesture reports once, and WaitEnable or MoveBlanket sets it again for props
 * that can be used repeatedly. The cradle is a small state machine: drags set moveCredle, OnFrame
 * moves the object and counts the sides it reaches, and letting go sends it back to rest. The
 * blanket steers its parent, the cradle, through the same states by sending messages.
 */
#include "game/mechanics/ItemAction.h"

#include <algorithm>

#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"

#include <cmath>

namespace game {

void ItemAction::Describe(TypeInfo<ItemAction>& t) {
    t.Field("gamePhaseState", &ItemAction::gamePhaseState);
    t.Field("bEnabled", &ItemAction::bEnabled);
    t.Field("bClickForAction", &ItemAction::bClickForAction);
    t.Field("bDragForAction", &ItemAction::bDragForAction);
    t.Field("BubblesPref", &ItemAction::BubblesPref);
    t.Field("ShampoDrop", &ItemAction::ShampoDrop);
    t.Field("EndPos", &ItemAction::EndPos);
    t.Field("bCradleCountEnabled", &ItemAction::bCradleCountEnabled);
    t.Field("animator", &ItemAction::animator);
    t.Method("CreateBubbles", &ItemAction::CreateBubbles);
    t.Method("MoveBlanket", &ItemAction::MoveBlanket);
    // The blanket reaches its parent by this name and by "ReleasseCradle", so the strings here and
    // in OnDrag and OnEndDrag must stay identical, the double s included.
    t.Method("MoveCradle", &ItemAction::MoveCradle);
    t.Method("ReleasseCradle", &ItemAction::ReleasseCradle);
    t.Method("WaitEnable", &ItemAction::WaitEnable);
    t.Method("AnimCurtainsEnd", &ItemAction::AnimCurtainsEnd);
}

void ItemAction::SendToCamera(const std::string& message) {
    World().SendNamed(GameServices::MainCameraObject(), message, gamePhaseState,
                      Receiver::Required);
}

void ItemAction::StopTutorial() {
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

void ItemAction::OnStart() {
    if (gamePhaseState == "ShampooHead") {
        if (SceneObject* cam = GameServices::MainCameraObject()) {
            bubblesAnimHolder = Ref<BubblesListHolder>(cam->GetComponent<BubblesListHolder>());
        }
    } else if (gamePhaseState == "Blanket") {
        StartPos = Object()->LocalPosition();
    } else if (gamePhaseState == "Cradle") {
        // World space here, since the swing sets the world position. With a rest x of 2 the two
        // ends lie at 1.85 and 2.15.
        StartPos = Object()->Position();
        CradleLeftPos = StartPos - Vec3{kCradleSwing, 0, 0};
        CradleRightPos = StartPos + Vec3{kCradleSwing, 0, 0};
        bCradleCountEnabled = false;
    }
}

void ItemAction::OnPointerClick(const PointerEvent&) {
    if (!bClickForAction || !bEnabled) {
        return;
    }
    const std::string& kind = gamePhaseState;
    if (kind == "ShowerTap") {
        SendToCamera("NextPhase");
    } else if (kind == "LampHandle") {
        // Once the minigame is complete the lamp stays as it is, so the count cannot drop.
        if (GameData::bCompletedMinigame) {
            return;
        }
        if (!animator && Object()->Parent()) {
            animator = Ref<Animator>(Object()->Parent()->GetComponent<Animator>());
        }
        // The two directions are reported as opposites: tapping on, off and on again sends
        // NextPhase, UndoPhase, NextPhase, which leaves a net of one lamp lit.
        if (bLampOn) {
            SendToCamera("UndoPhase");
            if (Animator* a = animator.Get()) {
                a->Play("Off");
            }
        } else {
            if (Animator* a = animator.Get()) {
                a->Play("On");
            }
            SendToCamera("NextPhase");
        }
        GameServices::StopAndPlaySound(&SoundManager::LightSwitch);
        bEnabled = false;
        bLampOn = !bLampOn;
        StartSequence("WaitEnable", WaitEnable(0.4f));
    } else if (kind == "CradleDecoration") {
        if (!animator) {
            animator = Ref<Animator>(GetComponent<Animator>());
        }
        if (Animator* a = animator.Get()) {
            a->SetTrigger("tDecorations");
        }
        GameServices::StopAndPlaySound(&SoundManager::Chimes);
        bEnabled = false;
        StartSequence("WaitEnable", WaitEnable(0.25f));
    } else if (kind == "BlenderButton") {
        StopTutorial();
        SendToCamera("NextPhase");
    } else if (kind == "Curtains") {
        SendToCamera("NextPhase");
        if (!animator) {
            animator = Ref<Animator>(GetComponent<Animator>());
        }
        if (Animator* a = animator.Get()) {
            a->SetTrigger("tClose");
        }
        // The tap here and the first drag in OnDrag share this flag, so whichever comes first
        // shuts out the other and the closing starts once.
        bEnabled = false;
    } else if (kind == "Krema") {
        SendToCamera("NextPhase");
        if (!animator) {
            animator = Ref<Animator>(GetComponent<Animator>());
        }
        if (Animator* a = animator.Get()) {
            a->Play("insert");
        }
        GameServices::PlaySound(&SoundManager::CreamTube);
        bEnabled = false;
    } else if (kind == "Cream") {
        GameServices::PlaySound(&SoundManager::CreamTube);
        SendToCamera("NextPhase");
        bEnabled = false;
    }
    if (World().SceneName() == "Minigame 7" &&
        (kind == "Krema" || kind == "Curtains" || kind == "LampHandle")) {
        StopTutorial();
    }
}

void ItemAction::OnDrag(const PointerEvent& e) {
    if (!bEnabled) {
        return;
    }
    const std::string& kind = gamePhaseState;
    if (bDragForAction) {
        if (kind == "ShampooHead") {
            // No bubble before the bottle has poured the shampoo on the head: rubbed early,
            // the 20th bubble would report out of turn and take the rub area away for good.
            // Once rubbing has begun it goes on, also after the drop has faded away.
            bool shampooOnHead =
                targertProgres > 0 || !ShampoDrop || ShampoDrop->Object()->ActiveInHierarchy();
            if (shampooOnHead) {
                // At 9 a second the first bubble comes with the first drag event, the second once
                // dragProgres passes 1 (about 0.11 s) and the 20th once it passes 19, after about
                // 2.1 s of dragging. At most one is made per event, so a long frame leaves a
                // backlog for the events after it.
                dragProgres += 9 * World().DeltaTime();
                if (targertProgres < dragProgres) {
                    CreateBubbles();
                }
            }
        } else if (kind == "Blanket") {
            // Sideways wins only when it is larger than the vertical part: a delta of (-5, 3)
            // rocks the cradle to the left, while (-3, -5) takes the blanket off, unless this drag
            // has already begun rocking.
            if (bBlanketUp && std::fabs(e.delta.x) > std::fabs(e.delta.y)) {
                if (SceneObject* parent = Object()->Parent()) {
                    World().SendNamed(parent, "MoveCradle", e.delta.x < 0 ? 1 : 2);
                }
                // Stays set until the drag ends, so a hand that drifts downwards while rocking
                // does not pull the blanket off.
                bBlanketMoveCradle = true;
            } else if (!bBlanketMoveCradle &&
                       ((!bBlanketUp && e.delta.y > 0) || (bBlanketUp && e.delta.y < 0))) {
                if (GameData::bCompletedMinigame) {
                    return;
                }
                StopSequence("MoveBlanket");
                StartSequence("MoveBlanket", MoveBlanket());
            }
        } else if (kind == "Cradle") {
            int before = moveCredle;
            if (moveCredle == 1) {
                if (e.delta.x > 0) {
                    moveCredle = 2;
                }
            } else if (e.delta.x < 0) {
                moveCredle = 1;
            } else if (e.delta.x > 0 && moveCredle != 2) {
                moveCredle = 2;
            }
            // The time restarts only on a change of direction. Resetting it on each drag event
            // would keep the step in MoveCradleOneFrame near zero, and the cradle would hardly
            // move while dragged. MoveCradle makes the same test for the blanket's messages.
            if (moveCredle != before) {
                timePom = 0;
            }
        } else if (kind == "RubCream") {
            StopTutorial();
            dragProgres += World().DeltaTime();
            if (dragProgres > 1) {
                SendToCamera("NextPhase");
            }
        }
    }
    // The curtains close on their first drag, whatever bDragForAction says.
    if (bEnabled && kind == "Curtains") {
        SendToCamera("NextPhase");
        if (!animator) {
            animator = Ref<Animator>(GetComponent<Animator>());
        }
        if (Animator* a = animator.Get()) {
            a->SetTrigger("tClose");
        }
        bEnabled = false;
        StopTutorial();
    }
}

void ItemAction::OnEndDrag(const PointerEvent&) {
    // There is no test of bEnabled, so a cradle switched off in mid-drag still returns to rest. A
    // blanket's own moveCredle is 0, which leads it to the second branch, where it releases its
    // parent instead.
    if (moveCredle == 1 || moveCredle == 2) {
        moveCredle = 3;
        timePom = 0;
    } else if (bBlanketMoveCradle) {
        if (SceneObject* parent = Object()->Parent()) {
            World().SendNamed(parent, "ReleasseCradle", 2);
        }
        bBlanketMoveCradle = false;
    }
}

void ItemAction::CountCradleSide(int side) {
    // Noted even while counting is off, so a side passed before counting is switched on does not
    // count until the cradle has been to the other side or has settled at rest.
    lastCompletedSide = side;
    if (bCradleCountEnabled) {
        ++cradle_swing_count;
        if (cradle_swing_count == 1) {
            World().SendNamed(GameServices::MainCameraObject(), "BabySleep", 1, Receiver::Required);
        } else if (cradle_swing_count == 3) {
            World().SendNamed(GameServices::MainCameraObject(), "BabySleep", 2, Receiver::Required);
        }
        StopTutorial();
    }
    GameServices::StopAndPlaySound(&SoundManager::CradleSwing);
}

void ItemAction::OnFrame() {
    MoveCradleOneFrame();
    // The swing is short; the cradle leans with it so that the rocking is seen.
    if (gamePhaseState == "Cradle") {
        const float off =
            std::clamp((Object()->Position().x - StartPos.x) / kCradleSwing, -1.0f, 1.0f);
        Object()->SetLocalRotation(kCradleTilt * off);
    }
}

void ItemAction::MoveCradleOneFrame() {
    if (moveCredle <= 0) {
        return;
    }
    // timePom is both the time since the last change of direction and the share of the remaining
    // gap closed in this frame, so the swing starts gently and speeds up. From rest at 60 frames a
    // second the shares are 1/60, 2/60, 3/60 and so on, which takes the cradle past the 0.06
    // threshold on the eighth frame.
    timePom += World().DeltaTime();
    // A side counts once the cradle is 40 % of a swing away from where it rests, wherever the
    // scene puts it: measured from the rest point, not from the world's origin, or a cradle
    // off the centre would count one side at rest and never the other.
    const float threshold = kCradleCountFraction * kCradleSwing;
    if (moveCredle == 2) {
        Object()->SetPosition(Lerp(Object()->Position(), CradleRightPos, timePom));
        // A side counts once until the other side is reached or the return to rest clears
        // lastCompletedSide, so holding the cradle out adds nothing.
        if (lastCompletedSide != 2 && Object()->Position().x - StartPos.x > threshold) {
            CountCradleSide(2);
        }
    } else if (moveCredle == 1) {
        Object()->SetPosition(Lerp(Object()->Position(), CradleLeftPos, timePom));
        if (lastCompletedSide != 1 && Object()->Position().x - StartPos.x < -threshold) {
            CountCradleSide(1);
        }
    } else if (moveCredle == 3) {
        Object()->SetPosition(Lerp(Object()->Position(), StartPos, timePom));
        if (timePom > 0.3f) {
            moveCredle = 0;
            timePom = 0;
            lastCompletedSide = 0;
        }
    }
    if (bCradleCountEnabled && cradle_swing_count == 5) {
        // Moved past 5 so that the next frame does not report again; later swings count on from 6,
        // so this message goes out once.
        cradle_swing_count = 6;
        SendToCamera("NextPhase");
    }
}

void ItemAction::CreateBubbles() {
    if (targertProgres == 0) {
        StopTutorial();
    }
    targertProgres += 1;
    int n = static_cast<int>(targertProgres);
    if (Image* drop = ShampoDrop.Get()) {
        // Alpha falls from 0.9 at the first bubble to 0.1 at the ninth; the tenth hides the drop.
        if (n < 10) {
            drop->color = Color{1, 1, 1, 1 - 0.1f * static_cast<float>(n)};
        } else if (n == 10) {
            drop->SetEnabled(false);
            drop->Object()->SetActive(false);
        }
    }
    if (SceneObject* pref = BubblesPref.Get()) {
        // The bubbles join the soap's; with none made yet they go beside the rubbed head.
        SceneObject* parent = Object()->Parent();
        BubblesListHolder* list = bubblesAnimHolder.Get();
        if (list && !list->bubblesAnim.empty() && list->bubblesAnim.front()) {
            parent = list->bubblesAnim.front()->Object()->Parent();
        }
        SceneObject* bubble = World().Instantiate(pref, parent);
        bubble->SetActive(true);
        float dx = Random::Range(-0.8f, 0.8f);
        float dy = Random::Range(-0.2f, 0.2f);
        bubble->SetPosition(Object()->Position() + Vec3{dx, dy, 0});
        if (list) {
            Animator* anim = bubble->GetComponent<Animator>();
            if (!anim) {
                anim = bubble->GetComponentInChildren<Animator>(true);
            }
            list->bubblesAnim.push_back(Ref<Animator>(anim));
        }
    }
    if (SoundManager* sm = SoundManager::Instance()) {
        if (SoundSource* bubbleSound = sm->Bubble.Get()) {
            bubbleSound->SetPitch(Random::Range(0.9f, 1.7f));
        }
        sm->StopAndPlay_Sound(sm->Bubble.Get());
    }
    if (n >= 20) {
        SendToCamera("NextPhase");
        bDragForAction = false;
        Object()->SetActive(false);
    }
}

Sequence ItemAction::MoveBlanket() {
    // Blocks drags until the move ends, so it cannot be turned round halfway. bBlanketUp keeps the
    // old state until the blanket has arrived.
    bEnabled = false;
    float p = 0;
    GameServices::StopAndPlaySound(&SoundManager::Blanket);
    // Without an EndPos the blanket stays where it is at full size, yet the messages still go out
    // step by step.
    Vec3 endPos = EndPos ? EndPos->LocalPosition() : StartPos;
    Vec3 endScale = EndPos ? EndPos->LocalScale() : Vec3{1, 1, 1};
    const Vec3 one{1, 1, 1};
    if (!bBlanketUp) {
        while (p < 1) {
            p += World().fixedDeltaTime;
            Object()->SetLocalPosition(Lerp(StartPos, endPos, p));
            Object()->SetLocalScale(Lerp(one, endScale, p));
            // Sent on each step, not once per move: with fixed steps of 0.02 s, covering takes
            // about 1 s and sends about 50. Taking the blanket off sends UndoPhase equally often,
            // so the two balance.
            SendToCamera("NextPhase");
            co_await NextFixedStep();
        }
        bBlanketUp = true;
    } else {
        while (p < 1) {
            p += World().fixedDeltaTime;
            Object()->SetLocalPosition(Lerp(endPos, StartPos, p));
            Object()->SetLocalScale(Lerp(endScale, one, p));
            SendToCamera("UndoPhase");
            co_await NextFixedStep();
        }
        bBlanketUp = false;
    }
    co_await NextFixedStep();
    bEnabled = true;
}

void ItemAction::MoveCradle(int side) {
    if (side == 1 && moveCredle != 1) {
        moveCredle = 1;
        timePom = 0;
    } else if (side == 2 && moveCredle != 2) {
        moveCredle = 2;
        timePom = 0;
    }
}

void ItemAction::ReleasseCradle(int) {
    moveCredle = 3;
    timePom = 0;
}

Sequence ItemAction::WaitEnable(float seconds) {
    co_await Seconds(seconds);
    bEnabled = true;
}

void ItemAction::AnimCurtainsEnd() {
    // A second NextPhase with the same text: the first goes out when the closing begins, this one
    // comes from the closing clip.
    SendToCamera("NextPhase");
}

} // namespace game
