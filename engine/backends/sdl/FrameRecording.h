#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The SDL calls of one frame, as the renderer made them: the clear colour, then each textured
// or plain triangle list with its clip rectangle and its texture's size. Saved as text that a
// bare SDL program can replay (bench/floor) to measure what drawing the same frame costs
// without the game around it:
//   babycare-frame 1
//   size W H
//   clear R G B A
//   texture ID W H                      (once per texture, before its first use)
//   geometry TEXTURE|-1 CLIP_X CLIP_Y CLIP_W CLIP_H|none N
//   X Y R G B A U V                     (N vertex lines)
class FrameRecording {
public:
    void Begin(int width, int height);
    void Clear(SDL_Color color);
    void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                  int count);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    size_t Calls() const { return calls_; }

private:
    std::string text_;
    std::map<SDL_Texture*, int> textures_;
    size_t calls_ = 0;
};

} // namespace engine
