#pragma once

// The scene loader's layers.json: the layer names it defines, in order, after "Default".

#include <string>
#include <vector>

namespace engine {

class LayerFile {
public:
    // Reads layers.json once per asset root and defines its layers. Its errors are logged then,
    // and returned (each time) for the asset validation.
    static const std::vector<std::string>& Ensure();
};

} // namespace engine
