// The module's C functions, called by the page's script (web/main.js). Positions are drawable
// pixels with y down; times are unscaled seconds.

#include "engine/backends/web/WebExports.h"

#define BABYCARE_EXPORT(name) extern "C" __attribute__((export_name(#name))) // NOLINT

namespace {

char gStartScene[256];

engine::WebBackend* Backend() {
    return engine::WebBackend::Current();
}

} // namespace

// Where the page puts the name of the scene to start at (sceneLength bytes) before bc_start.
BABYCARE_EXPORT(bc_scene_buffer) char* bc_scene_buffer() {
    return gStartScene;
}

// flags: 1 autoplay, 2 muted; seed 0 for a new game each visit; sceneLength 0 for the game's own
// first scene. Returns 0 when the game started.
BABYCARE_EXPORT(bc_start)
int bc_start(int width, int height, float pixelRatio, int flags, unsigned seed, int sceneLength) {
    engine::WebStartOptions options;
    options.width = width;
    options.height = height;
    options.pixelRatio = pixelRatio;
    options.autoplay = (flags & 1) != 0;
    options.mute = (flags & 2) != 0;
    options.seed = seed;
    if (sceneLength > 0 && sceneLength <= static_cast<int>(sizeof gStartScene)) {
        options.scene.assign(gStartScene, static_cast<size_t>(sceneLength));
    }
    return engine::StartWebGame(options) ? 0 : 1;
}

BABYCARE_EXPORT(bc_autoplay) int bc_autoplay() {
    return engine::RunWebAutoplay();
}

// One frame; returns the number of items of its draw list.
BABYCARE_EXPORT(bc_frame) int bc_frame(float dt) {
    if (auto* b = Backend()) {
        b->Frame(dt);
        return static_cast<int>(b->ItemCount());
    }
    return 0;
}

// The draw list of the last frame without stepping (after a resize while paused).
BABYCARE_EXPORT(bc_redraw) int bc_redraw() {
    if (auto* b = Backend()) {
        b->BuildDrawData();
        return static_cast<int>(b->ItemCount());
    }
    return 0;
}

BABYCARE_EXPORT(bc_items) const void* bc_items() {
    auto* b = Backend();
    return b ? b->Items().data() : nullptr;
}

BABYCARE_EXPORT(bc_fills) const float* bc_fills() {
    auto* b = Backend();
    return b ? b->FillVertices().data() : nullptr;
}

BABYCARE_EXPORT(bc_name) const char* bc_name(int id) {
    auto* b = Backend();
    return b && id >= 0 && id < b->NameCount() ? b->Name(id).c_str() : nullptr;
}

BABYCARE_EXPORT(bc_name_length) int bc_name_length(int id) {
    auto* b = Backend();
    return b && id >= 0 && id < b->NameCount() ? static_cast<int>(b->Name(id).size()) : 0;
}

// kind: 0 down, 1 move, 2 up, 3 cancel.
BABYCARE_EXPORT(bc_pointer) void bc_pointer(int kind, float x, float y) {
    if (auto* b = Backend(); b && kind >= 0 && kind <= 3) {
        b->Pointer(static_cast<engine::PointerSample::Kind>(kind), {x, y});
    }
}

BABYCARE_EXPORT(bc_back_key) void bc_back_key() {
    if (auto* b = Backend()) {
        b->BackKey();
    }
}

BABYCARE_EXPORT(bc_resize) void bc_resize(int width, int height, float pixelRatio) {
    if (auto* b = Backend()) {
        b->Resize(width, height, pixelRatio);
    }
}

// The safe-area insets in drawable pixels; may come before bc_start.
BABYCARE_EXPORT(bc_insets) void bc_insets(float left, float top, float right, float bottom) {
    engine::WebBackend::SetScreenInsets({left, top, right, bottom});
}

BABYCARE_EXPORT(bc_focus) void bc_focus(int focused) {
    if (auto* b = Backend()) {
        b->SetFocus(focused != 0);
    }
}

BABYCARE_EXPORT(bc_visible) void bc_visible(int visible) {
    if (auto* b = Backend()) {
        b->SetVisible(visible != 0);
    }
}

BABYCARE_EXPORT(bc_save) void bc_save() {
    if (auto* b = Backend()) {
        b->SaveState();
    }
}

// Mixes up to `frames` stereo frames into bc_audio_buffer(); returns how many.
BABYCARE_EXPORT(bc_audio) int bc_audio(int frames) {
    auto* b = Backend();
    return b ? b->RenderAudio(frames) : 0;
}

BABYCARE_EXPORT(bc_audio_buffer) const float* bc_audio_buffer() {
    auto* b = Backend();
    return b ? b->AudioBuffer() : nullptr;
}
