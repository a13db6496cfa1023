#pragma once

// The persistent preference store: ints, floats and strings by key, kept in one file.
//
// Saving is atomic: a temporary file of its own name in the same folder, flushed, renamed over
// the old one, and the folder flushed after the rename. One copy of the game writes a folder at
// a time: the first to open it holds a lock on it for as long as the store is open; a second
// copy reads the file and keeps its own changes in memory, and one log line says so.
//
// A damaged file loses only what cannot be read: each dropped key (or unknown section) gets one
// log line and every readable key is kept. A file that is not JSON at all, is not a regular
// file, or is larger than kMaxFileSize is moved aside and the store starts empty. A file that
// cannot be opened or read (permissions, an I/O error) is left as it is and never overwritten:
// the run goes on with preferences in memory. Values live in memory until Save(); the program
// saves on quit and on going to the background.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // The store the game uses. Open() points it at a folder; until then it is memory-only.
    static PreferenceStore& Instance();

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The largest file the store reads.
    static constexpr std::size_t kMaxFileSize = 1 << 20;

    // Loads "prefs.json" from the folder (created when missing). Unsaved values are dropped.
    void Open(const std::filesystem::path& folder);
    // Forgets every value and the folder, and gives up the folder's lock (tests, a new run).
    void Reset();
    const std::filesystem::path& Folder() const { return folder_; }
    // False while the store keeps its values in memory only: no folder, another copy of the
    // game writes the folder, or the file there could not be read.
    bool Writable() const { return !folder_.empty() && !readOnly_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite cannot be stored: the key keeps what it had and a line says so.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file; returns false when it cannot. The first failure of a run logs one line.
    bool Save();

    // A stored value keeps its type: GetInt of a float or string key gives the default.
    using Value = std::variant<int, float, std::string>;

private:
    void Close();
    void Load();

    std::map<std::string, Value> values_;
    std::filesystem::path folder_;
    int folderFd_ = -1; // holds the folder's lock while this store writes it
    bool readOnly_ = false;
    bool saveFailureLogged_ = false;
};

} // namespace engine
