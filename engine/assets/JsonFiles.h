#pragma once

// The scene loader's file reading: JSON files parsed once and kept until they change on disk,
// a syntax error as one line with its line and column, and a file's name as error lines give it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonFiles {
public:
    // What a file looked like when it was read: a change of either means it is read again.
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& path);

    // The file's name in error lines: below the asset root, with forward slashes.
    static std::string Label(const std::filesystem::path& path);

    // Parses JSON text; null on a syntax error, which becomes one line in `error`:
    // "<label>:<line>:<column>: JSON syntax error: <what>".
    static std::shared_ptr<const nlohmann::json>
    Parse(const std::string& text, const std::string& label, std::string& error);

    // The parsed file, or null with `error` set (empty error: the file does not exist).
    // `stamp` is the file's as it was read.
    static std::shared_ptr<const nlohmann::json> Read(const std::filesystem::path& path,
                                                      Stamp& stamp, std::string& error);

    // Forgets every parsed file.
    static void Clear();
};

} // namespace engine
