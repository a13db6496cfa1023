#include "autoplay/ScriptRegistry.h"

#include <cstdio>

#include <map>

namespace autoplay {

namespace {
// Built on first use: registrations run from static initialisers of other files.
std::map<std::string, Script>& Scripts() {
    static std::map<std::string, Script> scripts;
    return scripts;
}
} // namespace

bool ScriptRegistry::Register(const std::string& sceneName, Script script) {
    auto [it, added] = Scripts().insert_or_assign(sceneName, std::move(script));
    (void)it;
    if (!added) {
        // Registrations run before main, before the log is set up.
        std::fprintf(stderr, "autoplay: a second script for \"%s\" replaces the first\n",
                     sceneName.c_str());
    }
    return true;
}

const Script* ScriptRegistry::Find(const std::string& sceneName) {
    auto it = Scripts().find(sceneName);
    return it == Scripts().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptRegistry::SceneNames() {
    std::vector<std::string> names;
    for (auto& [name, script] : Scripts()) {
        names.push_back(name);
    }
    return names;
}

} // namespace autoplay
