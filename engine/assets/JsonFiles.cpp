/*
 * Reads JSON files through a process-wide cache keyed by path, where an entry holds as long as the
 * file's stamp is unchanged. Parse runs nlohmann's SAX parser with a handler that records a syntax
 * error instead of throwing, then turns the byte offset into a line and column. Failures are
 * cached like documents, so a broken file gives the same error again without being parsed again.
 */
#include "engine/assets/JsonFiles.h"

#include "engine/assets/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The document parser of json::parse, keeping a syntax error instead of throwing it (the
// WebAssembly module is built without exceptions).
struct DocumentParser : nlohmann::detail::json_sax_dom_parser<json> {
    explicit DocumentParser(json& result) : json_sax_dom_parser(result, false) {}
    // Hides the base class's handler; sax_parse calls it on the DocumentParser type it is given.
    // Returning false stops the parse.
    bool parse_error(size_t at, const std::string&, const nlohmann::detail::exception& e) {
        failed = true;
        byte = at;
        what = e.what();
        return false;
    }
    bool failed = false;
    size_t byte = 0;
    std::string what;
};

struct ParsedFile {
    JsonFiles::Stamp stamp;
    std::shared_ptr<const json> doc; // null: missing or broken
    std::string error;               // the syntax error line, if broken
};

std::map<std::string, ParsedFile>& FileCache() {
    static std::map<std::string, ParsedFile> cache;
    return cache;
}

} // namespace

// A missing file gives the default stamp, so two stamps of a missing file compare equal.
JsonFiles::Stamp JsonFiles::StampOf(const fs::path& path) {
    Stamp s;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return s;
    }
    s.exists = true;
    s.time = fs::last_write_time(path, ec);
    s.size = fs::file_size(path, ec);
    return s;
}

std::string JsonFiles::Label(const fs::path& path) {
    std::error_code ec;
    fs::path rel = fs::relative(path, AssetRoot(), ec);
    // A path outside the asset root would start with "..", so it is shown as it was given.
    if (ec || rel.empty() || rel.native().starts_with("..")) {
        return path.generic_string();
    }
    return rel.generic_string();
}

std::shared_ptr<const json> JsonFiles::Parse(const std::string& text, const std::string& label,
                                             std::string& error) {
    json result;
    DocumentParser parser(result);
    json::sax_parse(text, &parser);
    if (!parser.failed) {
        return std::make_shared<const json>(std::move(result));
    }
    size_t end = std::min<size_t>(parser.byte == 0 ? 0 : parser.byte - 1, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string what = parser.what;
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
    if (auto at = what.find("parse error"); at != std::string::npos) {
        if (auto colon = what.find(": ", at); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
    }
    error = label + ":" + std::to_string(line) + ":" + std::to_string(end - lineStart + 1) +
            ": JSON syntax error: " + what;
    return nullptr;
}

std::shared_ptr<const json> JsonFiles::Read(const fs::path& path, Stamp& stamp,
                                            std::string& error) {
    // Taken before the read: if the file changes meanwhile, the next stamp differs and the file is
    // read again.
    stamp = StampOf(path);
    std::string key = path.generic_string();
    auto& cache = FileCache();
    if (auto it = cache.find(key); it != cache.end() && it->second.stamp == stamp) {
        error = it->second.error;
        return it->second.doc;
    }
    ParsedFile f;
    f.stamp = stamp;
    // For a missing file both `doc` and `error` stay empty, which is how callers tell it from a
    // broken one.
    if (stamp.exists) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in) {
            f.error = Label(path) + ": cannot read the file";
        } else {
            f.doc = Parse(ss.str(), Label(path), f.error);
        }
    }
    cache[key] = f;
    error = f.error;
    return f.doc;
}

void JsonFiles::Clear() {
    FileCache().clear();
}

} // namespace engine
