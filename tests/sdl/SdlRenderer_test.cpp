#include "engine/assets/Sprite.h"
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

using namespace engine;

namespace {

struct Rgba {
    int r, g, b, a;
};

// A larger picture in memory, drawn with the software renderer of its own.
struct Canvas {
    Canvas(int width, int height)
        : w(width), h(height),
          surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr),
          px(static_cast<size_t>(w) * h * 4) {}
    ~Canvas() {
        if (sdl) {
            SDL_DestroyRenderer(sdl);
        }
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool Read() {
        return SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0;
    }
    int w, h;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::vector<uint8_t> px;
};

// Draws into a 200 x 200 picture in memory with the software renderer, as screenshots do.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("babycare-sdl-renderer-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        // Left half red, right half blue: shows which way the picture faces.
        redBlue_ = WriteSvg("redblue", 100, 100,
                            R"(<rect x="0" y="0" width="50" height="100" fill="#FF0000"/>)"
                            R"(<rect x="50" y="0" width="50" height="100" fill="#0000FF"/>)");
        white_ = WriteSvg("white", 100, 100,
                          R"(<rect x="0" y="0" width="100" height="100" fill="#FFFFFF"/>)");
    }
    void TearDown() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        std::filesystem::remove_all(dir_);
    }

    SpritePtr WriteSvg(const std::string& name, int w, int h, const std::string& body) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->file = dir_ / (name + ".svg");
        s->size = {static_cast<float>(w), static_cast<float>(h)};
        std::ofstream(s->file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w
                               << " " << h << "\" width=\"" << w << "\" height=\"" << h << "\">"
                               << body << "</svg>";
        return s;
    }

    static DrawItem Quad(SpritePtr sprite, float x, float y, float w, float h) {
        DrawItem d;
        d.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::SolidRect;
        d.sprite = std::move(sprite);
        d.corners[0] = {x, y};
        d.corners[1] = {x + w, y};
        d.corners[2] = {x + w, y + h};
        d.corners[3] = {x, y + h};
        return d;
    }

    void Render(std::initializer_list<DrawItem> items) {
        renderer_->Clear({1, 1, 1, 1});
        DrawList list;
        for (auto& i : items) {
            list.Add() = i;
        }
        renderer_->Draw(list);
        pixels_.assign(200 * 200 * 4, 0);
        ASSERT_EQ(
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), 200 * 4),
            0);
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels_[(y * 200 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool IsWhite(int x, int y) const {
        Rgba c = At(x, y);
        return c.r > 250 && c.g > 250 && c.b > 250;
    }
    bool IsRed(int x, int y) const {
        Rgba c = At(x, y);
        return c.r > 240 && c.g < 15 && c.b < 15;
    }
    bool IsBlue(int x, int y) const {
        Rgba c = At(x, y);
        return c.b > 240 && c.r < 15 && c.g < 15;
    }

    std::filesystem::path dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SpritePtr redBlue_, white_;
    std::vector<uint8_t> pixels_;
};

TEST_F(RendererTest, SpriteIsDrawnWhereItsCornersAreAndFacesByThem) {
    // Upright: red on the left. Mirrored (the corners' left and right swapped): red on the
    // right. Turned a quarter clockwise: the picture's left edge is at the top.
    DrawItem upright = Quad(redBlue_, 50, 50, 100, 100);
    Render({upright});
    EXPECT_TRUE(IsRed(70, 100));
    EXPECT_TRUE(IsBlue(130, 100));
    EXPECT_TRUE(IsWhite(40, 100));
    EXPECT_TRUE(IsWhite(100, 160));

    DrawItem mirrored = upright;
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    Render({mirrored});
    EXPECT_TRUE(IsBlue(70, 100));
    EXPECT_TRUE(IsRed(130, 100));

    DrawItem turned = upright;
    turned.corners[0] = {150, 50};
    turned.corners[1] = {150, 150};
    turned.corners[2] = {50, 150};
    turned.corners[3] = {50, 50};
    Render({turned});
    EXPECT_TRUE(IsRed(100, 70));
    EXPECT_TRUE(IsBlue(100, 130));
}

TEST_F(RendererTest, ALargeTurnedPictureIsDrawnWholeBySdlsSoftwareRasteriser) {
    // A cradle-sized picture turned a few degrees on a tablet's screen: SDL's software
    // triangles overflow at this size, reading stray texture memory or crashing.
    constexpr int kW = 2048, kH = 1536;
    Canvas canvas(kW, kH);
    ASSERT_NE(canvas.sdl, nullptr);
    SDL_Renderer* sw = canvas.sdl;
    std::vector<uint8_t>& px = canvas.px;
    {
        SdlRenderer r(sw);
        const Vec2 centre{1024, 768}, half{700, 500};
        const float a = 3.0f * 3.14159265f / 180.0f;
        auto turn = [&](Vec2 p) {
            return Vec2{centre.x + p.x * std::cos(a) - p.y * std::sin(a),
                        centre.y + p.x * std::sin(a) + p.y * std::cos(a)};
        };
        DrawItem d = Quad(redBlue_, 0, 0, 1, 1);
        d.corners[0] = turn({-half.x, -half.y});
        d.corners[1] = turn({half.x, -half.y});
        d.corners[2] = turn({half.x, half.y});
        d.corners[3] = turn({-half.x, half.y});
        r.Clear({1, 1, 1, 1});
        DrawList list;
        list.Add() = d;
        r.Draw(list);
        ASSERT_TRUE(canvas.Read());
        int wrong = 0;
        for (int i = 1; i < 20; ++i) {
            for (int j = 1; j < 20; ++j) {
                float u = i / 20.0f, v = j / 20.0f;
                if (std::abs(u - 0.5f) < 0.05f) {
                    continue;
                }
                Vec2 q = turn({(u * 2 - 1) * half.x, (v * 2 - 1) * half.y});
                const uint8_t* c =
                    &px[(static_cast<size_t>(std::lround(q.y)) * kW + std::lround(q.x)) * 4];
                bool red = c[0] > 240 && c[1] < 15 && c[2] < 15;
                bool blue = c[2] > 240 && c[0] < 15 && c[1] < 15;
                wrong += (u < 0.5f ? red : blue) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "points of the picture drawn in another colour";
        const uint8_t* corner = &px[(10 * kW + 10) * 4];
        EXPECT_TRUE(corner[0] > 250 && corner[1] > 250 && corner[2] > 250);
    }
}

TEST_F(RendererTest, ALargeUprightPictureIsDrawnWholeWithoutSeamsOrShiftedRows) {
    // SDL's software renderer stretches a picture through a scratch surface as large as what
    // it covers, so a large one is drawn in bands: no row may be left out, doubled or moved.
    constexpr int kW = 1024, kH = 768;
    Canvas canvas(kW, kH);
    ASSERT_NE(canvas.sdl, nullptr);
    SDL_Renderer* sw = canvas.sdl;
    const std::vector<uint8_t>& px = canvas.px;
    SpritePtr redOverBlue =
        WriteSvg("redoverblue", 100, 100,
                 R"(<rect x="0" y="0" width="100" height="50" fill="#FF0000"/>)"
                 R"(<rect x="0" y="50" width="100" height="50" fill="#0000FF"/>)");
    struct Case {
        float y, h, alpha;
    };
    for (Case c : {Case{10, 700, 1.0f}, Case{0, 768, 0.5f}, Case{33, 701, 1.0f}}) {
        SdlRenderer r(sw);
        DrawItem d = Quad(redOverBlue, 12, c.y, 1000, c.h);
        d.color.a = c.alpha;
        r.Clear({1, 1, 1, 1});
        DrawList list;
        list.Add() = d;
        r.Draw(list);
        ASSERT_TRUE(canvas.Read());
        const int top = static_cast<int>(c.y), bottom = static_cast<int>(c.y + c.h);
        const int middle = static_cast<int>(c.y + c.h / 2);
        const int full = c.alpha >= 1.0f ? 240 : 120;
        int wrong = 0;
        for (int y = std::max(0, top - 1); y <= std::min(kH - 1, bottom); ++y) {
            for (int x : {11, 12, 300, 700, 1011, 1012}) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
                bool inside = x >= 12 && x < 1012 && y >= top && y < bottom;
                bool white = p[0] > 250 && p[1] > 250 && p[2] > 250;
                bool red = p[0] > 240 && p[1] < 255 - full && p[2] < 255 - full;
                bool blue = p[2] > 240 && p[0] < 255 - full && p[1] < 255 - full;
                if (!inside) {
                    wrong += white ? 0 : 1;
                } else if (y < middle - 2) {
                    wrong += red ? 0 : 1;
                } else if (y > middle + 2) {
                    wrong += blue ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "picture at y " << c.y << ", " << c.h << " high, alpha " << c.alpha
                            << ": points drawn in the wrong colour";
    }
}

TEST_F(RendererTest, ColourTintsAndAlphaBlendsOverWhatIsBelow) {
    DrawItem tinted = Quad(white_, 0, 0, 100, 100);
    tinted.color = {0, 1, 0, 1};
    DrawItem half = Quad(redBlue_, 100, 0, 100, 100);
    half.color = {1, 1, 1, 0.5f};
    DrawItem rect = Quad(nullptr, 0, 150, 50, 50);
    rect.color = {0, 0, 1, 1};
    Render({tinted, half, rect});
    Rgba g = At(50, 50);
    EXPECT_LT(g.r, 10);
    EXPECT_GT(g.g, 245);
    EXPECT_LT(g.b, 10);
    Rgba pink = At(120, 50); // half red over white
    EXPECT_GT(pink.r, 245);
    EXPECT_NEAR(pink.g, 128, 4);
    EXPECT_NEAR(pink.b, 128, 4);
    EXPECT_TRUE(IsBlue(25, 175));
    EXPECT_TRUE(IsWhite(75, 175));
}

TEST_F(RendererTest, FillsShowOnlyTheirPart) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        // Points in the 100 x 100 picture at (50, 50): which show the picture.
        std::vector<std::pair<int, int>> shown, hidden;
    };
    const Case cases[] = {
        {"half from the left", FillMethod::Horizontal, 0.5f, 0, true, {{60, 100}}, {{140, 100}}},
        {"half from the right", FillMethod::Horizontal, 0.5f, 1, true, {{140, 100}}, {{60, 100}}},
        {"a quarter from the bottom",
         FillMethod::Vertical,
         0.25f,
         0,
         true,
         {{100, 140}},
         {{100, 110}, {100, 60}}},
        {"half from the top", FillMethod::Vertical, 0.5f, 1, true, {{100, 60}}, {{100, 140}}},
        // From the top, a quarter turn clockwise: the top right quarter.
        {"radial clockwise from the top",
         FillMethod::Radial360,
         0.25f,
         2,
         true,
         {{130, 70}},
         {{70, 70}, {130, 130}, {70, 130}}},
        {"radial anticlockwise from the top",
         FillMethod::Radial360,
         0.25f,
         2,
         false,
         {{70, 70}},
         {{130, 70}, {130, 130}, {70, 130}}},
        // From the bottom, three quarters clockwise: all but the bottom right quarter.
        {"radial three quarters from the bottom",
         FillMethod::Radial360,
         0.75f,
         0,
         true,
         {{70, 130}, {70, 70}, {130, 70}},
         {{130, 130}}},
        {"radial empty", FillMethod::Radial360, 0.0f, 0, true, {}, {{70, 70}, {130, 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawItem d = Quad(white_, 50, 50, 100, 100);
        d.color = {0, 0, 0, 1};
        d.fill = c.method;
        d.fillAmount = c.amount;
        d.fillOrigin = c.origin;
        d.fillClockwise = c.clockwise;
        Render({d});
        for (auto [x, y] : c.shown) {
            EXPECT_LT(At(x, y).r, 10) << x << "," << y;
        }
        for (auto [x, y] : c.hidden) {
            EXPECT_TRUE(IsWhite(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RendererTest, ClipKeepsAnItemInsideItsRectangle) {
    DrawItem inside = Quad(redBlue_, 50, 50, 100, 100);
    inside.clipped = true;
    inside.clip = {0, 0, 100, 200};                   // the left half of the screen
    DrawItem after = Quad(nullptr, 150, 150, 50, 50); // an unclipped item after it
    after.color = {0, 0, 1, 1};
    Render({inside, after});
    EXPECT_TRUE(IsRed(70, 100));
    EXPECT_TRUE(IsWhite(130, 100));
    EXPECT_TRUE(IsBlue(175, 175));

    inside.clip = {0, 0, 0, 200}; // nothing of it may show
    Render({inside});
    EXPECT_TRUE(IsWhite(70, 100));
}

TEST_F(RendererTest, PicturesAreRasterisedOncePerSizeStepAndScreenScale) {
    // A picture that breathes by a few per cent keeps its texture; one drawn twice as large
    // gets a sharper one; a new screen scale starts afresh.
    for (float w : {100.0f, 103.0f, 97.0f, 100.0f}) {
        Render({Quad(redBlue_, 0, 0, w, w)});
    }
    EXPECT_EQ(renderer_->SpriteRasterisations(), 1);
    int before = renderer_->SpriteRasterisations();
    Render({Quad(redBlue_, 0, 0, 200, 200)});
    EXPECT_EQ(renderer_->SpriteRasterisations(), before + 1);
    Render({Quad(redBlue_, 0, 0, 200, 200)});
    EXPECT_EQ(renderer_->SpriteRasterisations(), before + 1);
    renderer_->SetScreenScale(2);
    Render({Quad(redBlue_, 0, 0, 200, 200)});
    EXPECT_EQ(renderer_->SpriteRasterisations(), before + 2);
}

TEST_F(RendererTest, AScenesFirstFrameIsToldApartFromWhatItDrewLater) {
    // What a scene drew is kept for its next visit; at launch only its first frame's pictures
    // are read ahead (the first frame waits for them; the rest may come later).
    Render({Quad(redBlue_, 0, 0, 100, 100)});
    Render({Quad(redBlue_, 0, 0, 100, 100), Quad(white_, 0, 0, 50, 50)});
    std::vector<ScenePictures::Use> uses = renderer_->TakeUsed();
    ScenePictures lists(dir_ / "cache", 200);
    lists.Save("Scene", uses);
    auto files = [](const std::vector<ScenePictures::Use>& list) {
        std::vector<std::string> out;
        for (const auto& u : list) {
            out.push_back(u.file.stem().string() + (u.firstFrame ? " first" : " later"));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(files(lists.Load("Scene")),
              (std::vector<std::string>{"redblue first", "white later"}));
    EXPECT_EQ(files(lists.Load("Scene", true)), (std::vector<std::string>{"redblue first"}));
    EXPECT_EQ(lists.Load("Scene"), uses) << "the sizes come back as drawn";
    EXPECT_TRUE(lists.Load("Another scene").empty());
    EXPECT_TRUE(ScenePictures(dir_ / "cache", 300).Load("Scene").empty()) << "another screen";
    // The next scene's first frame starts after the list is taken.
    Render({Quad(white_, 0, 0, 50, 50)});
    uses = renderer_->TakeUsed();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_TRUE(uses[0].firstFrame);
}

TEST_F(RendererTest, WhatAnOpaquePictureOverTheWholeScreenHidesIsNotDrawnYetIsAskedFor) {
    // The picture below, the cover, and a small one above it; the screen is 200 x 200.
    SpritePtr holed = WriteSvg("holed", 100, 100,
                               R"(<rect x="0" y="0" width="100" height="90" fill="#FFFFFF"/>)");
    auto cover = [&](SpritePtr sprite, float w, float alpha) {
        DrawItem d = Quad(std::move(sprite), 0, 0, w, 200);
        d.color = {1, 1, 1, alpha};
        return d;
    };
    const std::tuple<std::string, DrawItem, bool> cases[] = {
        {"opaque picture", cover(white_, 200, 1), true},
        {"opaque rectangle", cover(nullptr, 200, 1), true},
        {"faded", cover(white_, 200, 0.98f), false},
        {"a pixel short", cover(white_, 199, 1), false},
        {"with a transparent part", cover(holed, 200, 1), false},
    };
    for (const auto& [what, item, hides] : cases) {
        SCOPED_TRACE(what);
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        Render({item}); // its texture made
        FrameRecording recording;
        recording.Begin(200, 200);
        renderer_->recording = &recording;
        Render({Quad(redBlue_, 0, 0, 100, 100), item, Quad(white_, 150, 150, 20, 20)});
        renderer_->recording = nullptr;
        EXPECT_EQ(recording.Calls(), hides ? 2u : 3u);
        // Hidden or not, the picture below has its texture, ready for when the cover opens.
        EXPECT_EQ(renderer_->PendingSprites(), 0u);
        EXPECT_GE(renderer_->CachedSprites(), 2u);
        // A texture is drawn once behind the cover (its first use costs some drivers a stall,
        // which the frame where the cover starts to open must not pay), then left out.
        for (size_t calls : {3u, hides ? 2u : 3u}) {
            recording.Begin(200, 200);
            renderer_->recording = &recording;
            Render({Quad(redBlue_, 0, 0, 100, 100), item, Quad(white_, 150, 150, 20, 20)});
            renderer_->recording = nullptr;
            EXPECT_EQ(recording.Calls(), calls);
        }
    }
}

TEST_F(RendererTest, AFirstFrameUnderTheCoverMakesOnlyTheTexturesItShows) {
    // As the window's first frame: no texture made at the start; the cover's picture (when it
    // is one) and the picture over it are made before the frame is drawn, the big one below
    // it is left for later.
    for (bool pictureCover : {true, false}) {
        SCOPED_TRACE(pictureCover ? "an opaque picture" : "an opaque rectangle");
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        renderer_->UseRasteriser(std::make_unique<SpriteRasteriser>(1, ""), {});
        DrawList list;
        list.Add() = Quad(redBlue_, 0, 0, 200, 200);
        list.Add() = Quad(pictureCover ? white_ : nullptr, 0, 0, 200, 200);
        list.Add() = Quad(redBlue_, 150, 150, 20, 20);
        renderer_->textureBudgetMs = 0;
        renderer_->ReadyTheCover(list, std::chrono::seconds(20));
        EXPECT_EQ(renderer_->CachedSprites(), pictureCover ? 2u : 1u);
        EXPECT_EQ(renderer_->PendingSprites(), 0u);
        renderer_->Clear({0, 0, 0, 1});
        renderer_->Draw(list);
        EXPECT_EQ(renderer_->MissingLastDraw(), 0u) << "the frame is complete as it is";
        EXPECT_EQ(renderer_->PendingSprites(), 1u) << "the big one below, still to be made";
        // The cover opens: the picture below shows once it is there.
        list.items[1].color.a = 0;
        renderer_->textureBudgetMs = 4;
        renderer_->Draw(list);
        ASSERT_TRUE(renderer_->WaitForSprites(std::chrono::seconds(20)));
        renderer_->Clear({1, 1, 1, 1});
        renderer_->Draw(list);
        pixels_.assign(200 * 200 * 4, 0);
        ASSERT_EQ(
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), 200 * 4),
            0);
        EXPECT_TRUE(IsRed(40, 100));
        EXPECT_TRUE(IsBlue(110, 100));
    }
}

TEST_F(RendererTest, APictureLeftOnTheDiskIsDrawnAsFromMemoryAndMadeAgainWhenItsFileFails) {
    // Drawn as the game draws it at launch: read from the disk cache by a worker, its rows
    // read from the file as its texture goes up.
    int width = 0;
    const int step = redBlue_->RasterStep(1, 100, 4096, width);
    const ScenePictures::Use use{redBlue_->file, step, width, true};
    const std::filesystem::path cache = dir_ / "cache";
    std::filesystem::remove_all(cache);
    std::vector<uint8_t> inMemory;
    for (const char* how : {"rasterised", "left on the disk", "its file cut short"}) {
        SCOPED_TRACE(how);
        const bool cutShort = how[0] == 'i';
        auto rasteriser = std::make_unique<SpriteRasteriser>(
            1, cache, SpriteRasteriser::kDefaultMaxHeldBytes, inMemory.empty() ? SIZE_MAX : 1);
        rasteriser->Submit({use.file.string(), use.file, use.width, use.step, 1});
        ASSERT_TRUE(rasteriser->WaitAll(std::chrono::seconds(20)));
        if (cutShort) {
            // After the worker checked it and before its rows are read.
            for (auto& e : std::filesystem::directory_iterator(cache)) {
                std::filesystem::resize_file(e.path(), 100);
            }
        }
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        renderer_->UseRasteriser(std::move(rasteriser), {use});
        for (int frame = 0; frame < 3 && (frame == 0 || renderer_->MissingLastDraw() > 0);
             ++frame) {
            ASSERT_TRUE(renderer_->WaitForSprites(std::chrono::seconds(20)));
            Render({Quad(redBlue_, 50, 50, 100, 100)});
        }
        EXPECT_EQ(renderer_->MissingLastDraw(), 0u);
        EXPECT_EQ(renderer_->Rasteriser().FromDisk(), inMemory.empty() ? 0 : 1);
        EXPECT_EQ(renderer_->Rasteriser().Rasterised(), inMemory.empty() || cutShort ? 1 : 0);
        EXPECT_TRUE(IsRed(70, 100));
        EXPECT_TRUE(IsBlue(130, 100));
        if (inMemory.empty()) {
            inMemory = pixels_;
        } else {
            EXPECT_TRUE(pixels_ == inMemory) << "drawn otherwise than from memory";
        }
    }
}

TEST_F(RendererTest, TextIsDrawnInItsBoxAtItsAlignment) {
    auto inkCentre = [&](int& count) {
        long sum = 0;
        count = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (At(x, y).r < 100) {
                    sum += x;
                    ++count;
                }
            }
        }
        return count ? static_cast<float>(sum) / static_cast<float>(count) : -1.0f;
    };
    DrawItem t;
    t.kind = DrawItem::Kind::Text;
    t.text = "Hi";
    t.fontPixels = 40;
    t.color = {0, 0, 0, 1};
    t.corners[0] = {0, 50};
    t.corners[1] = {200, 50};
    t.corners[2] = {200, 150};
    t.corners[3] = {0, 150};
    float centres[3];
    for (uint8_t align = 0; align < 3; ++align) {
        t.alignH = align;
        Render({t});
        int count = 0;
        centres[align] = inkCentre(count);
        ASSERT_GT(count, 20) << "no text drawn";
        for (int x = 0; x < 200; ++x) {
            EXPECT_TRUE(IsWhite(x, 30) && IsWhite(x, 170)) << "ink outside the box at " << x;
        }
    }
    EXPECT_LT(centres[0], 60);
    EXPECT_NEAR(centres[1], 100, 15);
    EXPECT_GT(centres[2], 140);
}

} // namespace
