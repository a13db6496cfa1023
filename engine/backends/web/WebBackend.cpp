/*
 * Connects the runtime to a web page. Size, insets, input, focus and visibility come in through
 * small methods that check them before passing them on. Frame advances the overlays and the
 * runtime, then flattens the draw list into items_, whose entries refer to strings in names_ and
 * fill triangles in fills_ by index. Audio is pulled separately through RenderAudio.
 */
#include "engine/backends/web/WebBackend.h"

#include "engine/assets/Sprite.h"
#include "engine/core/DrawFill.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

WebBackend* gCurrent = nullptr;
// Kept outside the backend so that insets set before one exists still reach it, through the
// constructor.
Runtime::Insets gInsets;

// The page's window.open in a new tab.
extern "C" __attribute__((import_module("env"), import_name("open_url"))) void
PageOpenUrl(const char* url, int length);

// The width a sprite is rasterised at: steps of half an octave around the size it has on this
// screen, as the desktop renderer caches them.
int RasterWidth(const Sprite& sprite, float screenScale, float drawnWidth) {
    int width = 1;
    sprite.RasterStep(screenScale, drawnWidth, 4096, width);
    return width;
}

} // namespace

WebBackend::WebBackend(Runtime& runtime) : runtime_(runtime), overlays_(runtime) {
    gCurrent = this;
    runtime_.SetScreenInsets(gInsets);
    // A scene change builds the next scene over several frames (see SdlBackend).
    runtime_.sceneBuildMsPerFrame = 5;
    audio_.assign(2 * kMaxAudioFrames, 0.0f);
    items_.reserve(1024);
    fills_.reserve(4096);
}

WebBackend::~WebBackend() {
    // A later backend may have become the current one; destroying the older must not unset it.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

WebBackend* WebBackend::Current() {
    return gCurrent;
}

void WebBackend::OpenAddress(const std::string& url) {
    Log("Open address: " + url);
    PageOpenUrl(url.data(), static_cast<int>(url.size()));
}

void WebBackend::Resize(int width, int height, float pixelRatio) {
    // At least 1 each way, so the scale in BuildDrawData is never zero.
    size_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
    runtime_.SetScreenSize(static_cast<int>(size_.x), static_cast<int>(size_.y));
    overlays_.SetScreen(size_);
}

void WebBackend::SetScreenInsets(const Runtime::Insets& insets) {
    // The page's numbers: anything not a finite size counts as no inset.
    auto size = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1e5f) : 0.0f; };
    // For example, -5 becomes 0 and 200000 becomes 100000.
    gInsets = {size(insets.left), size(insets.top), size(insets.right), size(insets.bottom)};
    if (gCurrent) {
        gCurrent->runtime_.SetScreenInsets(gInsets);
    }
}

void WebBackend::Pointer(PointerSample::Kind kind, Vec2 point) {
    if (paused_) {
        return;
    }
    overlays_.Pointer(kind, point);
}

void WebBackend::BackKey() {
    if (paused_) {
        return;
    }
    overlays_.BackKey();
}

void WebBackend::SetFocus(bool focused) {
    if (focused != focused_) {
        focused_ = focused;
        runtime_.SetFocus(focused);
    }
}

void WebBackend::SetVisible(bool visible) {
    // Nothing changes when visible and paused_ are already opposites, so the state is saved once
    // per hiding, not on repeated calls.
    if (visible == !paused_) {
        return;
    }
    paused_ = !visible;
    runtime_.SetPaused(paused_);
    if (paused_) {
        SaveState();
    }
}

void WebBackend::SaveState() {
    if (onSaveState) {
        onSaveState();
    }
}

void WebBackend::Frame(float dt) {
    overlays_.Update(dt);
    runtime_.Step(dt);
    // Last, so that the items show the state after this step.
    BuildDrawData();
}

// A string's id is its index in names_, so both containers must grow together. Sprite paths and
// drawn texts share the table.
int32_t WebBackend::Intern(const std::string& text) {
    if (auto it = nameIds_.find(text); it != nameIds_.end()) {
        return it->second;
    }
    auto id = static_cast<int32_t>(names_.size());
    names_.push_back(text);
    nameIds_.emplace(text, id);
    return id;
}

void WebBackend::BuildDrawData() {
    list_.Clear();
    if (buildDrawList) {
        buildDrawList(list_);
    }
    // Added after the scene's items, so that the overlays come later in drawing order.
    overlays_.AppendDrawItems(list_);
    const float scale = size_.y / 1080.0f;
    itemCount_ = 0;
    fills_.clear();
    for (size_t i = 0; i < list_.count; ++i) {
        const DrawItem& d = list_.items[i];
        if (d.color.a <= 0 || (d.kind == DrawItem::Kind::Sprite && !d.sprite) ||
            (d.kind == DrawItem::Kind::Text && d.text.empty())) {
            continue;
        }
        if (itemCount_ == items_.size()) {
            items_.emplace_back();
        }
        Item& out = items_[itemCount_++];
        // Entries are reused from frame to frame, so the fields this kind leaves unset would
        // otherwise keep old values.
        std::memset(&out, 0, sizeof out);
        out.kind = static_cast<int32_t>(d.kind);
        out.name = -1;
        for (int c = 0; c < 4; ++c) {
            out.corners[2 * c] = d.corners[c].x;
            out.corners[2 * c + 1] = d.corners[c].y;
        }
        out.color[0] = d.color.r;
        out.color[1] = d.color.g;
        out.color[2] = d.color.b;
        out.color[3] = d.color.a;
        // -1 means no fill at all; a fill that yields no triangles has a start and a count of 0.
        out.fillStart = -1;
        if (d.fill != FillMethod::None) {
            triangles_.clear();
            FillTriangles(d, triangles_);
            // Counted in points, not floats: with 12 floats already in fills_ this fill starts at
            // 6, and two triangles give a count of 6.
            out.fillStart = static_cast<int32_t>(fills_.size() / 2);
            out.fillCount = static_cast<int32_t>(triangles_.size());
            for (Vec2 uv : triangles_) {
                fills_.push_back(uv.x);
                fills_.push_back(uv.y);
            }
        }
        out.clipped = d.clipped ? 1 : 0;
        out.clip[0] = d.clip.x;
        out.clip[1] = d.clip.y;
        out.clip[2] = d.clip.w;
        out.clip[3] = d.clip.h;
        if (d.kind == DrawItem::Kind::Sprite) {
            out.name = Intern(d.sprite->file.native());
            // The distance between the first two corners is the drawn width even when the sprite
            // is rotated.
            out.rasterWidth = RasterWidth(*d.sprite, scale, (d.corners[1] - d.corners[0]).Length());
        } else if (d.kind == DrawItem::Kind::Text) {
            out.name = Intern(d.text);
            out.fontPixels = d.fontPixels;
            out.alignH = d.alignH;
            out.alignV = d.alignV;
        }
    }
}

int WebBackend::RenderAudio(int frames) {
    // audio_ has two floats for each of kMaxAudioFrames frames, so a larger request is cut short
    // and the caller must go by the returned count.
    frames = std::clamp(frames, 0, kMaxAudioFrames);
    // Without a source the result is silence, not what the last call left behind.
    std::fill(audio_.begin(), audio_.begin() + 2 * frames, 0.0f);
    if (audioSource && frames > 0) {
        audioSource(audio_.data(), frames);
        for (int i = 0; i < 2 * frames; ++i) {
            audio_[static_cast<size_t>(i)] =
                std::clamp(audio_[static_cast<size_t>(i)], -1.0f, 1.0f);
        }
    }
    return frames;
}

} // namespace engine
