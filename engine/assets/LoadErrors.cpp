/*
 * Collects distinct error lines; a repeated line still marks the load failed.
 */
#include "engine/assets/LoadErrors.h"

namespace engine {

void LoadErrors::Add(const std::string& line) {
    failed_ = true;
    if (seen_.insert(line).second) {
        lines_.push_back(line);
    }
}

} // namespace engine
