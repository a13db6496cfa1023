#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/NewRun.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";
// Each save writes a temporary file of its own (mkstemp); a crash can leave one behind, and the
// writer removes such leftovers when it opens the folder.
constexpr const char* kTempPrefix = "prefs.json.tmp";

using Values = std::map<std::string, PreferenceStore::Value>;

// Why a value read from the file cannot be kept; empty when it can, with the value in `out`.
std::string ReadValue(const std::string& section, const nlohmann::json& v,
                      PreferenceStore::Value& out) {
    if (section == "ints") {
        if (!v.is_number_integer()) {
            return "not an integer";
        }
        if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)
                                   : v.get<int64_t>() < INT_MIN || v.get<int64_t>() > INT_MAX) {
            return "out of range";
        }
        out = static_cast<int>(v.get<int64_t>());
    } else if (section == "floats") {
        if (!v.is_number()) {
            return "not a number";
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
            return "out of range";
        }
        out = static_cast<float>(d);
    } else {
        if (!v.is_string()) {
            return "not a string";
        }
        out = v.get<std::string>();
    }
    return {};
}

// The file keeps each value under the name of its type, so an int stays an int and a float
// that happens to be whole stays a float across a save and a load. What cannot be read is
// dropped with one line each; the rest is kept. False when the text is not a JSON object.
bool ParseValues(const std::string& text, const std::filesystem::path& file, Values& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return false;
    }
    auto drop = [&](const std::string& what, const std::string& why) {
        Log("Preferences " + file.string() + ": dropped " + what + " (" + why + ")");
    };
    for (auto& [section, entries] : j.items()) {
        if (section != "ints" && section != "floats" && section != "strings") {
            drop("the unknown section \"" + section + "\"", "not read by this version");
            continue;
        }
        if (!entries.is_object()) {
            drop("the section \"" + section + "\"", "not an object");
            continue;
        }
        for (auto& [key, v] : entries.items()) {
            PreferenceStore::Value value;
            std::string why = ReadValue(section, v, value);
            if (!why.empty()) {
                drop("\"" + key + "\" in \"" + section + "\"", why);
                continue;
            }
            out[key] = std::move(value);
        }
    }
    return true;
}

std::string Serialise(const Values& values) {
    nlohmann::json j = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) {
            j["ints"][key] = *i;
        } else if (auto* f = std::get_if<float>(&v)) {
            j["floats"][key] = *f; // always finite: SetFloat and the load refuse the rest
        } else {
            j["strings"][key] = std::get<std::string>(v);
        }
    }
    // A string that is not UTF-8 is written with replacement characters rather than failing
    // the save (and the quit it runs in).
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Keeps a damaged file for whoever wants to look at it, under the first free number.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            std::filesystem::rename(file, aside, ec);
            return aside;
        }
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

// The whole file, or why it could not be had. `damaged` tells a file that is there but is not
// one the store can use (moved aside) from one that could not be opened or read (left alone).
enum class ReadResult { Ok, Missing, Damaged, Unreadable };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    // Non-blocking, so that a FIFO in the file's place cannot hold up the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        why = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return ReadResult::Unreadable;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        result = ReadResult::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
        result = ReadResult::Damaged;
    } else if (static_cast<uint64_t>(st.st_size) > PreferenceStore::kMaxFileSize) {
        why = "is larger than " + std::to_string(PreferenceStore::kMaxFileSize) + " bytes";
        result = ReadResult::Damaged;
    } else {
        // Read one byte past the limit so that a file growing under us is noticed too.
        text.resize(PreferenceStore::kMaxFileSize + 1);
        size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                why = std::string("cannot be read (") + std::strerror(errno) + ")";
                result = ReadResult::Unreadable;
                break;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (result == ReadResult::Ok && got > PreferenceStore::kMaxFileSize) {
            why = "is larger than " + std::to_string(PreferenceStore::kMaxFileSize) + " bytes";
            result = ReadResult::Damaged;
        }
    }
    ::close(fd);
    return result;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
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

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::Close() {
    if (folderFd_ >= 0) {
        ::close(folderFd_); // gives up the lock
        folderFd_ = -1;
    }
    readOnly_ = false;
    saveFailureLogged_ = false;
}

void PreferenceStore::Open(const std::filesystem::path& folder) {
    Close();
    values_.clear();
    folder_ = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // One writer per folder: the lock lives on the folder itself, so it needs no file of its own
    // and goes with the process however that ends. Two writers would each write their own view
    // of every key, so one copy's saves would silently undo the other's. A file system without
    // locks (some network folders) does not stop the game from saving.
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ >= 0 && ::flock(folderFd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        readOnly_ = true;
        Log("Preferences in " + folder_.string() +
            " are in use by another copy of the game: this copy reads them and keeps its "
            "changes for this run only");
        ::close(folderFd_);
        folderFd_ = -1;
    }
    if (!readOnly_) {
        for (auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
            if (entry.path().filename().string().rfind(kTempPrefix, 0) == 0) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
    }
    Load();
}

void PreferenceStore::Load() {
    std::filesystem::path file = folder_ / kFileName;
    std::string text;
    std::string why;
    ReadResult read = ReadWholeFile(file, text, why);
    if (read == ReadResult::Missing) {
        return; // a first run: nothing stored yet
    }
    if (read == ReadResult::Unreadable) {
        // Not the same as a damaged file: what is in it may be fine, so it is neither moved
        // nor written over.
        if (!readOnly_) {
            readOnly_ = true;
            Log("Preferences " + file.string() + " " + why +
                ": kept as it is; this run's preferences last for this run only");
        }
        return;
    }
    Values loaded;
    if (read == ReadResult::Ok && ParseValues(text, file, loaded)) {
        values_ = std::move(loaded);
        return;
    }
    if (read == ReadResult::Ok) {
        why = "is not a preference file";
    }
    if (readOnly_) {
        Log("Preferences " + file.string() + " " + why + "; starting with empty preferences");
        return; // the copy that writes the folder deals with the file
    }
    std::error_code ec;
    std::filesystem::path aside = MoveAside(file, ec);
    if (ec) {
        Log("Preferences " + file.string() + " " + why +
            "; starting with empty preferences (could not move it aside: " + ec.message() + ")");
    } else {
        Log("Preferences " + file.string() + " " + why + "; kept as " + aside.string() +
            ", starting with empty preferences");
    }
}

void PreferenceStore::Reset() {
    Close();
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
    // JSON has no infinity or NaN: such a value would be saved as null and make the next load
    // drop the key. Refusing it here keeps every saved file readable as it was written.
    if (!std::isfinite(value)) {
        Log("Preference \"" + key + "\" not set: " + std::to_string(value) +
            " is not a finite number");
        return;
    }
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
    if (!Writable()) {
        return false; // memory-only; Open has said why, if there is a reason to say
    }
    std::filesystem::path file = folder_ / kFileName;
    std::string text = Serialise(values_);
    std::string temp = (folder_ / kTempPrefix).string() + "-XXXXXX";
    auto fail = [&](const std::string& what, int err, bool created) {
        if (created) {
            ::unlink(temp.c_str());
        }
        // Once a run: a folder that cannot be written stays so, and the game saves often.
        if (!saveFailureLogged_) {
            saveFailureLogged_ = true;
            Log("Preferences not saved to " + file.string() + ": " + what + ": " +
                std::strerror(err) + " (said once a run)");
        }
        return false;
    };
    // A name of its own (created exclusively, so never through a link left in its place).
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail("cannot create a temporary file in " + folder_.string(), errno, false);
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The data must be on disk before the rename makes it the file, or a power cut could
    // leave an empty prefs.json behind.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        return fail("cannot write " + temp, err, true);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        return fail("cannot replace the file", errno, true);
    }
    // The rename lives in the folder: flush it too, or a power cut can bring back the old file.
    if (folderFd_ >= 0) {
        ::fsync(folderFd_);
    }
    return true;
}

} // namespace engine
