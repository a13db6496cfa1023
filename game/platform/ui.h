#pragma once

// The UI as the game sees it: rectangles, images, canvas groups, text, buttons, scroll views and
// layout groups, all under the scene object "Canvas". The names are the runtime's own, brought
// into the game's namespace.

#include "engine/core/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::FillMethod;
using engine::Graphic;
using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::Image;
using engine::RectAxis;
using engine::RectMask;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Sprite;
using engine::Text;
using engine::UiRect;

} // namespace game
