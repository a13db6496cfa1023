#pragma once

// The error lines of one scene or prefab load.

#include <set>
#include <string>
#include <vector>

namespace engine {

class LoadErrors {
public:
    explicit LoadErrors(std::vector<std::string>& lines) : lines_(lines) {}

    // Marks the load failed and appends the line, once: the same fault met twice (a prefab's
    // fault in each of its instances) is one line.
    void Add(const std::string& line);
    bool Failed() const { return failed_; }

private:
    std::vector<std::string>& lines_;
    std::set<std::string> seen_;
    bool failed_ = false;
};

} // namespace engine
