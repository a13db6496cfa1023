#pragma once

#include "engine/core/Math.h"

#include <deque>
#include <memory>
#include <string>

namespace engine {

struct Sprite;
class Component;

// A rectangle in screen pixels, origin at the top left, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

// One thing to draw, in the order drawn. Everything a renderer needs, in screen pixels with the
// origin at the top left and y down: the renderer knows nothing of scene objects.
struct DrawItem {
    enum class Kind : uint8_t { Sprite, SolidRect, Text } kind = Kind::Sprite;
    std::shared_ptr<const Sprite> sprite; // Sprite kind
    // Corners of the drawn quad: top left, top right, bottom right, bottom left of the picture
    // (a mirrored or rotated picture has them in those places of the picture, not the screen).
    Vec2 corners[4];
    Color color; // alpha already multiplied by every canvas group above
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0; // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                        // Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool clipped = false;
    PixelRect clip; // when clipped: only this part of the screen is drawn
    // Text kind: the string, the size in pixels, alignment (0 left, 1 centre, 2 right;
    // vertical 0 top, 1 middle, 2 bottom) inside the quad.
    std::string text;
    float fontPixels = 0;
    uint8_t alignH = 1, alignV = 1;
    const Component* source = nullptr;
};

// The items live in a deque: a reference that Add hands out stays valid while later items are
// added (a caller may fill in one item from another), and the storage is reused between frames.
struct DrawList {
    std::deque<DrawItem> items;
    size_t count = 0; // items[0, count) are this frame's
    DrawItem& Add() {
        if (count == items.size()) {
            items.emplace_back();
        }
        DrawItem& d = items[count++];
        d.sprite.reset();
        d.text.clear();
        d.fill = FillMethod::None;
        d.fillAmount = 1;
        d.clipped = false;
        d.source = nullptr;
        d.kind = DrawItem::Kind::Sprite;
        return d;
    }
    void Clear() { count = 0; }
};

// What a drawable component needs to place itself on the screen.
struct DrawContext {
    Affine worldToScreen; // world units to screen pixels (y down)
    float alpha = 1;      // product of the canvas groups above
    bool clipped = false;
    PixelRect clip;
};

} // namespace engine
