#pragma once

#include "game/platform/input.h"
#include "game/platform/scene.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

// One button of the top menu, or an item placed in a scene (toy, pacifier, record). Dragging it
// makes a copy that follows the finger; released low enough (or near its target) the copy
// slides onto the nearest target, replacing what was there, and the minigame is told;
// otherwise it fades away. The object is named with its catalogue key, which gives its lock.
class TopMenuItem : public Behaviour {
public:
    bool bLocked = false;
    bool bDrag = false;
    bool bEnableDrag = true;
    bool bSnapToTarget = false;
    float x = 0;
    float y = 0;
    Vec3 StartPosition;
    Ref<SceneObject> ActiveItem;
    Ref<SceneObject> ActiveItemHolder;
    int mouseFollowSpeed = 10;
    std::vector<Ref<SceneObject>> TargetPoint;
    // The copy: a UI element with an image, a rectangle and a canvas group.
    Ref<SceneObject> dragItemTemplate;
    float DisposeItemDistance = 5;
    SpritePtr dragSprite;
    bool bChangeSpriteOnDrag = false;
    // Record mode: the button shows emptyIconSprite while its record is out; one out at a time.
    bool bChangeIconSpriteOnDrag = false;
    SpritePtr emptyIconSprite;
    Vec2 ImgeSize;
    int activeMenu = 0;
    bool bSelectable = true;
    bool bUseSnapDistance = false;
    float SnapDistance = 1;
    Vec3 testPointOffset;
    Ref<SceneObject> TestTopMovementLimit;
    Ref<SceneObject> TopMovementLimit;
    bool appFoucs = true;

    // The icon of the record that is out, and the picture to give back to it.
    static Ref<Image> SelectedRecord;
    static SpritePtr SelectedRecordSprite;

    static void Describe(TypeInfo<TopMenuItem>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void SetLockImage();
    void Unlock();

    Sequence TestEndDrag();
    Sequence FadeFlower();

private:
    Image* Icon() const;
    void TellMinigame(SceneObject* target);
};

} // namespace game
