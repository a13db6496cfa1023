#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace engine {

namespace {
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
    static const std::regex viewBox(
        R"re(viewBox\s*=\s*"\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
    std::smatch m;
    if (std::regex_search(head, m, viewBox)) {
        size = {std::stof(m[3]), std::stof(m[4])};
        return true;
    }
    static const std::regex width(R"re(width\s*=\s*"([\d.]+))re");
    static const std::regex height(R"re(height\s*=\s*"([\d.]+))re");
    std::smatch w, h;
    if (std::regex_search(head, w, width) && std::regex_search(head, h, height)) {
        size = {std::stof(w[1]), std::stof(h[1])};
        return true;
    }
    error = file.string() + ": no viewBox or width and height";
    return false;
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
    return a.size() - i < b.size() - j;
}
} // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::filesystem::path& file,
                                          const std::string& name, std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    if (!ReadSvgSize(file, s->size, error)) {
        return nullptr;
    }
    return s;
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
    std::sort(stems.begin(), stems.end(), NaturalLess);
    for (auto& stem : stems) {
        if (auto s = AssetCache::Get<Sprite>(resourcePath + "/" + stem)) {
            out.push_back(s);
        }
    }
    return out;
}

} // namespace engine
