#include "engine/assets/Sprite.h"
#include "engine/backends/sdl/RasterCache.h"
#include "engine/backends/sdl/SpriteRasteriser.h"

#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Every test keeps its cache in a folder of its own, never in the user's.
class CacheFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("babycare-raster-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Svg(const std::string& name, const std::string& fill) {
        fs::path file = dir_ / (name + ".svg");
        std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)"
                            << R"(<rect width="100" height="50" fill=")" << fill << R"("/></svg>)";
        return file;
    }
    static RasterCache::Raster Picture(int w, int h, uint8_t seed) {
        RasterCache::Raster r;
        r.w = w;
        r.h = h;
        r.pixels.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < r.pixels.size(); ++i) {
            r.pixels[i] = static_cast<uint8_t>(i * 7 + seed);
        }
        return r;
    }
    fs::path dir_;
};

using RasterCacheTest = CacheFolder;
using SpriteRasteriserTest = CacheFolder;

TEST_F(RasterCacheTest, AnEntryIsFoundOnlyForItsContentAndWidth) {
    RasterCache cache(dir_ / "cache");
    RasterCache::Raster stored = Picture(8, 4, 1), read;
    std::string error;
    ASSERT_TRUE(cache.Store(42, 8, stored, error)) << error;
    ASSERT_TRUE(cache.Load(42, 8, read));
    EXPECT_EQ(read.w, 8);
    EXPECT_EQ(read.h, 4);
    EXPECT_EQ(read.pixels, stored.pixels);
    EXPECT_FALSE(cache.Load(43, 8, read)) << "another picture's content";
    EXPECT_FALSE(cache.Load(42, 16, read)) << "another size";
    EXPECT_FALSE(RasterCache("").Load(42, 8, read)) << "no folder, no cache";
    EXPECT_EQ(RasterCache::Hash("<svg/>", 6), RasterCache::Hash("<svg/>", 6));
    EXPECT_NE(RasterCache::Hash("<svg/>", 6), RasterCache::Hash("<svg />", 7));
}

// The pixels of an entry read whole, or row by row from the disk where it was left.
std::vector<uint8_t> PixelsOf(const RasterCache::Raster& read) {
    if (!read.file) {
        return read.pixels;
    }
    std::vector<uint8_t> px(read.Bytes());
    const size_t rowBytes = static_cast<size_t>(read.w) * 4;
    // Out of order and in uneven bands, as a texture goes up over frames.
    for (auto [first, count] : {std::pair{3, read.h - 3}, {0, 1}, {1, 2}}) {
        EXPECT_TRUE(RasterCache::ReadRows(read, first, count, px.data() + first * rowBytes));
    }
    return px;
}

TEST_F(RasterCacheTest, ATornOrStaleEntryReadsAsMissingAndIsReplaced) {
    // Read whole, and checked whole then left on the disk (in pieces of 256 KiB: this one is
    // two pieces and a few bytes that are not a whole word).
    for (size_t leaveOnDiskFrom : {SIZE_MAX, size_t{1}}) {
        SCOPED_TRACE(leaveOnDiskFrom == 1 ? "left on the disk" : "in memory");
        fs::remove_all(dir_ / "cache");
        RasterCache cache(dir_ / "cache");
        const RasterCache::Raster stored = Picture(301, 301, 3);
        std::string error;
        ASSERT_TRUE(cache.Store(7, 16, stored, error)) << error;
        fs::path entry = cache.EntryPath(7, 16);
        std::string good;
        {
            std::ifstream in(entry, std::ios::binary);
            good.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(good.size(), 40u);
        // Each a way an entry goes bad: cut short by a crash, a flipped pixel (in the first
        // piece, in the last few bytes), bytes past its end, an empty file, and another
        // picture's entry under this name.
        auto flip = [&](size_t at) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
            return bytes;
        };
        std::string other;
        ASSERT_TRUE(cache.Store(8, 16, Picture(301, 301, 9), error));
        {
            std::ifstream in(cache.EntryPath(8, 16), std::ios::binary);
            other.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::pair<const char*, std::string> broken[] = {
            {"torn", good.substr(0, good.size() - 100)},
            {"torn header", good.substr(0, 20)},
            {"flipped", flip(1000)},
            {"flipped at the end", flip(good.size() - 2)},
            {"trailing", good + "x"},
            {"empty", ""},
            {"another picture's", other},
        };
        for (const auto& [what, bytes] : broken) {
            std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
            RasterCache::Raster read;
            EXPECT_FALSE(cache.Load(7, 16, read, leaveOnDiskFrom)) << what;
            EXPECT_FALSE(read.Made()) << what;
            EXPECT_FALSE(fs::exists(entry)) << what << ": the broken entry stays";
            ASSERT_TRUE(cache.Store(7, 16, stored, error)) << what;
            size_t seen = 0;
            ASSERT_TRUE(cache.Load(7, 16, read, leaveOnDiskFrom, [&](const uint8_t*, size_t n) {
                seen += n;
            })) << what;
            EXPECT_EQ(read.file != nullptr, leaveOnDiskFrom == 1) << what;
            EXPECT_EQ(seen, stored.pixels.size()) << what;
            EXPECT_EQ(PixelsOf(read), stored.pixels) << what;
        }
        // No temporary file is left behind.
        int files = 0;
        for (auto& e : fs::directory_iterator(dir_ / "cache")) {
            EXPECT_EQ(e.path().extension(), ".raster") << e.path();
            ++files;
        }
        EXPECT_EQ(files, 2);
    }
}

TEST_F(RasterCacheTest, PruningKeepsTheRecentlyUsedWithinTheSizeAndWhatIsBeingWritten) {
    RasterCache cache(dir_ / "cache");
    std::string error;
    const auto now = fs::file_time_type::clock::now();
    using std::chrono::hours;
    // Five entries of the same size, last used 5, 4, 3, 2 and 1 hours ago.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(cache.Store(100 + i, 16, Picture(16, 16, 1), error)) << error;
        fs::last_write_time(cache.EntryPath(100 + i, 16), now - hours(5 - i));
    }
    const uint64_t entryBytes = fs::file_size(cache.EntryPath(100, 16));
    // Reading the oldest makes it the most recently used.
    RasterCache::Raster read;
    ASSERT_TRUE(cache.Load(100, 16, read));
    // A writer at work, one that stopped long ago, and a file that is not the cache's.
    fs::path writing = cache.EntryPath(200, 16).string() + ".tmp.1.0";
    fs::path abandoned = cache.EntryPath(201, 16).string() + ".tmp.1.1";
    fs::path other = dir_ / "cache" / "scene-0000000000000001-1080.txt";
    for (const fs::path& f : {writing, abandoned, other}) {
        std::ofstream(f) << std::string(entryBytes, 'x');
    }
    fs::last_write_time(writing, now - std::chrono::minutes(1));
    fs::last_write_time(abandoned, now - hours(30));
    fs::last_write_time(other, now - hours(30));

    EXPECT_EQ(cache.Prune(entryBytes * 10, now), 1) << "only the abandoned temporary file";
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_EQ(cache.Prune(entryBytes * 3, now), 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fs::exists(cache.EntryPath(100 + i, 16)), i == 0 || i >= 3) << i;
    }
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(cache.Load(100, 16, read)) << "what is kept still reads";
    EXPECT_EQ(cache.Prune(0, now), 3) << "every entry, never the file being written";
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_EQ(RasterCache("").Prune(0, now), 0);
}

TEST_F(SpriteRasteriserTest, WorkersRasteriseOnceAndASecondRunReadsEveryPictureFromDisk) {
    std::vector<SpriteRasteriser::Job> jobs;
    const char* fills[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "none"};
    for (int i = 0; i < 6; ++i) {
        jobs.push_back(
            {"p" + std::to_string(i), Svg("p" + std::to_string(i), fills[i]), 40 + 10 * i, i, 1});
    }
    std::vector<std::vector<uint8_t>> first(jobs.size());
    std::vector<char> firstOpaque(jobs.size());
    // The second run leaves its larger pictures on the disk.
    constexpr size_t kLeaveOnDiskFrom = 60 * 30 * 4;
    for (int run = 0; run < 2; ++run) {
        SpriteRasteriser r(3, dir_ / "cache", SpriteRasteriser::kDefaultMaxHeldBytes,
                           run == 0 ? SIZE_MAX : kLeaveOnDiskFrom);
        for (auto& j : jobs) {
            r.Submit(j);
        }
        ASSERT_TRUE(r.WaitAll(std::chrono::seconds(30)));
        std::vector<SpriteRasteriser::Result> done;
        r.TakeFinished(done);
        ASSERT_EQ(done.size(), jobs.size());
        for (auto& d : done) {
            ASSERT_TRUE(d.error.empty()) << d.error;
            EXPECT_NEAR(d.raster.w, jobs[static_cast<size_t>(d.job.tag)].width, 1);
            EXPECT_NEAR(d.raster.h, d.raster.w / 2, 1);
            EXPECT_EQ(d.fromDisk, run == 1);
            if (d.job.tag == 5) {
                EXPECT_FALSE(d.opaque) << "nothing drawn: all is seen through";
            }
            EXPECT_EQ(d.raster.file != nullptr, run == 1 && d.raster.Bytes() >= kLeaveOnDiskFrom);
            auto& px = first[static_cast<size_t>(d.job.tag)];
            char& opaque = firstOpaque[static_cast<size_t>(d.job.tag)];
            if (run == 0) {
                px = d.raster.pixels;
                opaque = d.opaque ? 1 : 0;
            } else {
                EXPECT_EQ(PixelsOf(d.raster), px) << "the disk gave another picture";
                EXPECT_EQ(d.opaque, opaque != 0);
            }
        }
        EXPECT_EQ(r.Rasterised(), run == 0 ? 6 : 0);
        EXPECT_EQ(r.FromDisk(), run == 0 ? 0 : 6);
    }
    // The same file with new content is rasterised again, not read from disk.
    Svg("p0", "#123456");
    SpriteRasteriser r(0, dir_ / "cache");
    r.Submit(jobs[0]);
    std::vector<SpriteRasteriser::Result> done;
    r.TakeFinished(done);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].fromDisk);
    EXPECT_NE(done[0].raster.pixels, first[0]);
    EXPECT_EQ(done[0].raster.pixels[0], 0x12);
}

TEST_F(SpriteRasteriserTest, AWaitIsBoundedAndAMissingFileIsAnError) {
    // Room for every finished picture: nothing waits to be taken here.
    SpriteRasteriser r(1, "", SIZE_MAX);
    // Large enough to take far longer than no time at all.
    r.Submit({"big", Svg("big", "#FF0000"), 4096, 0, 0});
    r.Submit({"gone", dir_ / "missing.svg", 10, 1, 0});
    EXPECT_FALSE(r.WaitAll(std::chrono::milliseconds(0)));
    EXPECT_GT(r.Outstanding(), 0u);
    ASSERT_TRUE(r.WaitAll(std::chrono::seconds(60)));
    EXPECT_EQ(r.Outstanding(), 0u);
    std::vector<SpriteRasteriser::Result> done;
    r.TakeFinished(done);
    ASSERT_EQ(done.size(), 2u);
    for (auto& d : done) {
        EXPECT_EQ(d.raster.pixels.empty(), d.job.key == "gone");
        EXPECT_EQ(d.error.empty(), d.job.key == "big");
    }
}

TEST_F(SpriteRasteriserTest, AnAntiAliasedEdgeOverItsOwnColourDoesNotDarken) {
    // A skin-coloured lid over skin of the same colour: wherever a texture is sampled, one
    // texel or a filtered mix of neighbours (straight alpha, as renderers filter), blending
    // it over that colour must give that colour back.
    fs::path lid = dir_ / "lid.svg";
    std::ofstream(lid) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 130">)"
                       << R"(<ellipse cx="60" cy="65" rx="50" ry="58" fill="#FFD9BE"/></svg>)";
    const int skin[3] = {0xFF, 0xD9, 0xBE};
    for (int width : {23, 60, 120}) {
        SpriteRasteriser r(0, "");
        SpriteRasteriser::Result res = r.Rasterise({"lid", lid, width, 0, 0});
        ASSERT_TRUE(res.error.empty()) << res.error;
        const RasterCache::Raster& px = res.raster;
        auto at = [&](int x, int y, int c) {
            return static_cast<double>(px.pixels[(static_cast<size_t>(y) * px.w + x) * 4 + c]);
        };
        double worst = 0;
        // Samples at texel centres, between two texels and between four.
        for (int y = 0; y + 1 < px.h; ++y) {
            for (int x = 0; x + 1 < px.w; ++x) {
                for (auto [fx, fy] : {std::pair{0.0, 0.0}, {0.5, 0.0}, {0.0, 0.5}, {0.5, 0.5}}) {
                    double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                    auto sample = [&](int c) {
                        return w[0] * at(x, y, c) + w[1] * at(x + 1, y, c) +
                               w[2] * at(x, y + 1, c) + w[3] * at(x + 1, y + 1, c);
                    };
                    double a = sample(3) / 255;
                    for (int c = 0; c < 3; ++c) {
                        double out = sample(c) * a + skin[c] * (1 - a);
                        worst = std::max(worst, skin[c] - out);
                    }
                }
            }
        }
        EXPECT_LE(worst, 2.0) << "levels darker at width " << width;
    }
}

TEST_F(SpriteRasteriserTest, WorkersHoldBackWhileFinishedPicturesWaitToBeTaken) {
    // With room for one finished picture, the worker makes the next only once it is taken.
    SpriteRasteriser r(1, "", 1);
    for (int i = 0; i < 3; ++i) {
        r.Submit({"p" + std::to_string(i), Svg("p" + std::to_string(i), "#00FF00"), 50, i, 0});
    }
    std::vector<SpriteRasteriser::Result> done;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(r.WaitAny(std::chrono::seconds(30)));
        EXPECT_EQ(r.Outstanding(), static_cast<size_t>(2 - round));
        EXPECT_EQ(r.HeldBytes(), 50u * 25 * 4);
        if (round < 2) {
            EXPECT_FALSE(r.WaitAll(std::chrono::milliseconds(20))) << "made more than it may hold";
        }
        r.TakeFinished(done, 1);
        EXPECT_EQ(done.size(), static_cast<size_t>(round + 1)) << "one at a time";
        EXPECT_LE(r.HeldBytes(), 50u * 25 * 4) << "the next may be made, not two";
    }
    EXPECT_TRUE(r.WaitAll(std::chrono::seconds(1)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(done[static_cast<size_t>(i)].job.tag, i) << "in the order they were asked for";
    }
}

} // namespace
