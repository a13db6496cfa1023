/*
 * Turns an SVG file into a Sprite by scanning only the text at its start, with no XML parser and
 * no rasterising. The loader fills size first and then detail, and a failure in either leaves a
 * message in error and yields no sprite. Those two fields later decide how large a raster a given
 * drawing needs. Loading a folder lists its files, sorts their names and fetches each one through
 * the asset cache.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace engine {

namespace {
// A number of an SVG attribute, written in full (no trailing characters).
bool ReadSvgNumber(const std::string& text, float& out) {
    // Testing end against both the start and the terminator rejects empty text as well as "100px"
    // or "50%". strtof also accepts "inf" and "nan", which isfinite turns away. out is written
    // even when the result is false.
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// The largest side a picture may have, and the most one side may exceed the other by: beyond
// them it is a mistake in the file (and a raster no renderer should be asked for).
constexpr float kMaxSide = 16384;
constexpr float kMaxAspect = 1000;

// Reads the viewBox (or width and height) from the start of an SVG file.
bool ReadSvgSize(const std::filesystem::path& file, Vec2& size, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.empty()) {
        error = file.string() + ": an empty file";
        return false;
    }
    static const std::regex viewBox(
        R"re(viewBox\s*=\s*"\s*([^\s,"]+)[\s,]+([^\s,"]+)[\s,]+([^\s,"]+)[\s,]+([^\s,"]+)\s*")re");
    // The leading \s keeps stroke-width="2" from being taken for the width.
    static const std::regex width(R"re(\swidth\s*=\s*"([^"]*)")re");
    static const std::regex height(R"re(\sheight\s*=\s*"([^"]*)")re");
    std::smatch m, w, h;
    std::string what, a, b;
    // A viewBox wins over width and height. Its first two numbers, the origin, are matched but not
    // used: "0 0 200 100" gives 200 x 100.
    if (std::regex_search(head, m, viewBox)) {
        what = "viewBox";
        a = m[3];
        b = m[4];
    } else if (std::regex_search(head, w, width) && std::regex_search(head, h, height)) {
        what = "width and height";
        a = w[1];
        b = h[1];
    } else {
        error = file.string() + ": no viewBox or width and height";
        return false;
    }
    const size_t at = static_cast<size_t>((what == "viewBox" ? m : w).position(0));
    const long line = 1 + std::count(head.begin(), head.begin() + static_cast<long>(at), '\n');
    const std::string where = file.string() + ":" + std::to_string(line) + ": " + what;
    if (!ReadSvgNumber(a, size.x) || !ReadSvgNumber(b, size.y)) {
        // The test above stops at the first bad number, so a is parsed again to tell which of the
        // two to quote.
        error = where + ": not a number: \"" + (ReadSvgNumber(a, size.x) ? b : a) + "\"";
        return false;
    }
    // The aspect limit can refuse sides that are each in range: 16000 x 10 fails because 16000
    // exceeds 10 * 1000.
    if (!(size.x > 0 && size.y > 0 && size.x <= kMaxSide && size.y <= kMaxSide &&
          size.x <= size.y * kMaxAspect && size.y <= size.x * kMaxAspect)) {
        error = where + ": a size of " + a + " x " + b +
                " (each side above 0 and at most 16384, neither above 1000 times the other)";
        return false;
    }
    return true;
}

// The data-detail attribute of the <svg> element, if it has one: above 0 and at most 1.
bool ReadSvgDetail(const std::filesystem::path& file, float& detail, std::string& error) {
    std::ifstream in(file);
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    // Without an <svg tag in the bytes read, detail keeps the value the caller gave it, and that
    // counts as success.
    if (open == std::string::npos) {
        return true;
    }
    // Cutting out the opening tag keeps a data-detail on a child element from being read. If the
    // tag's end lies beyond the bytes read, the substring runs to the end of head.
    const std::string tag = head.substr(open, head.find('>', open) - open);
    static const std::regex attribute(R"re(\sdata-detail\s*=\s*"([^"]*)")re");
    std::smatch m;
    if (!std::regex_search(tag, m, attribute)) {
        return true;
    }
    if (!ReadSvgNumber(m[1], detail) || !(detail > 0 && detail <= 1)) {
        error = file.string() + ": data-detail \"" + std::string(m[1]) +
                "\" (a number above 0 and at most 1)";
        return false;
    }
    return true;
}

// Natural order: runs of digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) {
                ++i2;
            }
            while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) {
                ++j2;
            }
            unsigned long long x = std::stoull(a.substr(i, i2 - i));
            unsigned long long y = std::stoull(b.substr(j, j2 - j));
            if (x != y) {
                return x < y;
            }
            // Runs of equal value are skipped whole even if their lengths differ, so "a01" and
            // "a1" compare as equal.
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name is used up here, and the one with less left sorts first: "a" before "a1".
    return a.size() - i < b.size() - j;
}
} // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::filesystem::path& file,
                                          const std::string& name, std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    if (!ReadSvgSize(file, s->size, error) || !ReadSvgDetail(file, s->detail, error)) {
        return nullptr;
    }
    return s;
}

int Sprite::RasterStep(float screenScale, float drawnWidth, int maxWidth, int& width) const {
    // Up to 4 % above a step is drawn from that step's raster, slightly stretched.
    static const float kSlack = std::log2(1.04f) * 2;
    // The lower bounds of 1 here and on drawnWidth keep the division and the logarithm below
    // finite.
    const float base = std::max(1.0f, size.x * screenScale);
    const float ratio = std::max(drawnWidth, 1.0f) * detail / base;
    // With a base of 100 and detail 1, drawing 103 wide gives about 0.09 - 0.11, so step 0.
    // Drawing 110 wide gives about 0.28 - 0.11, so step 1. The clamp spans 1/64 to 16 times the
    // base.
    const int step = std::clamp(static_cast<int>(std::ceil(std::log2(ratio) * 2 - kSlack)), -12, 8);
    // Step 1 on a base of 100 is 141.4, rounded up to 142. maxWidth must be at least 1 and caps
    // only the width, so different steps can share one width.
    width = std::clamp(static_cast<int>(std::ceil(base * std::exp2(step * 0.5f))), 1, maxWidth);
    return step;
}

std::vector<SpritePtr> LoadAllSprites(const std::string& resourcePath) {
    std::vector<SpritePtr> out;
    std::filesystem::path dir = AssetRoot() / Sprite::kAssetFolder / resourcePath;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return out;
    }
    std::vector<std::string> stems;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() == Sprite::kAssetExtension) {
            stems.push_back(e.path().stem().string());
        }
    }
    // Directory iteration has no defined order, so the result depends on this sort.
    std::sort(stems.begin(), stems.end(), NaturalLess);
    for (auto& stem : stems) {
        // A sprite the cache returns as null is left out, so the list can be shorter than the
        // folder.
        if (auto s = AssetCache::Get<Sprite>(resourcePath + "/" + stem)) {
            out.push_back(s);
        }
    }
    return out;
}

} // namespace engine
