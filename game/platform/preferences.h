#pragma once

// The persistent preference store as the game sees it: ints, floats and strings by key,
// get, set, has-key, delete and save. Values are kept in memory until Save(); the game saves
// right after the writes that must survive the app being killed.

#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace game {

using engine::PreferenceStore;

// The store the game uses, reached the same way from every behaviour.
struct Preferences {
    static int GetInt(const std::string& key, int defaultValue = 0) {
        return PreferenceStore::Instance().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return PreferenceStore::Instance().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return PreferenceStore::Instance().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) {
        PreferenceStore::Instance().SetInt(key, value);
    }
    static void SetFloat(const std::string& key, float value) {
        PreferenceStore::Instance().SetFloat(key, value);
    }
    static void SetString(const std::string& key, const std::string& value) {
        PreferenceStore::Instance().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return PreferenceStore::Instance().HasKey(key); }
    static void DeleteKey(const std::string& key) { PreferenceStore::Instance().DeleteKey(key); }
    static bool Save() { return PreferenceStore::Instance().Save(); }
};

} // namespace game
