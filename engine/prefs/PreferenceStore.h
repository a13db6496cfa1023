#pragma once

// The persistent preference store: ints, floats and strings by key, kept in one file.
//
// Saving is atomic (a temporary file in the same folder, flushed, renamed over the old one).
// An unreadable or corrupt file is moved aside, the store starts empty and one log line says
// so. Values live in memory until Save(); the program saves on quit and on going to the
// background.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // The store the game uses. Open() points it at a folder; until then it is memory-only.
    static PreferenceStore& Instance();

    // Loads "prefs.json" from the folder (created when missing). Unsaved values are dropped.
    void Open(const std::filesystem::path& folder);
    // Forgets every value and the folder (tests, a new run).
    void Reset();
    const std::filesystem::path& Folder() const { return folder_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file; returns false (and logs one line) when it cannot.
    bool Save();

    // A stored value keeps its type: GetInt of a float or string key gives the default.
    using Value = std::variant<int, float, std::string>;

private:
    std::map<std::string, Value> values_;
    std::filesystem::path folder_;
};

} // namespace engine
