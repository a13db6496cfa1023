#pragma once

// Reading JSON assets (animation clips, controllers): a file's text, parsed, handed to the
// kind's FromJson, with errors that name the file and the asset.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace engine {

// `kind` names the asset in errors ("clip", "controller").
template <class T>
std::shared_ptr<T> ParseJsonAsset(const std::string& text, const char* kind,
                                  const std::string& name, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = std::string(kind) + " \"" + name + "\": not valid JSON";
        return nullptr;
    }
    return T::FromJson(j, name, error);
}

// Loads through T::FromString; a failure names the file first.
template <class T>
std::shared_ptr<T> LoadJsonAsset(const std::filesystem::path& file, const std::string& name,
                                 std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto asset = T::FromString(text.str(), name, error);
    if (!asset) {
        error = file.string() + ": " + error;
    }
    return asset;
}

} // namespace engine
