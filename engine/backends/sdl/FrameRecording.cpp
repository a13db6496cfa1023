/*
 * Writes one frame's draw calls into a text buffer as they are made, and puts the buffer in a file
 * on request. Begin must come first in each frame: it writes the header and forgets the previous
 * frame's text, texture numbers and call count. Clear and Geometry then append in call order,
 * which is the order a replay has to follow.
 */
#include "engine/backends/sdl/FrameRecording.h"

#include <cstdio>
#include <fstream>

namespace engine {

void FrameRecording::Begin(int width, int height) {
    text_ = "babycare-frame 1\nsize " + std::to_string(width) + " " + std::to_string(height) + "\n";
    textures_.clear();
    calls_ = 0;
}

void FrameRecording::Clear(SDL_Color c) {
    char line[64];
    std::snprintf(line, sizeof line, "clear %d %d %d %d\n", c.r, c.g, c.b, c.a);
    text_ += line;
}

void FrameRecording::Geometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int count) {
    int id = -1;
    if (texture) {
        // Numbers follow first use: the first texture gets 0, the next 1. A texture already in the
        // map keeps its number and gets no second size line.
        auto [it, added] = textures_.emplace(texture, static_cast<int>(textures_.size()));
        id = it->second;
        if (added) {
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            text_ += "texture " + std::to_string(id) + " " + std::to_string(w) + " " +
                     std::to_string(h) + "\n";
        }
    }
    char line[160];
    if (SDL_RenderIsClipEnabled(renderer)) {
        // The clip is read from the renderer at this moment, so it has to be set before the call
        // is recorded.
        SDL_Rect r;
        SDL_RenderGetClipRect(renderer, &r);
        std::snprintf(line, sizeof line, "geometry %d %d %d %d %d %d\n", id, r.x, r.y, r.w, r.h,
                      count);
    } else {
        std::snprintf(line, sizeof line, "geometry %d none %d\n", id, count);
    }
    text_ += line;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& v = vertices[i];
        std::snprintf(line, sizeof line, "%.3f %.3f %d %d %d %d %.6f %.6f\n",
                      static_cast<double>(v.position.x), static_cast<double>(v.position.y),
                      v.color.r, v.color.g, v.color.b, v.color.a,
                      static_cast<double>(v.tex_coord.x), static_cast<double>(v.tex_coord.y));
        text_ += line;
    }
    ++calls_;
}

bool FrameRecording::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text_;
    // Closing flushes the buffered text, so a full disk shows in the stream's state only after
    // this; the check must follow it.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace engine
