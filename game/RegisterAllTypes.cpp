/*
 * Lists the engine's types and then the game's component classes in one function, with one
 * template call per class, grouped by the folder that holds the class's header. The function keeps
 * no state of its own and has no guard against a second call.
 */
#include "game/RegisterAllTypes.h"

#include "game/baby/BabyController.h"
#include "game/baby/BabyEyesController.h"
#include "game/baby/BabyTap.h"
#include "game/baby/SetBabyAtlas.h"
#include "game/mechanics/BubblesListHolder.h"
#include "game/mechanics/CleaningTool.h"
#include "game/mechanics/DirtyClothes.h"
#include "game/mechanics/DragItem.h"
#include "game/mechanics/FloatInWater.h"
#include "game/mechanics/GraphicIgnoreRaycast.h"
#include "game/mechanics/ItemAction.h"
#include "game/mechanics/MosquitoMove.h"
#include "game/mechanics/MoveToy.h"
#include "game/mechanics/Muhotepaljka.h"
#include "game/mechanics/PlayRecord.h"
#include "game/mechanics/RightMenuItem.h"
#include "game/mechanics/Spoon.h"
#include "game/mechanics/StirredFood.h"
#include "game/mechanics/ToyClickAnimation.h"
#include "game/minigames/MiniGame1.h"
#include "game/minigames/Minigame2.h"
#include "game/minigames/Minigame3.h"
#include "game/minigames/Minigame4.h"
#include "game/minigames/Minigame5A.h"
#include "game/minigames/Minigame5B.h"
#include "game/minigames/Minigame6.h"
#include "game/minigames/Minigame7.h"
#include "game/minigames/Minigame8.h"
#include "game/minigames/ProgressBar.h"
#include "game/minigames/SwatTally.h"
#include "game/platform/types.h"
#include "game/screens/AnimationEvents.h"
#include "game/screens/HomeScene.h"
#include "game/screens/IntroLoading.h"
#include "game/screens/LevelTransition.h"
#include "game/screens/SelectMinigameScene.h"
#include "game/screens/SplashScene.h"
#include "game/services/BannerPlacement.h"
#include "game/services/BlockClicks.h"
#include "game/services/ButtonControll.h"
#include "game/services/DailyRewards.h"
#include "game/services/EscapeButtonManager.h"
#include "game/services/Menu.h"
#include "game/services/MenuManager.h"
#include "game/services/Rate.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "game/services/Tutorial.h"
#include "game/state/GlobalVariables.h"
#include "game/wardrobe/PressReleaseButton.h"
#include "game/wardrobe/TopMenu.h"
#include "game/wardrobe/TopMenuButtons.h"
#include "game/wardrobe/TopMenuItem.h"

namespace game {

void RegisterAllTypes() {
    // Comes first, so the engine's types are already registered when the game's follow.
    RegisterEngineTypes();

    // baby
    RegisterType<BabyController>();
    // Each call names its class as a template argument, so a new entry needs its header included
    // above as well as a line here.
    RegisterType<BabyEyesController>();
    RegisterType<BabyTap>();
    RegisterType<SetBabyAtlas>();

    // mechanics
    RegisterType<BubblesListHolder>();
    // Leaving a class out of this list still compiles as far as this function is concerned, so the
    // omission would not show up in the build.
    RegisterType<CleaningTool>();
    RegisterType<DirtyClothes>();
    RegisterType<DragItem>();
    RegisterType<FloatInWater>();
    RegisterType<GraphicIgnoreRaycast>();
    RegisterType<ItemAction>();
    RegisterType<MosquitoMove>();
    RegisterType<MoveToy>();
    RegisterType<Muhotepaljka>();
    RegisterType<PlayRecord>();
    RegisterType<RightMenuItem>();
    RegisterType<Spoon>();
    RegisterType<StirredFood>();
    RegisterType<ToyClickAnimation>();

    // minigames
    RegisterType<MiniGame1>();
    // The first class is spelled MiniGame1 with a capital G and the later ones are not. C++ names
    // are case-sensitive, so each entry has to follow its own declaration.
    RegisterType<Minigame2>();
    RegisterType<Minigame3>();
    RegisterType<Minigame4>();
    // The fifth minigame consists of two separate classes, and each needs its own entry.
    RegisterType<Minigame5A>();
    RegisterType<Minigame5B>();
    RegisterType<Minigame6>();
    RegisterType<Minigame7>();
    RegisterType<Minigame8>();
    // This class and the next are not numbered minigames, but they are grouped here because their
    // headers are in the same folder.
    RegisterType<ProgressBar>();
    RegisterType<SwatTally>();

    // screens
    RegisterType<AnimationEvents>();
    RegisterType<HomeScene>();
    RegisterType<IntroLoading>();
    RegisterType<LevelTransition>();
    RegisterType<SelectMinigameScene>();
    RegisterType<SplashScene>();

    // services
    RegisterType<BannerPlacement>();
    RegisterType<BlockClicks>();
    RegisterType<ButtonControll>();
    RegisterType<DailyRewards>();
    RegisterType<EscapeButtonManager>();
    RegisterType<Menu>();
    RegisterType<MenuManager>();
    RegisterType<Rate>();
    RegisterType<SoundManager>();
    RegisterType<SoundSettings>();
    RegisterType<Tutorial>();

    // state
    RegisterType<GlobalVariables>();

    // wardrobe
    RegisterType<PressReleaseButton>();
    // These three are distinct types despite their similar names, and registering one does not
    // cover the others.
    RegisterType<TopMenu>();
    RegisterType<TopMenuButtons>();
    RegisterType<TopMenuItem>();
}

} // namespace game
