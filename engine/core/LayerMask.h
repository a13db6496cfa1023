#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The table of layer names. A scene object's `layer` is an index into it; physics queries take
// masks with one bit per layer. "Default" is layer 0; other names are defined by assets/layers.json
// or by the first scene or prefab that uses them, in that order, up to 32 layers.
class LayerMask {
public:
    static constexpr int kMaxLayers = 32;

    // The layer's index, or -1 when no such layer is defined.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" when the index is not a defined layer.
    static std::string LayerToName(int layer);
    // Defines a layer (or finds it); -1 when the table is full or the name is empty.
    static int Define(std::string_view name);
    // One bit per named layer; names that are not defined add nothing.
    static int GetMask(const std::vector<std::string>& names);
    template <class... N> static int GetMask(const N&... names) {
        int mask = 0;
        ((mask |= Bit(NameToLayer(names))), ...);
        return mask;
    }
    // Only "Default" again (tests).
    static void Reset();

private:
    static int Bit(int layer) { return layer < 0 ? 0 : static_cast<int>(1u << layer); }
};

} // namespace engine
