/*
 * Turns a draw list into SDL geometry calls, with sprite and text textures cached between frames.
 * Draw first makes textures of the pictures the rasteriser has finished, within a time budget,
 * then looks for an opaque cover, prepares what lies below it and draws the rest in list order. A
 * sprite's key waits in pending_ from submission until its result becomes an entry in sprites_;
 * meanwhile a texture of another size may stand in. generation_ ties results to the current scale,
 * and clipOn_ with clip_ mirrors SDL's clip state.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"
#include "engine/core/DrawFill.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Counted in calls of Draw. The sweep runs at every 120th one, so an unused texture goes 601 to
// 720 draws after its last use.
constexpr uint64_t kEvictAfterFrames = 600;
constexpr int kMaxTextureSide = 4096;

// Clamping comes before the conversion, so a colour above 1 stays at 255 and does not wrap around.
// 0.5 gives 127.5, which rounds to 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A point of the picture on the screen: the corners span a parallelogram.
Vec2 OnScreen(const Vec2 (&c)[4], Vec2 uv) {
    // c[2] is not read: uv {1, 1} gives c[1] + c[3] - c[0], which is the fourth corner only when
    // the corners form a parallelogram.
    return c[0] + (c[1] - c[0]) * uv.x + (c[3] - c[0]) * uv.y;
}

// SDL's software renderer rasterises a triangle in fixed point, and the arithmetic overflows
// for a large one: it then reads outside the texture (stray pixels, or a crash). A turned or
// slanted picture is therefore drawn there as triangles no wider or taller than this on the
// screen. Upright pictures keep their two triangles (SDL copies those as rectangles).
constexpr float kSoftwareTriangleSide = 128.0f;
// Six halvings bring a side of 8192 pixels down to 128. Pieces of a larger triangle are still
// above the limit when the splitting stops.
constexpr int kMaxSplits = 6; // 4^6 pieces per triangle at most

// The signs are not checked, so mirrored pictures and quarter turns count as upright too: the
// first test takes edges along the axes, the second takes them swapped.
bool Upright(const Vec2 (&c)[4]) {
    constexpr float kEps = 1e-3f;
    Vec2 u = c[1] - c[0];
    Vec2 v = c[3] - c[0];
    return (std::abs(u.y) < kEps && std::abs(v.x) < kEps) ||
           (std::abs(u.x) < kEps && std::abs(v.y) < kEps);
}

// Adds the triangle as it is when it is small enough on the screen or no splits are left, and
// otherwise cuts it in four at the middle of its edges. A box of 300 by 300 becomes 150 and then
// 75, so two levels and 16 triangles.
void AddTriangle(std::vector<SDL_Vertex>& v, const Vec2 (&corners)[4], const Vec2 (&uv)[3],
                 SDL_Color col, int splits) {
    Vec2 p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = OnScreen(corners, uv[i]);
    }
    float w = std::max({p[0].x, p[1].x, p[2].x}) - std::min({p[0].x, p[1].x, p[2].x});
    float h = std::max({p[0].y, p[1].y, p[2].y}) - std::min({p[0].y, p[1].y, p[2].y});
    if (splits <= 0 || (w <= kSoftwareTriangleSide && h <= kSoftwareTriangleSide)) {
        for (int i = 0; i < 3; ++i) {
            v.push_back({{p[i].x, p[i].y}, col, {uv[i].x, uv[i].y}});
        }
        return;
    }
    // Halving in picture coordinates also halves on the screen, because OnScreen is linear in uv.
    // Neighbouring pieces share these midpoints, so their edges meet.
    Vec2 ab = (uv[0] + uv[1]) * 0.5f;
    Vec2 bc = (uv[1] + uv[2]) * 0.5f;
    Vec2 ca = (uv[2] + uv[0]) * 0.5f;
    AddTriangle(v, corners, {uv[0], ab, ca}, col, splits - 1);
    AddTriangle(v, corners, {ab, uv[1], bc}, col, splits - 1);
    AddTriangle(v, corners, {ca, bc, uv[2]}, col, splits - 1);
    AddTriangle(v, corners, {ab, bc, ca}, col, splits - 1);
}

// SDL's software renderer stretches an upright picture (filtered, blended) through a scratch
// surface the size of what it covers on the screen, made and freed at each draw: a whole
// screen's worth for the transition's cover. A large one is therefore drawn there in bands
// of whole rows of the picture, each band's scratch surface at most about this many pixels.
constexpr float kSoftwareBandPixels = 256.0f * 1024.0f;

// The bands of a large upright, unflipped picture drawn whole ({0,0} to {1,1}) with its top
// and bottom on whole rows of the screen; 1 otherwise.
int SoftwareBands(SDL_Texture* texture, const Vec2 (&c)[4], const std::vector<Vec2>& uvs,
                  int& rows) {
    // The order of corners that DrawOne writes for text. The comparison below is exact, so a
    // partly filled picture, or the same quad listed in another order, stays in one piece.
    constexpr float whole[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    constexpr float kEps = 1e-3f;
    Vec2 u = c[1] - c[0];
    Vec2 v = c[3] - c[0];
    // Positive u.x and v.y rule out mirrored pictures. The whole-pixel test on top and bottom
    // matters because DrawTriangles rounds the edges between bands but keeps the outer two as they
    // are.
    if (!texture || uvs.size() != std::size(whole) || std::abs(u.y) >= kEps ||
        std::abs(v.x) >= kEps || u.x <= 0 || v.y <= 0 || u.x * v.y <= kSoftwareBandPixels ||
        c[0].y != std::round(c[0].y) || c[3].y != std::round(c[3].y)) {
        return 1;
    }
    for (size_t i = 0; i < uvs.size(); ++i) {
        if (uvs[i].x != whole[i][0] || uvs[i].y != whole[i][1]) {
            return 1;
        }
    }
    int w = 0;
    // rows receives the texture's own height, not the height on the screen. A picture of one row
    // cannot be cut.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &rows) != 0 || rows < 2) {
        return 1;
    }
    // A 1920 by 1080 cover has 2073600 pixels; divided by 262144 that is 7.9, so 8 bands. The
    // upper bound keeps at least one row of the picture in a band.
    return std::clamp(static_cast<int>(std::ceil(u.x * v.y / kSoftwareBandPixels)), 1, rows);
}

// uvs holds three picture coordinates per triangle, and corners places them on the screen. A null
// texture draws plain colour. The recording, when there is one, gets the same vertices as SDL.
void DrawTriangles(SDL_Renderer* r, SDL_Texture* texture, const Vec2 (&corners)[4],
                   const std::vector<Vec2>& uvs, Color color, bool software,
                   FrameRecording* recording) {
    if (uvs.empty()) {
        return;
    }
    SDL_Color col{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // Reused from item to item: drawing a frame allocates nothing once warmed up.
    static thread_local std::vector<SDL_Vertex> v;
    v.clear();
    int rows = 0;
    const int bands = software ? SoftwareBands(texture, corners, uvs, rows) : 1;
    if (bands > 1) {
        // Band edges on whole rows of the picture and whole rows of the screen (SDL copies
        // whole source and screen rows), each band a rectangle of two triangles.
        const int perBand = (rows + bands - 1) / bands;
        const float x0 = corners[0].x, x1 = corners[1].x;
        const float y0 = corners[0].y, y1 = corners[3].y;
        auto vertex = [&](float x, float y, float tu, float tv) {
            v.push_back({{x, y}, col, {tu, tv}});
        };
        // perBand is rounded up, so the last band can be shorter and there can be fewer bands than
        // asked for: 10 rows in 8 bands give 2 rows each and 5 bands.
        for (int top = 0; top < rows; top += perBand) {
            int bottom = std::min(rows, top + perBand);
            auto screenY = [&](int row) {
                // One band's bottom and the next one's top come from the same row and so round to
                // the same pixel, leaving neither gap nor overlap. With 1000 rows over 1080 pixels
                // from y0 = 0, row 125 lands on 135.
                return row == rows ? y1 : std::round(y0 + (y1 - y0) * row / rows);
            };
            // A hair below the row's top, so that SDL's truncation lands on the row itself.
            auto texV = [&](int row) {
                return row == rows ? 1.0f : (static_cast<float>(row) + 1e-2f) / rows;
            };
            // The outermost edges keep the exact values of the undivided picture; the rounding and
            // the small offset apply to the inner edges.
            float ya = top == 0 ? y0 : screenY(top), yb = screenY(bottom);
            float a = top == 0 ? 0.0f : texV(top), b = texV(bottom);
            vertex(x0, ya, 0, a);
            vertex(x1, ya, 1, a);
            vertex(x1, yb, 1, b);
            vertex(x0, ya, 0, a);
            vertex(x1, yb, 1, b);
            vertex(x0, yb, 0, b);
        }
    } else {
        // Zero splits makes AddTriangle pass the triangles through whole, which is what other
        // renderers and upright pictures get.
        const int splits = software && !Upright(corners) ? kMaxSplits : 0;
        for (size_t i = 0; i + 2 < uvs.size(); i += 3) {
            AddTriangle(v, corners, {uvs[i], uvs[i + 1], uvs[i + 2]}, col, splits);
        }
    }
    // There is no index list, so three vertices in a row make a triangle and the whole item goes
    // out in one call.
    SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
    if (recording) {
        recording->Geometry(r, texture, v.data(), static_cast<int>(v.size()));
    }
}

} // namespace

// Starts with a rasteriser without workers, so sprites are made inside the call that asks for them
// until UseRasteriser brings another. The SDL renderer is not owned and must outlive this object,
// whose destructor still destroys textures made with it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), rasteriser_(std::make_unique<SpriteRasteriser>(0, "")) {
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    // Geometry without a texture blends by the renderer's mode, so translucent rectangles depend
    // on this line. Textures carry their own mode, set where they are made.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Decides whether DrawTriangles cuts pictures into bands and small triangles. If SDL cannot
    // describe the renderer it stays false.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    rasteriser_.reset(); // the workers stop before the textures go
    DropSprites();
    for (auto& [key, e] : texts_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    for (auto& [size, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

// The scale is part of how KeyFor picks a step, so the sprites made for the old one are dropped.
// Text stays, as its key holds the pixel size. A change below the threshold leaves scale_ alone,
// so small steps add up until they count.
void SdlRenderer::SetScreenScale(float scale) {
    if (std::abs(scale - scale_) > 1e-4f) {
        scale_ = scale;
        DropSprites();
    }
}

// The submitted pictures are ones the new rasteriser already has as jobs. Entering them in
// pending_ keeps Draw from submitting them again and lets MakeTextures accept their results. Those
// jobs must carry generation 1, or their results are passed over.
void SdlRenderer::UseRasteriser(std::unique_ptr<SpriteRasteriser> rasteriser,
                                const std::vector<ScenePictures::Use>& submitted) {
    rasteriser_ = std::move(rasteriser);
    ready_.clear();
    DropUpload();
    pending_.clear();
    generation_ = 1;
    for (const auto& u : submitted) {
        pending_.emplace(SpriteKey(u.file.string(), u.step), u.file.stem().string());
    }
}

// Asks for pictures before they are drawn, leaving out those made or on their way. With workers it
// returns without waiting, and later draws make the textures.
void SdlRenderer::Prefetch(const std::vector<ScenePictures::Use>& uses) {
    for (const auto& u : uses) {
        SpriteKey key(u.file.string(), u.step);
        if (sprites_.count(key) || pending_.count(key)) {
            continue;
        }
        // MakeTextures passes over a result whose key is not in pending_, so the key is entered
        // before the job is submitted.
        pending_.emplace(key, u.file.stem().string());
        rasteriser_->Submit({key.first, u.file, u.width, u.step, generation_});
    }
    // Nothing runs in the background here, so the results are taken at once. A budget of 1e9 ms is
    // as good as none.
    if (rasteriser_->Workers() == 0) {
        TakeFinished(1e9);
    }
}

// Hands over the sprites asked for since the last call and starts a new count, so those asked for
// up to the end of the next Draw are marked as first-frame ones.
std::vector<ScenePictures::Use> SdlRenderer::TakeUsed() {
    std::vector<ScenePictures::Use> out;
    for (auto& [key, u] : used_) {
        out.push_back({key.first, key.second, u.width, u.firstFrame});
    }
    used_.clear();
    drawsSinceTake_ = 0;
    return out;
}

void SdlRenderer::DropUpload() {
    if (upload_) {
        SDL_DestroyTexture(upload_);
        upload_ = nullptr;
    }
    uploadedRows_ = 0;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(band_);
}

void SdlRenderer::DropSprites() {
    // Pictures on their way are for the old scale: they are dropped when they arrive.
    ++generation_;
    // With the keys gone, the same pictures can be submitted again under the new generation.
    // Failed entries in sprites_ go as well, so such a picture is tried and reported anew.
    pending_.clear();
    ready_.clear();
    DropUpload();
    for (auto& [key, e] : sprites_) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    sprites_.clear();
}

void SdlRenderer::Clear(Color color) {
    // The clip and clipOn_ change together: ApplyClip skips the SDL call when its record says the
    // clip is already set.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_RenderClear(renderer_);
    if (recording) {
        recording->Clear({ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
    }
}

// The order matters: finished pictures are taken first so that this frame can show them and
// FirstShown can find a cover among them, and the output size is read before CoversTheScreen
// compares against it.
void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    ++drawsSinceTake_;
    texturesMadeLastFrame_ = 0;
    // Filled again during this draw with the sprites shown from another size or not at all;
    // WaitForSprites waits for these.
    missing_.clear();
    TakeFinished(textureBudgetMs);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    const size_t shown = FirstShown(list);
    for (size_t i = 0; i < list.count; ++i) {
        // What the cover hides is not drawn in full, but its textures are still requested and kept
        // in use, so they are there when the cover goes.
        if (i < shown) {
            Prepare(list.items[i]);
        } else {
            DrawOne(list.items[i]);
        }
    }
    if (clipOn_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    }
    if (frame_ % 120 == 0) {
        Evict();
    }
}

// Says whether the item's shape and alpha reach across the whole output; whether a sprite's
// picture is opaque is left to the caller. An alpha of 0.999 rounds to 255 and passes, 0.998 gives
// 254 and does not. The item must be upright because the test uses its bounding box, which a
// turned picture does not fill. outputW_ and outputH_ must be current.
bool SdlRenderer::CoversTheScreen(const DrawItem& item) const {
    if (ToByte(item.color.a) != 255 || item.fill != FillMethod::None ||
        (item.kind != DrawItem::Kind::SolidRect &&
         (item.kind != DrawItem::Kind::Sprite || !item.sprite)) ||
        !Upright(item.corners)) {
        return false;
    }
    constexpr float kEps = 0.01f;
    const float w = static_cast<float>(outputW_), h = static_cast<float>(outputH_);
    if (item.clipped &&
        (item.clip.x > kEps || item.clip.y > kEps || item.clip.x + item.clip.w < w - kEps ||
         item.clip.y + item.clip.h < h - kEps)) {
        return false;
    }
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const Vec2& c : item.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return w > 0 && h > 0 && x0 <= kEps && y0 <= kEps && x1 >= w - kEps && y1 >= h - kEps;
}

// Searches from the top down and returns the index of the first item to draw, 0 meaning all of
// them. With a cover at index 6 of 10, items 0 to 5 are prepared and 6 to 9 drawn. A cover whose
// picture is not ready is passed by, and one further down may still serve.
size_t SdlRenderer::FirstShown(const DrawList& list) const {
    if (!leaveOutHidden) {
        return 0;
    }
    for (size_t i = list.count; i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (!CoversTheScreen(item)) {
            continue;
        }
        if (item.kind == DrawItem::Kind::SolidRect) {
            return i;
        }
        // Only its own picture, made and opaque, hides what is below: a stand-in of another
        // size or a picture still on its way does not.
        int width = 0;
        auto it = sprites_.find(
            KeyFor(*item.sprite, (item.corners[1] - item.corners[0]).Length(), width));
        if (it != sprites_.end() && it->second.texture && it->second.opaque) {
            return i;
        }
    }
    return 0;
}

// Keeps a hidden item's texture ready. A fully transparent item is left out here as in DrawOne.
void SdlRenderer::Prepare(const DrawItem& item) {
    if (item.color.a <= 0) {
        return;
    }
    if (item.kind == DrawItem::Kind::Sprite && item.sprite) {
        int width = 0;
        const float drawn = (item.corners[1] - item.corners[0]).Length();
        auto it = sprites_.find(KeyFor(*item.sprite, drawn, width));
        // A texture that has been made but not yet drawn is drawn once under the cover, which sets
        // its drawn flag. On later frames the lookup below is enough to keep it from being
        // evicted.
        if (it != sprites_.end() && it->second.texture && !it->second.drawn) {
            DrawOne(item);
        } else {
            // With shown false, a picture still on its way is not put in missing_, so
            // WaitForSprites does not wait for hidden pictures.
            SpriteTexture(*item.sprite, drawn, false);
        }
    } else if (item.kind == DrawItem::Kind::Text) {
        // Rounds the box width as DrawOne does, so both arrive at the same cache key.
        TextTexture(item,
                    static_cast<int>(std::lround((item.corners[1] - item.corners[0]).Length())));
    }
}

// Requests the topmost cover's picture and the sprites above it, then waits for them up to the
// limit. Run before Draw, it lets FirstShown find the cover ready. Without a cover it does
// nothing.
void SdlRenderer::ReadyTheCover(const DrawList& list, std::chrono::milliseconds limit) {
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    for (size_t i = list.count; i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (!CoversTheScreen(item)) {
            continue;
        }
        // The cover's picture (when it is one) and the pictures drawn over it.
        std::vector<SpriteKey> keys;
        for (size_t j = i; j < list.count; ++j) {
            const DrawItem& above = list.items[j];
            if (above.kind != DrawItem::Kind::Sprite || !above.sprite || above.color.a <= 0) {
                continue;
            }
            int width = 0;
            const float drawn = (above.corners[1] - above.corners[0]).Length();
            keys.push_back(KeyFor(*above.sprite, drawn, width));
            SpriteTexture(*above.sprite, drawn, false);
        }
        MakeWhenFinished(keys, limit);
        return;
    }
}

// Makes the wanted pictures without a time budget and leaves the other finished ones in ready_ for
// later frames.
void SdlRenderer::MakeNow(const std::vector<SpriteKey>& keys) {
    rasteriser_->TakeFinished(ready_);
    auto wanted = [&](const SpriteRasteriser::Result& r) {
        return std::find(keys.begin(), keys.end(), SpriteKey(r.job.key, r.job.tag)) != keys.end();
    };
    // A picture half uploaded stays first: the texture being filled is its.
    auto from = ready_.begin() + (upload_ && !ready_.empty() ? 1 : 0);
    // With A half uploaded, B unwanted and C wanted, ready_ becomes A, C, B; A and C are made now
    // and B stays. Moving A from the front would put another picture's rows into its texture.
    auto end = std::stable_partition(from, ready_.end(), wanted);
    std::vector<SpriteRasteriser::Result> now(std::make_move_iterator(ready_.begin()),
                                              std::make_move_iterator(end));
    ready_.erase(ready_.begin(), end);
    bool any = false;
    MakeTextures(now, SDL_GetPerformanceCounter(), 1e9, any);
    KeepBandWhileUploading();
}

void SdlRenderer::ApplyClip(const DrawItem& item) {
    if (!item.clipped) {
        if (clipOn_) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn_ = false;
        }
        return;
    }
    if (clipOn_ && clip_.x == item.clip.x && clip_.y == item.clip.y && clip_.w == item.clip.w &&
        clip_.h == item.clip.h) {
        return;
    }
    // Rounded outwards, so pixels the clip partly touches are kept: x 10.4 with width 5.2 becomes
    // 10 to 16.
    int x0 = static_cast<int>(std::floor(item.clip.x));
    int y0 = static_cast<int>(std::floor(item.clip.y));
    int x1 = static_cast<int>(std::ceil(item.clip.x + item.clip.w));
    int y1 = static_cast<int>(std::ceil(item.clip.y + item.clip.h));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
    clip_ = item.clip;
}

void SdlRenderer::DrawOne(const DrawItem& item) {
    if (item.color.a <= 0) {
        return;
    }
    // An empty clip would read as "no clip" to SDL: nothing of the item shows.
    if (item.clipped && (item.clip.w < 0.5f || item.clip.h < 0.5f)) {
        return;
    }
    ApplyClip(item);
    switch (item.kind) {
    case DrawItem::Kind::SolidRect:
    case DrawItem::Kind::Sprite: {
        std::vector<Vec2>& uvs = uvs_;
        uvs.clear();
        FillTriangles(item, uvs);
        SDL_Texture* texture = nullptr;
        // A sprite item without a sprite falls through with a null texture and is drawn as a plain
        // rectangle.
        if (item.kind == DrawItem::Kind::Sprite && item.sprite) {
            texture = SpriteTexture(*item.sprite, (item.corners[1] - item.corners[0]).Length());
            // Returning here keeps a picture that is not ready from being drawn as a rectangle of
            // its colour, which is what a null texture means to DrawTriangles.
            if (!texture) {
                return;
            }
        }
        DrawTriangles(renderer_, texture, item.corners, uvs, item.color, software_, recording);
        return;
    }
    case DrawItem::Kind::Text: {
        float boxW = (item.corners[1] - item.corners[0]).Length();
        float boxH = (item.corners[3] - item.corners[0]).Length();
        const Entry* e = TextTexture(item, static_cast<int>(std::lround(boxW)));
        // The box's sides are divisors below, so they must be above zero.
        if (!e || !e->texture || boxW <= 0 || boxH <= 0) {
            return;
        }
        float x = item.alignH == 0 ? 0 : item.alignH == 1 ? (boxW - e->w) / 2 : boxW - e->w;
        // Text 20 high, centred in a box 50 high, starts at y = 15 and spans 0.3 to 0.7 of the
        // box. Text larger than the box gives a negative offset and sticks out.
        float y = item.alignV == 0 ? 0 : item.alignV == 1 ? (boxH - e->h) / 2 : boxH - e->h;
        // The text's own quad, in the box's picture coordinates, placed through the corners
        // so that rotated text turns with its box.
        Vec2 a{x / boxW, y / boxH};
        Vec2 b{(x + e->w) / boxW, (y + e->h) / boxH};
        Vec2 corners[4] = {OnScreen(item.corners, a), OnScreen(item.corners, {b.x, a.y}),
                           OnScreen(item.corners, b), OnScreen(item.corners, {a.x, b.y})};
        uvs_.assign({{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}});
        DrawTriangles(renderer_, e->texture, corners, uvs_, item.color, software_, recording);
        return;
    }
    }
}

// Drawn widths that give the same step share one texture. width is an output: the pixel width to
// rasterise at.
SdlRenderer::SpriteKey SdlRenderer::KeyFor(const Sprite& sprite, float drawnWidth,
                                           int& width) const {
    return {sprite.file.string(), sprite.RasterStep(scale_, drawnWidth, kMaxTextureSide, width)};
}

SDL_Texture* SdlRenderer::SpriteTexture(const Sprite& sprite, float drawnWidth, bool shown) {
    int width = 0;
    const SpriteKey key = KeyFor(sprite, drawnWidth, width);
    const int step = key.second;
    // The first request since TakeUsed decides the flag and later ones leave it. Draw has already
    // raised the counter to 1 in its first frame; 0 covers requests made before that, as from
    // ReadyTheCover.
    if (used_.find(key) == used_.end()) {
        used_.emplace(key, Used{width, drawsSinceTake_ <= 1});
    }
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.lastUsed = frame_;
        it->second.drawn = it->second.drawn || shown;
        return it->second.texture;
    }
    if (pending_.count(key)) {
        if (!shown) {
            return nullptr;
        }
        missing_.push_back(key);
        return StandIn(key.first);
    }
    ++rasterisations_;
    pending_.emplace(key, sprite.name);
    SpriteRasteriser::Job job{key.first, sprite.file, width, step, generation_};
    rasteriser_->Submit(std::move(job));
    if (rasteriser_->Workers() > 0) {
        if (!shown) {
            return nullptr;
        }
        missing_.push_back(key);
        return StandIn(key.first);
    }
    ++mainThreadRasterisations_;
    // Without workers the picture must be there when this returns, so the finished results are
    // made into textures with no practical limit.
    TakeFinished(1e9);
    auto it = sprites_.find(key);
    return it == sprites_.end() ? nullptr : it->second.texture;
}

// Keys are ordered by file and then by step, so starting at INT_MIN visits all sizes of this file
// from the lowest step up. Those with a texture are marked as used, which keeps them while the
// wanted size is made. Null when there is none.
SDL_Texture* SdlRenderer::StandIn(const std::string& file) {
    SDL_Texture* best = nullptr;
    for (auto it = sprites_.lower_bound({file, INT_MIN});
         it != sprites_.end() && it->first.first == file; ++it) {
        if (it->second.texture) {
            it->second.lastUsed = frame_;
            best = it->second.texture; // the sharpest of those ready
        }
    }
    return best;
}

void SdlRenderer::TakeFinished(double budgetMs) {
    // A few megabytes of finished pictures at a time: each one's pixels are freed as soon as
    // its texture is made, and the workers make more meanwhile.
    constexpr size_t kTakeBytes = 4 << 20;
    Uint64 start = SDL_GetPerformanceCounter();
    bool any = false;
    while (true) {
        // Leftovers from the last call come first, among them a picture half uploaded, whose place
        // at the front MakeTextures relies on.
        if (ready_.empty()) {
            rasteriser_->TakeFinished(ready_, kTakeBytes);
        }
        if (ready_.empty() || !MakeTextures(ready_, start, budgetMs, any)) {
            break;
        }
    }
    KeepBandWhileUploading();
}

void SdlRenderer::KeepBandWhileUploading() {
    // Kept from picture to picture while they go up, then given back.
    if (!upload_) {
        std::vector<uint8_t>().swap(band_);
    }
}

// Works through the results in order and removes those it has dealt with. False means the budget
// ran out, and the first one left may be half uploaded in upload_. any carries over between calls:
// with a positive budget the first band goes up however late it is, so each frame makes progress;
// a budget of zero uploads nothing.
bool SdlRenderer::MakeTextures(std::vector<SpriteRasteriser::Result>& results, uint64_t start,
                               double budgetMs, bool& any) {
    // A large picture goes up in bands of rows, a few each frame, so that no frame waits for
    // a whole screen's worth of pixels; it is drawn once it is all there.
    constexpr size_t kBandBytes = 1 << 20;
    double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    auto spent = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
    };
    bool allDone = true;
    size_t used = 0;
    for (; used < results.size(); ++used) {
        SpriteRasteriser::Result& r = results[used];
        SpriteKey key(r.job.key, r.job.tag);
        auto pending = pending_.find(key);
        // Results for an old scale, or no longer waited for, are counted as used and removed with
        // the rest.
        if (r.job.generation != generation_ || pending == pending_.end()) {
            continue;
        }
        if ((any || budgetMs <= 0) && spent() >= budgetMs) {
            allDone = false;
            break;
        }
        // upload_ is already set when this picture was begun in an earlier call; its rows then
        // continue from uploadedRows_. A failed raster creates no texture and goes straight to the
        // entry below.
        if (r.raster.Made() && !upload_) {
            upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        r.raster.w, r.raster.h);
            uploadedRows_ = 0;
        }
        if (upload_) {
            const size_t rowBytes = static_cast<size_t>(r.raster.w) * 4;
            // A picture 2048 wide has rows of 8192 bytes, so a band is 128 rows and a height of
            // 1000 takes 8 bands. At least one row keeps the loop moving.
            int bandRows = std::max(1, static_cast<int>(kBandBytes / rowBytes));
            bool read = true;
            while (uploadedRows_ < r.raster.h && ((!any && budgetMs > 0) || spent() < budgetMs)) {
                int rows = std::min(bandRows, r.raster.h - uploadedRows_);
                const uint8_t* from = nullptr;
                if (r.raster.file) {
                    // Left on the disk: only a band of it is in memory at a time.
                    band_.resize(rows * rowBytes);
                    read = RasterCache::ReadRows(r.raster, uploadedRows_, rows, band_.data());
                    if (!read) {
                        break;
                    }
                    from = band_.data();
                } else {
                    from = r.raster.pixels.data() + uploadedRows_ * rowBytes;
                }
                SDL_Rect band{0, uploadedRows_, r.raster.w, rows};
                SDL_UpdateTexture(upload_, &band, from, r.raster.w * 4);
                uploadedRows_ += rows;
                any = true;
            }
            if (!read) {
                // Its file could not be read after all: it is made again, not from the disk.
                DropUpload();
                // The key is still in pending_ and the job keeps its generation, so the new result
                // will be accepted. Not reading from the cache keeps it from failing the same way
                // again.
                SpriteRasteriser::Job again = r.job;
                again.fromCache = false;
                rasteriser_->Submit(std::move(again));
                continue;
            }
            // used is not advanced, so this result stays first and the next call goes on with it.
            if (uploadedRows_ < r.raster.h) {
                allDone = false;
                break; // the rest next frame
            }
        }
        Entry e;
        e.lastUsed = frame_;
        e.texture = upload_;
        // The entry owns the texture from here, and the next result can create its own.
        upload_ = nullptr;
        if (e.texture) {
            e.w = r.raster.w;
            e.h = r.raster.h;
            e.opaque = r.opaque;
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            ++texturesMadeLastFrame_;
        } else {
            // pending->second is the name given at submission. An empty r.error means that
            // creating the texture failed, so SDL's message is used.
            Log("Sprite " + pending->second + ": cannot rasterise " + r.job.file.string() + ": " +
                (r.error.empty() ? SDL_GetError() : r.error));
        }
        r.raster = {}; // the texture has the pixels now
        // Also entered without a texture after a failure, which keeps the picture from being
        // submitted again in each frame.
        sprites_.emplace(key, e);
        pending_.erase(pending);
    }
    results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(used));
    return allDone;
}

// Waits for what the last Draw lacked. The textures show once Draw is called again.
bool SdlRenderer::WaitForSprites(std::chrono::milliseconds limit) {
    return MakeWhenFinished(missing_, limit);
}

// True once none of the keys is pending, which includes pictures that failed. Finished results are
// taken at least once, even with a limit of zero.
bool SdlRenderer::MakeWhenFinished(const std::vector<SpriteKey>& keys,
                                   std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    auto stillMissing = [&] {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const SpriteKey& k) { return pending_.count(k) > 0; });
    };
    MakeNow(keys);
    while (stillMissing()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            break;
        }
        // With no job outstanding there is nothing to wait for, and waiting could use up the whole
        // limit.
        if (rasteriser_->Outstanding() == 0) {
            MakeNow(keys); // the last ones may have finished since the look above
            break;
        }
        // The cast cuts off fractions: with 0.4 ms left it would give 0 and the loop would spin.
        // The wait can therefore end up to a millisecond late.
        rasteriser_->WaitAny(std::chrono::duration_cast<std::chrono::milliseconds>(end - now) +
                             std::chrono::milliseconds(1));
        MakeNow(keys);
    }
    return !stillMissing();
}

// Takes ownership of the surface and frees it whether or not the texture could be made. A null
// surface leaves the entry without one.
void SdlRenderer::TakeSurface(Entry& e, SDL_Surface* surface) {
    if (!surface) {
        return;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.w = surface->w;
    e.h = surface->h;
    SDL_FreeSurface(surface);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
}

// Opens a font once per pixel size. A failure is remembered as null for that size, and just the
// first one is logged. A new fontFile does not affect sizes already opened.
TTF_Font* SdlRenderer::Font(int pixels) {
    if (auto it = fonts_.find(pixels); it != fonts_.end()) {
        return it->second;
    }
    std::filesystem::path file =
        fontFile.is_absolute() ? fontFile : AssetRoot() / "fonts" / fontFile;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixels);
    if (!font && !fontFailed_) {
        fontFailed_ = true;
        Log("Font " + file.string() + ": " + TTF_GetError());
    }
    fonts_[pixels] = font;
    return font;
}

// The colour is not part of the key, so the same text in several colours shares a texture. The
// wrap width is, because it changes the line breaks.
const SdlRenderer::Entry* SdlRenderer::TextTexture(const DrawItem& item, int wrapWidth) {
    int pixels = std::clamp(static_cast<int>(std::lround(item.fontPixels)), 1, 1000);
    if (item.text.empty()) {
        return nullptr;
    }
    auto key = std::make_tuple(item.text, pixels, static_cast<int>(item.alignH), wrapWidth);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixels);
    if (!font) {
        return nullptr;
    }
    // The font object is shared by all alignments of its size, so this is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, item.alignH == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : item.alignH == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
    // White, tinted by the vertex colour when drawn.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, item.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth)));
    Entry e;
    e.lastUsed = frame_;
    // If rendering failed, the entry is kept without a texture: DrawOne skips it and it is not
    // tried again.
    TakeSurface(e, surface);
    return &texts_.emplace(key, e).first->second;
}

// Measures the text as one line, without the wrapping that drawing applies, at the same rounded
// font size as TextTexture. Empty text or a missing font gives {0, 0}.
Vec2 SdlRenderer::MeasureText(const std::string& text, float fontPixels) {
    TTF_Font* font = Font(std::clamp(static_cast<int>(std::lround(fontPixels)), 1, 1000));
    int w = 0, h = 0;
    if (font && !text.empty()) {
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A picture dropped here is simply submitted again the next time it is wanted.
void SdlRenderer::Evict() {
    auto sweep = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // Failed entries stay, so a missing picture is reported once.
            if (it->second.texture && frame_ - it->second.lastUsed > kEvictAfterFrames) {
                SDL_DestroyTexture(it->second.texture);
                // erase returns the following entry, so the loop moves forward without an
                // increment of its own.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(sprites_);
    sweep(texts_);
}

} // namespace engine
