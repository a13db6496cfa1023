#pragma once

#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// The text that says which item a DragItem is. Scene files may only name a kind that has an
// arrival: any other item would snap to its target and do nothing there.
struct DragItemKind : std::string {
    using std::string::string;
    using std::string::operator=;
    DragItemKind() = default;
    DragItemKind(const std::string& s) : std::string(s) {}
};

// A loose item of the feeding scenes: a fruit for the blender, the blender jug, the milk, the
// cereal, the fruit bowl or the tissue. The player drags it; near one of its target points it
// takes over, moves into place, plays its animation and tells the minigame with "NextPhase";
// let go elsewhere it slides back to where the drag began. animationType says which item it is.
class DragItem : public Behaviour {
public:
    // Which item may be dragged: -1 any, otherwise only the item with that ItemNo (0: none).
    // Shared by every item of every scene; the feeding controllers set it.
    static int OneItemEnabledNo;

    int ItemNo = 0;
    // "FruitBlender", "BlenderTop", "Milk", "Cereal", "FruitBowl" or "TissueClean".
    DragItemKind animationType;
    // The blender's animator for a fruit (its cover), the item's own for the others.
    Ref<Animator> animator;
    std::vector<Ref<SceneObject>> TargetPoint;
    float testDistance = 2.5f;
    bool bTestOnlyOnEndDrag = true;
    float EndScaleFactor = 1;
    Ref<SceneObject> TestPoint;
    Vec3 StartPosition;
    Ref<SceneObject> ParentOld;
    Ref<SceneObject> DragItemParent;
    Ref<SceneObject> TopMovementLimit;
    Vec3 diffPos;
    bool bDrag = false;
    bool bIskoriscen = false;
    bool bMovingBack = false;
    bool appFoucs = true;

    // Below this horizontal distance a fruit has no arch to fly along and drops in at once.
    static constexpr float kMinFlightSpan = 1e-4f;

    static void Describe(TypeInfo<DragItem>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void TestTarget();
    Sequence SnapToTarget(Ref<SceneObject> target);
    Sequence MoveBack();
    void StartMoveBack();

    // The kinds that have an arrival.
    static bool KnownKind(const std::string& kind);
    // The start-up has bound the drag holder and the test point.
    bool Ready() const { return bStartedUp; }
    // An arrival (a fruit's flight included) is under way.
    bool Snapping() const { return bSnapping; }

private:
    Sequence StartUp();
    void SendNextPhase(const std::string& phase);
    bool bStartedUp = false;
    bool bSnapping = false;
    // The next slide home follows a drop that did not count.
    bool refused_ = false;
};

} // namespace game

template <> struct engine::FieldCodec<game::DragItemKind> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, game::DragItemKind& out, FieldContext&,
                     std::string& err);
};
