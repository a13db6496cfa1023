#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Something the program shows above the game, outside its scenes (adverts, a grown-ups'
// gate): it survives scene loads, is drawn after everything else and may keep the pointer and
// the back key from the game. Every backend feeds its overlays through an OverlayStack. Positions
// are screen pixels, y down; sizes in the overlays' layouts are UI units of the 1920 x 1080
// reference, scaled to the screen's height.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;

    // While true the game receives no pointer and no back key.
    virtual bool BlocksInput() const = 0;
    // Whether a press at this point belongs to the overlay (then its moves and release do too).
    virtual bool WantsPress(Vec2 point) const = 0;
    virtual void OnPointer(PointerSample::Kind kind, Vec2 point) = 0;
    // True when the overlay used the back key.
    virtual bool OnBackKey() { return false; }
    // Unscaled seconds since the previous frame.
    virtual void Update(float dt) { (void)dt; }
    virtual void AppendDrawItems(DrawList& list) const = 0;

    // The backend tells every overlay the screen it draws on, before input and drawing.
    void SetScreen(Vec2 size) {
        screen_ = size;
        scale_ = size.y > 0 ? size.y / 1080.0f : 1.0f;
    }
    Vec2 Screen() const { return screen_; }
    float Scale() const { return scale_; }

    // A picture of the overlays ("HouseAdverts/sun"). They live in overlays/ below the asset
    // root, apart from the game's sprites/ (which the art generator owns and rewrites).
    static SpritePtr OverlaySprite(const std::string& name) {
        static std::map<std::string, SpritePtr> loaded;
        if (auto it = loaded.find(name); it != loaded.end()) {
            return it->second;
        }
        std::string error;
        SpritePtr s = Sprite::LoadAsset(AssetRoot() / "overlays" / (name + ".svg"), name, error);
        if (!s) {
            Log("Overlay picture " + name + ": " + error);
        }
        return loaded[name] = s;
    }
    // Appends a line when the picture is missing or unreadable (the asset check).
    static void CheckPicture(const std::string& name, std::vector<std::string>& errors) {
        std::string error;
        auto file = AssetRoot() / "overlays" / (name + ".svg");
        if (!Sprite::LoadAsset(file, name, error)) {
            errors.push_back("overlays/" + name + ".svg: " + error);
        }
    }

protected:
    // A picture centred on a point, both in UI units from the top left of the screen. The
    // picture keeps its own colours (the colour's alpha applies); a missing picture becomes a
    // plain rectangle of the colour.
    DrawItem& AddPicture(DrawList& list, const SpritePtr& sprite, Vec2 centre, Vec2 size,
                         Color color = {}) const {
        DrawItem& d = list.Add();
        d.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::SolidRect;
        d.sprite = sprite;
        Vec2 c = centre * scale_, h = size * (scale_ * 0.5f);
        d.corners[0] = {c.x - h.x, c.y - h.y};
        d.corners[1] = {c.x + h.x, c.y - h.y};
        d.corners[2] = {c.x + h.x, c.y + h.y};
        d.corners[3] = {c.x - h.x, c.y + h.y};
        d.color = sprite ? Color{1, 1, 1, color.a} : color;
        return d;
    }
    // A line of text of size UI units, in a box centred on a point (UI units); alignH 0 left,
    // 1 centre, 2 right; vertically centred.
    DrawItem& AddText(DrawList& list, const std::string& text, Vec2 centre, Vec2 box, float size,
                      Color color, uint8_t alignH = 1) const {
        DrawItem& t = list.Add();
        t.kind = DrawItem::Kind::Text;
        Vec2 c = centre * scale_, h = box * (scale_ * 0.5f);
        t.corners[0] = {c.x - h.x, c.y - h.y};
        t.corners[1] = {c.x + h.x, c.y - h.y};
        t.corners[2] = {c.x + h.x, c.y + h.y};
        t.corners[3] = {c.x - h.x, c.y + h.y};
        t.text = text;
        t.fontPixels = size * scale_;
        t.alignH = alignH;
        t.alignV = 1;
        t.color = color;
        return t;
    }
    DrawItem& AddRect(DrawList& list, Vec2 centre, Vec2 size, Color color) const {
        return AddPicture(list, nullptr, centre, size, color);
    }
    // The screen in UI units.
    Vec2 UiScreen() const { return screen_ / scale_; }
    Vec2 ToUi(Vec2 screenPoint) const { return screenPoint / scale_; }

private:
    Vec2 screen_{1920, 1080};
    float scale_ = 1;
};

} // namespace engine
