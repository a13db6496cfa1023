#pragma once

#include "game/platform/scene.h"

#include <string>

namespace game {

// A holder of run-wide advert counters and flags on a scene object that survives scene loads.
// Nothing reads them yet; they are kept for the advert logic and start at zero on creation.
class GlobalVariables : public Behaviour {
public:
    static int homeInterstitialCounter;
    static int nextInterstitialCounter;
    static int babyInterstitialCounter;
    static bool homeFlexiClosed;
    static bool babySelectFlexiClosed;
    static bool panelFirstTimeShown;
    static std::string applicationID;

    static void Describe(TypeInfo<GlobalVariables>& t);
    void OnCreate() override;
    // Switches the log output off; the message is not used.
    void DisableLog(std::string message);

    static void ResetForNewRun();
};

} // namespace game
