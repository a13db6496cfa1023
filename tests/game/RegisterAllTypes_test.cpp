// Scene files find component classes by name in an explicit list (RegisterEngineTypes,
// game::RegisterAllTypes). A class left out of it would only show up once a scene names it, so
// this reads the headers: every component class that no other class extends must be listed.

#include "engine/core/TypeInfo.h"
#include "game/RegisterAllTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Class -> the class it extends (the first public base), over every header of engine/ and game/.
std::map<std::string, std::string> BaseClasses() {
    std::map<std::string, std::string> base;
    const std::regex decl(
        R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))");
    for (const char* folder : {"engine", "game"}) {
        for (auto& entry :
             fs::recursive_directory_iterator(fs::path(BABYCARE_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it) {
                base[(*it)[1]] = (*it)[2];
            }
        }
    }
    return base;
}

bool IsComponent(const std::map<std::string, std::string>& base, std::string c) {
    for (int depth = 0; depth < 32; ++depth) {
        auto it = base.find(c);
        if (it == base.end()) {
            return false;
        }
        c = it->second;
        if (c == "Component") {
            return true;
        }
    }
    return false;
}

TEST(RegisterAllTypes, ListsEveryComponentClassThatScenesMayName) {
    game::RegisterAllTypes();
    auto base = BaseClasses();
    std::set<std::string> extended;
    for (auto& [derived, b] : base) {
        extended.insert(b);
    }
    int components = 0;
    for (auto& [cls, b] : base) {
        if (!IsComponent(base, cls) || extended.count(cls)) {
            continue; // not a component, or a base such as Graphic or MinigameBase
        }
        ++components;
        EXPECT_NE(engine::TypeRegistry::Find(cls), nullptr)
            << cls
            << " is a component class but not registered: add it to game::RegisterAllTypes "
               "(game/RegisterAllTypes.cpp) or, for the runtime's, to RegisterEngineTypes";
    }
    EXPECT_GT(components, 50); // the scan found the classes at all
}

} // namespace
