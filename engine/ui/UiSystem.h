#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

class Button;
class Graphic;
class SceneObject;

// Walks the scene for the UI: keeps layouts current, builds the frame's draw list and answers
// pointer hit tests.
//
// Drawing order is hierarchy order, depth first, root objects in scene order; inactive objects
// and disabled components draw nothing. Canvas groups multiply their alpha into everything
// below them; a RectMask or a scroll view's viewport clips its subtree (drawing and hits). The
// hit test runs the same order backwards: the top-most graphic that takes hits wins.
class UiSystem : public RuntimeSystem {
public:
    explicit UiSystem(Runtime& rt) : rt_(rt) {}

    // Creates the UI systems of a runtime (this one, then the pointer router) if they are not
    // there yet. Every UI component calls it when it joins a scene.
    static UiSystem& Ensure(Runtime& rt);

    // Layout runs before the pointer events and again before rendering, so behaviours that
    // start next frame read laid-out positions.
    void OnInputStage() override { UpdateLayout(); }
    void OnRenderStage() override { UpdateLayout(); }

    // Follows parent rectangle changes (screen resizes) and arranges layout groups.
    void UpdateLayout();

    // This frame's picture, in screen pixels (y down). Reuses the list's storage: after the
    // first frames it allocates nothing.
    void BuildDrawList(DrawList& list);

    // The object of the top-most graphic under a screen point (pixels, y up) that takes the
    // hit, or nullptr.
    SceneObject* Raycast(Vec2 screen);

    // Every graphic that takes hits now, bottom first (the hit test reads them from the top):
    // its box on the screen (pixels, y down), cut to the masks above it. For layout checks.
    struct HitArea {
        const Graphic* graphic;
        PixelRect box;
        bool cut; // a mask hides part of it (a list scrolled part way)
    };
    void HitAreas(std::vector<HitArea>& out);

    void RegisterButton(Button* b);
    void UnregisterButton(Button* b);

private:
    struct HitCandidate {
        const Graphic* graphic;
        bool clipped;
        PixelRect clip;
    };
    struct Squash {
        const SceneObject* object;
        float scale;
    };
    void Layout(SceneObject* o);
    void Draw(SceneObject* o, DrawList& list, DrawContext ctx);
    void CollectHits(SceneObject* o, const Affine& worldToScreen, bool clipped, PixelRect clip);

    Runtime& rt_;
    std::vector<HitCandidate> hits_;
    std::vector<Squash> squashes_;
    std::vector<Button*> buttons_;
};

} // namespace engine
