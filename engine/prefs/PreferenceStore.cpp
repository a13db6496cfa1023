#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/NewRun.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempName = "prefs.json.tmp";

// The file keeps each value under the name of its type, so an int stays an int and a float
// that happens to be whole stays a float across a save and a load.
bool ParseValues(const std::string& text, std::map<std::string, PreferenceStore::Value>& out,
                 std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (auto& [section, entries] : j.items()) {
        if (section != "ints" && section != "floats" && section != "strings") {
            error = "unknown section \"" + section + "\"";
            return false;
        }
        if (!entries.is_object()) {
            error = "section \"" + section + "\" is not an object";
            return false;
        }
        for (auto& [key, v] : entries.items()) {
            if (section == "ints" && v.is_number_integer()) {
                out[key] = v.get<int>();
            } else if (section == "floats" && v.is_number()) {
                out[key] = v.get<float>();
            } else if (section == "strings" && v.is_string()) {
                out[key] = v.get<std::string>();
            } else {
                error = "bad value for \"" + key + "\" in \"" + section + "\"";
                return false;
            }
        }
    }
    return true;
}

std::string Serialise(const std::map<std::string, PreferenceStore::Value>& values) {
    nlohmann::json j = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) {
            j["ints"][key] = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            j["floats"][key] = *f;
        } else {
            j["strings"][key] = std::get<std::string>(v);
        }
    }
    return j.dump(2) + "\n";
}

// Keeps a damaged file for whoever wants to look at it, under the first free number.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) {
            std::filesystem::rename(file, aside, ec);
            return aside;
        }
    }
}

const bool kResetRegistered = [] {
    RegisterNewRunReset([] { PreferenceStore::Instance().Reset(); });
    return true;
}();

} // namespace

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore store;
    return store;
}

void PreferenceStore::Open(const std::filesystem::path& folder) {
    values_.clear();
    folder_ = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = folder_ / kFileName;
    if (!std::filesystem::exists(file, ec)) {
        return; // a first run: nothing stored yet
    }
    std::string text;
    std::string error;
    bool ok = false;
    if (std::ifstream in{file, std::ios::binary}) {
        std::ostringstream buffer;
        buffer << in.rdbuf();
        ok = !in.bad();
        text = buffer.str();
        if (!ok) {
            error = "cannot be read";
        }
    } else {
        error = "cannot be opened";
    }
    std::map<std::string, Value> loaded;
    if (ok) {
        ok = ParseValues(text, loaded, error);
    }
    if (ok) {
        values_ = std::move(loaded);
        return;
    }
    std::filesystem::path aside = MoveAside(file, ec);
    if (ec) {
        Log("Preferences " + file.string() + " " + error +
            "; starting with empty preferences (could not move it aside: " + ec.message() + ")");
    } else {
        Log("Preferences " + file.string() + " " + error + "; kept as " + aside.string() +
            ", starting with empty preferences");
    }
}

void PreferenceStore::Reset() {
    values_.clear();
    folder_.clear();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

bool PreferenceStore::Save() {
    if (folder_.empty()) {
        return false; // memory-only until a folder is opened; nothing to report
    }
    std::filesystem::path temp = folder_ / kTempName;
    std::filesystem::path file = folder_ / kFileName;
    std::string text = Serialise(values_);
    auto fail = [&](const std::string& what, int err) {
        Log("Preferences not saved to " + file.string() + ": " + what + ": " + std::strerror(err));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    };
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        return fail("cannot create " + temp.string(), errno);
    }
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    int err = errno;
    // The data must be on disk before the rename makes it the file, or a power cut could
    // leave an empty prefs.json behind.
    if (written && std::fflush(f) != 0) {
        written = false;
        err = errno;
    }
    if (written && ::fsync(fileno(f)) != 0) {
        written = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        return fail("cannot write " + temp.string(), err);
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        return fail("cannot replace the file", errno);
    }
    return true;
}

} // namespace engine
