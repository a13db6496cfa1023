/*
 * Defines run-wide counters and flags as statics, so one set of values is shared by every
 * instance. They return to their starting values in two ways: through the reset registered with
 * the engine, and whenever an instance is created.
 */
#include "game/state/GlobalVariables.h"

namespace game {

int GlobalVariables::homeInterstitialCounter = 0;
int GlobalVariables::nextInterstitialCounter = 0;
int GlobalVariables::babyInterstitialCounter = 0;
bool GlobalVariables::homeFlexiClosed = false;
bool GlobalVariables::babySelectFlexiClosed = false;
bool GlobalVariables::panelFirstTimeShown = false;
std::string GlobalVariables::applicationID = "";

namespace {
// The initialiser runs for its side effect, registering the reset during static initialisation
// without any instance existing.
const bool kResetRegistered = [] {
    engine::RegisterNewRunReset(&GlobalVariables::ResetForNewRun);
    return true;
}();
} // namespace

void GlobalVariables::Describe(TypeInfo<GlobalVariables>& t) {
    t.Method("DisableLog", &GlobalVariables::DisableLog);
}

void GlobalVariables::ResetForNewRun() {
    homeInterstitialCounter = 0;
    nextInterstitialCounter = 0;
    babyInterstitialCounter = 0;
    homeFlexiClosed = false;
    babySelectFlexiClosed = false;
    panelFirstTimeShown = false;
    applicationID = "";
}

// Because the fields are static, creating a second instance mid-run would zero the counts gathered
// so far.
void GlobalVariables::OnCreate() {
    homeInterstitialCounter = 0;
    nextInterstitialCounter = 0;
    babyInterstitialCounter = 0;
    homeFlexiClosed = false;
    babySelectFlexiClosed = false;
    panelFirstTimeShown = false;
    World().MarkSurvivesLoads(Object());
    applicationID = "com.example.babycare";
}

void GlobalVariables::DisableLog(std::string message) {
    (void)message;
    engine::SetLogEnabled(false);
}

} // namespace game
