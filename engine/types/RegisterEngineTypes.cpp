/*
 * Enters the engine's component classes in the type registry, one call per class, grouped by
 * engine folder and in alphabetical order within a group. It has to run before a scene that names
 * these classes is loaded. A new component needs its header included above as well as a line in
 * the list.
 */
#include "engine/types/RegisterEngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTypes() {
    // animation
    RegisterType<Animator>();

    // audio
    RegisterType<SoundSource>();

    // particles
    RegisterType<ParticleSystem>();

    // physics2d
    RegisterType<BoxCollider2D>();
    // Collider2D, the base of both shapes, is abstract and has no entry.
    RegisterType<CircleCollider2D>();

    // ui
    RegisterType<Button>();
    RegisterType<Camera>();
    RegisterType<Canvas>();
    RegisterType<CanvasGroup>();
    RegisterType<GridLayoutGroup>();
    RegisterType<HorizontalLayoutGroup>();
    RegisterType<Image>();
    RegisterType<RectMask>();
    RegisterType<RectTransform>();
    RegisterType<ScrollRect>();
    RegisterType<Text>();
}

} // namespace engine
