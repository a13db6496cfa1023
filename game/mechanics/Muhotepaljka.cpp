/*
 * Moves a swatter picture to each accepted tap and strikes what lies near its head. A tap sets the
 * ends of the move and plays the clip, the frame handler carries the picture along, and
 * AnimSmackEnd delivers the hit and lets the next tap in. The slide in and the strikes share
 * startPos, endPos and timePom, so a new move begins by setting timePom back to 0.
 */
#include "game/mechanics/Muhotepaljka.h"

#include "game/platform/physics.h"
#include "game/services/GameServices.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"

#include <vector>

namespace game {

void Muhotepaljka::Describe(TypeInfo<Muhotepaljka>& t) {
    t.Field("bEnabled", &Muhotepaljka::bEnabled);
    t.Field("TestPoint", &Muhotepaljka::TestPoint);
    t.Field("TopMovementLimit", &Muhotepaljka::TopMovementLimit);
    t.Method("AnimSmackEnd", &Muhotepaljka::AnimSmackEnd);
    t.Method("Hide", &Muhotepaljka::Hide);
}

void Muhotepaljka::OnStart() {
    startPos = kRestStart;
    endPos = kRestEnd;
    if (SceneObject* picture = Picture()) {
        anim = Ref<Animator>(picture->GetComponent<Animator>());
    }
}

void Muhotepaljka::OnFrame() {
    // timePom starts at 0, so the first enabled frames play the slide in between the rest
    // positions set at start.
    if (!bEnabled || timePom >= 1) {
        return;
    }
    timePom += kMoveRate * World().DeltaTime();
    if (SceneObject* picture = Picture()) {
        picture->SetPosition(Lerp(startPos, endPos, timePom));
    }
}

void Muhotepaljka::OnPointerClick(const PointerEvent& e) {
    if (!bEnabled || bAnimation) {
        return;
    }
    if (!TopMovementLimit) {
        TopMovementLimit = Ref<SceneObject>(World().Find("TopMovementLimit"));
    }
    Camera* cam = Camera::Main();
    SceneObject* picture = Picture();
    if (!cam || !picture) {
        return;
    }
    timePom = 0;
    // Starting from the current spot keeps the picture from jumping when a tap lands during the
    // slide in.
    startPos = picture->Position();
    endPos = cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
    if (SceneObject* limit = TopMovementLimit.Get(); limit && endPos.y > limit->Position().y) {
        endPos.y = limit->Position().y;
    }
    if (Animator* a = anim.Get()) {
        a->Play("Smack");
    }
    bAnimation = true;
    if (Tutorial* t = Tutorial::Instance()) {
        t->StopTutorial();
    }
}

void Muhotepaljka::AnimSmackEnd() {
    bAnimation = false;
    SceneObject* head = TestPoint.Get();
    if (head) {
        int mask = LayerMask::GetMask("Tool1Interact");
        // A snapshot: a struck mosquito may change the collider list.
        std::vector<Ref<SceneObject>> struck;
        for (Collider2D* c :
             Physics2D::OverlapCircleAll(head->Position().XY(), testDistance, mask)) {
            struck.emplace_back(c->Object());
        }
        for (const Ref<SceneObject>& o : struck) {
            // A target destroyed by an earlier Smack in this loop gives null and is skipped.
            if (SceneObject* target = o.Get()) {
                World().SendNamed(target, "Smack", {}, Receiver::Required);
            }
        }
    }
    GameServices::PlaySound(&SoundManager::MoquitoSmack);
}

void Muhotepaljka::Hide() {
    // This flag alone keeps taps out, even if a late AnimSmackEnd clears bAnimation again.
    bEnabled = false;
    bAnimation = true;
    if (Animator* a = anim.Get()) {
        a->Play("completed");
    }
}

} // namespace game
