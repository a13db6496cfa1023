/*
 * Holds the one asset root path, worked out on first use; an empty BABYCARE_ASSETS counts as
 * unset. SetAssetRoot assigns to the same object that AssetRoot returns by reference.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("BABYCARE_ASSETS"); env && *env) {
            return std::filesystem::path(env);
        }
        return std::filesystem::path(BABYCARE_SOURCE_DIR) / "assets";
    }();
    return root;
}
} // namespace

const std::filesystem::path& AssetRoot() {
    return Root();
}
void SetAssetRoot(const std::filesystem::path& root) {
    Root() = root;
}

} // namespace engine
