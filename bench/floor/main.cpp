// The floor: a bare SDL2 program that replays one frame recorded by `babycare --record-frame`
// with plain SDL calls (the same texture sizes, the same geometry, the same clips), in a window
// made the way the game makes its own. What it measures is what drawing that frame costs with
// nothing else around it; scripts/bench compares the game against it.
//
//   floor FILE [--seconds S] [--window WxH]
//
// At exit it prints the same figures as `babycare --stats` (launch_ms, frame_ms, renderer_ms,
// worst_ms, worst_gap_ms, peak_mib).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Set during start-up before main's body runs, so launch_ms also covers reading the recording,
// starting SDL and making the textures, up to the end of the first present.
const Clock::time_point gLaunch = Clock::now();

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// One recorded draw. A texture below 0 means untextured, clip counts only when clipped is set, and
// the vertices are drawn without an index list, so each three in a row form a triangle.
struct Call {
    int texture = -1;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
};

// What Read fills and main replays. Calls stay in file order, which is also the drawing order; an
// id never declared below the highest one keeps the size {0, 0}.
struct Recording {
    int width = 0, height = 0;
    SDL_Color clear{255, 255, 255, 255};
    std::vector<std::pair<int, int>> textureSizes; // by id
    std::vector<Call> calls;
};

// Parses whitespace-separated records, each a keyword followed by its fields. The first bad field
// or unknown keyword clears ok and ends the loop, and rec may then be partly filled, so use it
// only when this returns true.
bool Read(const char* file, Recording& rec) {
    FILE* f = std::fopen(file, "r");
    if (!f) {
        return false;
    }
    char word[32];
    int version = 0;
    bool ok = std::fscanf(f, "%31s %d", word, &version) == 2 &&
              std::strcmp(word, "babycare-frame") == 0 && version == 1;
    // Reaching the end of the file between records is the normal way out and leaves ok as it was.
    // The width of 31 leaves room in word for the terminator.
    while (ok && std::fscanf(f, "%31s", word) == 1) {
        if (std::strcmp(word, "size") == 0) {
            ok = std::fscanf(f, "%d %d", &rec.width, &rec.height) == 2;
        } else if (std::strcmp(word, "clear") == 0) {
            int c[4];
            ok = std::fscanf(f, "%d %d %d %d", &c[0], &c[1], &c[2], &c[3]) == 4;
            rec.clear = {static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]),
                         static_cast<Uint8>(c[2]), static_cast<Uint8>(c[3])};
        } else if (std::strcmp(word, "texture") == 0) {
            int id, w, h;
            // The id is bounded because it sizes the vector below; a corrupt value would otherwise
            // ask for a huge allocation.
            ok = std::fscanf(f, "%d %d %d", &id, &w, &h) == 3 && id >= 0 && id < 100000 && w > 0 &&
                 h > 0 && w <= 16384 && h <= 16384;
            if (ok) {
                // Grows but never shrinks, so ids may come in any order: id 3 first makes four
                // entries, and id 1 after it keeps all four.
                rec.textureSizes.resize(std::max<size_t>(rec.textureSizes.size(), id + 1));
                rec.textureSizes[static_cast<size_t>(id)] = {w, h};
            }
        } else if (std::strcmp(word, "geometry") == 0) {
            Call c;
            char clip[16];
            // The field after the texture id is either "none" or the clip's x, so it is read as
            // text first; y, w and h follow only in the second case.
            ok = std::fscanf(f, "%d %15s", &c.texture, clip) == 2;
            if (ok && std::strcmp(clip, "none") != 0) {
                c.clipped = true;
                c.clip.x = std::atoi(clip);
                ok = std::fscanf(f, "%d %d %d", &c.clip.y, &c.clip.w, &c.clip.h) == 3;
            }
            int n = 0;
            ok = ok && std::fscanf(f, "%d", &n) == 1 && n >= 0 && n < 1000000;
            for (int i = 0; ok && i < n; ++i) {
                SDL_Vertex v{};
                int r, g, b, a;
                ok = std::fscanf(f, "%f %f %d %d %d %d %f %f", &v.position.x, &v.position.y, &r, &g,
                                 &b, &a, &v.tex_coord.x, &v.tex_coord.y) == 8;
                v.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           static_cast<Uint8>(a)};
                c.vertices.push_back(v);
            }
            // Checked against the textures declared so far, so a texture record has to come before
            // the geometry that uses it. This keeps main's lookup by id within bounds.
            ok = ok && c.texture < static_cast<int>(rec.textureSizes.size());
            rec.calls.push_back(std::move(c));
        } else {
            ok = false;
        }
    }
    std::fclose(f);
    // Width and height start at 0, so a file without a size record is refused here.
    return ok && rec.width > 0 && rec.height > 0;
}

// Takes its own copy because nth_element reorders it. With an even count it gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const char* file = nullptr;
    double seconds = 5;
    int width = 0, height = 0;
    // The --window branch does its parsing inside the condition, hence its empty body. If the size
    // doesn't parse, the option falls through to the usage message, since it starts with a dash.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--window" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else if (!file && a[0] != '-') {
            file = argv[i];
        } else {
            std::fprintf(stderr, "usage: floor FILE [--seconds S] [--window WxH]\n");
            return 2;
        }
    }
    // Written as a negated range so that NaN is refused too; text that atof can't read becomes 0
    // and is refused as well.
    if (!file || !(seconds > 0 && seconds < 3600)) {
        std::fprintf(stderr, "usage: floor FILE [--seconds S] [--window WxH]\n");
        return 2;
    }
    Recording rec;
    if (!Read(file, rec)) {
        std::fprintf(stderr, "floor: %s: not a recorded frame\n", file);
        return 1;
    }
    // Without --window the window takes the recorded size. The option changes only the window: the
    // vertices and clips are replayed in their recorded coordinates.
    if (width <= 0) {
        width = rec.width;
        height = rec.height;
    }
    // The game's own window and renderer settings.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    // Falls back to software drawing where no accelerated renderer can be made. A failed window
    // leaves the renderer null as well, so the one check below reports both failures.
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Textures of the recorded sizes, made as the game makes its own: from an RGBA surface.
    std::vector<SDL_Texture*> textures;
    // Pushes one entry per id, null for the {0, 0} gaps, so that a call's texture number indexes
    // this vector directly.
    for (auto [w, h] : rec.textureSizes) {
        SDL_Texture* t = nullptr;
        if (w > 0) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (s) {
                // Fills with half-transparent grey, 128 of 255 in each channel, so blending has
                // real work to do. The size comes from the pitch because rows may be padded.
                std::memset(s->pixels, 0x80, static_cast<size_t>(s->pitch) * h);
                t = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
            }
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
        }
        textures.push_back(t);
    }
    double launchMs = -1, worstMs = 0, worstGapMs = 0;
    std::vector<double> frames;
    Clock::time_point start = Clock::now(), lastPresent{};
    bool quit = false;
    while (!quit && MsBetween(start, Clock::now()) < seconds * 1000) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            quit = quit || e.type == SDL_QUIT;
        }
        Clock::time_point t0 = Clock::now();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, rec.clear.r, rec.clear.g, rec.clear.b, rec.clear.a);
        SDL_RenderClear(renderer);
        for (const Call& c : rec.calls) {
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            SDL_RenderGeometry(renderer,
                               c.texture >= 0 ? textures[static_cast<size_t>(c.texture)] : nullptr,
                               c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderPresent(renderer);
        Clock::time_point t1 = Clock::now();
        // The first frame gives only the launch time and stays out of the medians and worst
        // figures. It also sets lastPresent before any gap is measured from it.
        if (launchMs < 0) {
            launchMs = MsBetween(gLaunch, t1);
        } else {
            double ms = MsBetween(t0, t1);
            frames.push_back(ms);
            worstMs = std::max(worstMs, ms);
            // Measured from present to present, so unlike ms it includes the pacing delay and
            // event handling.
            worstGapMs = std::max(worstGapMs, MsBetween(lastPresent, t1));
        }
        lastPresent = t1;
        // The game's own pace: at most 120 frames a second.
        double spent = MsBetween(t0, Clock::now());
        // A frame's share is 8.33 ms: one that took 3 ms leaves 5.33, cut to a delay of 5. Slower
        // frames go straight on.
        if (spent < 1000.0 / 120) {
            SDL_Delay(static_cast<Uint32>(1000.0 / 120 - spent));
        }
    }
    // Textures belong to the renderer and have to go before it.
    for (SDL_Texture* t : textures) {
        if (t) {
            SDL_DestroyTexture(t);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // ru_maxrss is a high-water mark, so reading it after the teardown still gives the peak.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    double median = Median(frames);
    // Adds 1 for the first frame, which is not in the list.
    std::printf("floor: %zu draw calls, %zu textures, %zu frames\n", rec.calls.size(),
                textures.size(), frames.size() + 1);
    // frame_ms and renderer_ms are the same median, as a frame here holds nothing but renderer
    // calls.
    std::printf("stats: launch_ms=%.1f frame_ms=%.3f renderer_ms=%.3f worst_ms=%.1f "
                "worst_gap_ms=%.1f peak_mib=%.1f\n",
                launchMs, median, median, worstMs, worstGapMs,
                static_cast<double>(u.ru_maxrss) / 1024.0);
    return 0;
}
