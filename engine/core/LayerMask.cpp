/*
 * Keeps one process-wide list of names in which a name's position is its layer index; Define only
 * appends, so indices stay valid until Reset.
 */
#include "engine/core/LayerMask.h"

namespace engine {

namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default"};
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    auto& t = Table();
    return layer >= 0 && layer < static_cast<int>(t.size()) ? t[static_cast<size_t>(layer)] : "";
}

int LayerMask::Define(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    // Looking up first makes a repeated name return its old index, even when the table is full.
    if (int i = NameToLayer(name); i >= 0) {
        return i;
    }
    auto& t = Table();
    if (static_cast<int>(t.size()) >= kMaxLayers) {
        return -1;
    }
    t.emplace_back(name);
    return static_cast<int>(t.size()) - 1;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names) {
        // An undefined name gives -1, which Bit turns into 0; layers 0 and 2 give 1 | 4 = 5.
        mask |= Bit(NameToLayer(n));
    }
    return mask;
}

void LayerMask::Reset() {
    Table().assign(1, "Default");
}

} // namespace engine
