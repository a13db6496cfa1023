#pragma once

#include "game/platform/scene.h"

#include <string>
#include <vector>

namespace game {

// Gives the back key a meaning that depends on what is open: whoever opens something the back
// key should close pushes the closing function's name; the back key runs the one on top. Lives
// for the whole run; the stack is emptied on every scene load.
class EscapeButtonManager : public Behaviour {
public:
    // Entries are "Name" or "Name*argument"; the top is the back of the vector.
    static std::vector<std::string> EscapeButonFunctionStack;
    static void AddEscapeButonFunction(const std::string& functionName,
                                       const std::string& functionParam);

    bool bDisableEsc = false;

    static void Describe(TypeInfo<EscapeButtonManager>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Sequence DisableEsc();
    void SceneLoaded(const std::string& sceneName);
    bool duplicate_ = false;
};

} // namespace game
