/*
 * Sets up a playable room whose scene is assembled by Build instead of being read from a file. The
 * constructor installs the recording adverts, registers Build under the scene's name, creates the
 * sound service once and then calls Load, which makes the runtime run Build and refill the object
 * pointers. Load may be called again to re-enter the scene, while the sound service carries over.
 * Tests usually call Settle before acting, then drive the room by pointer drags or by messages to
 * the camera, and read the outcome through the small query helpers.
 */
#pragma once

// "Minigame 1" built in code, small but complete where the routing matters: the main camera
// with MiniGame1, a 1920 x 1080 canvas with the baby, the progress bar, the tutorial, the click
// shield and the transition cover; the two dirty pieces and the basket; the top menu with its
// scroll strip, parking holder and button and copy templates; and a sound service with the
// sources the scene plays. UI point (x, y) from the canvas centre is screen pixel
// (960 + x, 540 + y) and world point (x, y) / 108.

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "game/baby/BabyController.h"
#include "game/mechanics/DirtyClothes.h"
#include "game/minigames/MiniGame1.h"
#include "game/minigames/ProgressBar.h"
#include "game/platform/RecordingAdverts.h"
#include "game/platform/animation.h"
#include "game/platform/input.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"
#include "game/screens/LevelTransition.h"
#include "game/services/BlockClicks.h"
#include "game/services/SoundManager.h"
#include "game/services/Tutorial.h"
#include "game/state/GameData.h"
#include "game/wardrobe/TopMenu.h"
#include "game/wardrobe/TopMenuButtons.h"
#include "game/wardrobe/TopMenuItem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dressing_test {

using namespace game;

// With 1080 pixels spanning 10 world units, world x = 5 lands at screen x = 960 + 5 * 108 = 1500.
inline constexpr float kUnitsPerWorld = 108;

struct DressingOptions {
    // Both registered with Build and loaded by Load, so a different name gives the same room under
    // another scene name.
    std::string scene = "Minigame 1";
    // When false, no service or sources are created and the sounds pointer stays null.
    bool sounds = true;
    // When false, mg stays null, Bar() reports -1 and Load uncovers the scene itself.
    bool controller = true;
};

// The registered scene builder captures this, so a room must stay at its address for as long as
// its world can load the scene.
struct DressingRoom {
    testing_support::TestWorld world;
    DressingOptions options;
    // Shared with the static Adverts instance, so a test can count here the calls made by the game
    // code.
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    std::vector<std::string> errors;

    // Rebound at every load of the scene.
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* baby = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* scroll = nullptr;
    SceneObject* content = nullptr;
    SceneObject* parking = nullptr;
    SceneObject* buttonTemplate = nullptr;
    SceneObject* copyTemplate = nullptr;
    SceneObject* basket = nullptr;
    SceneObject* basketPoint = nullptr;
    // The index equals the piece's DirtyItemNo, and flowers uses the same index.
    SceneObject* pieces[2] = {nullptr, nullptr};
    Image* flowers[2] = {nullptr, nullptr};
    SceneObject* buttonHome = nullptr;
    SceneObject* buttonNext = nullptr;
    SceneObject* celebration = nullptr;
    MiniGame1* mg = nullptr;
    TopMenu* menu = nullptr;
    TopMenuButtons* arrows = nullptr;
    // Set by the constructor and not by Build, because the service outlives scene loads.
    SoundManager* sounds = nullptr;

    explicit DressingRoom(DressingOptions o = {}) : options(std::move(o)) {
        Runtime& rt = world.rt();
        rt.SetScreenSize(1920, 1080);
        // Installed before Load, so that the banner shown at the scene's start is already
        // recorded.
        Adverts::SetInstance(adverts);
        engine::AudioSystem::ClearPlayLog();
        engine::InstallSceneFiles(rt);
        rt.RegisterScene(options.scene, [this](Runtime&, const std::string&) { return Build(); });
        // A bare destination with only a camera, enough for a test to leave the minigame and see
        // the scene name change.
        rt.RegisterScene("SelectMinigame", [](Runtime& r, const std::string&) {
            r.CreateObject("Main Camera")->AddComponent<Camera>();
            return true;
        });
        if (options.sounds) {
            rt.BeginBatch();
            SceneObject* service = rt.CreateObject("SoundManager");
            rt.MarkSurvivesLoads(service); // as the intro scene's service does
            sounds = service->AddComponent<SoundManager>();
            // Pairs each service field with a name that serves as object name, clip name and the
            // key to pass to Plays().
            for (auto [field, name] :
                 std::vector<std::pair<Ref<SoundSource> SoundManager::*, const char*>>{
                     {&SoundManager::ButtonClick, "ButtonClick"},
                     {&SoundManager::ButtonClick2, "ButtonClick2"},
                     {&SoundManager::ActionCompleted, "ActionCompleted"},
                     {&SoundManager::MinigameCompleted, "MinigameCompleted"},
                     {&SoundManager::BabyCry, "BabyCry"},
                     {&SoundManager::BabyChew, "BabyChew"}}) {
                sounds->*field = Source(service, name);
            }
            rt.EndBatch();
        }
        // Comes last, since the scene relies on the adverts, the registered builder and the sound
        // service prepared above.
        Load();
    }

    // Loads the scene anew (re-entering the minigame) and lets its first frame run.
    void Load() {
        EXPECT_TRUE(world.rt().LoadSceneNow(options.scene))
            << ::testing::PrintToString(world.LogLines());
        world.RunFrames(1);
        if (!options.controller) {
            // No controller to reveal the scene: uncover it as its start sequence would.
            LevelTransition::Instance()->ShowScene();
        }
    }

    // Past the start sequence and the reveal's click block.
    void Settle() { world.RunFor(2.5f); }

    Runtime& rt() { return world.rt(); }
    engine::HeadlessBackend& input() { return world.backend(); }

    // Makes a mono clip of 0.2 s (about 8820 constant samples). It is short enough that a test
    // waiting 0.3 s finds the previous sound ended.
    SoundSource* Source(SceneObject* parent, const char* name) {
        SceneObject* o = rt().CreateObject(name, parent);
        auto* s = o->AddComponent<SoundSource>();
        s->SetClip(engine::AudioClip::FromSamples(name, 1, 44100,
                                                  std::vector<float>(size_t(44100 * 0.2f), 0.25f)));
        // Otherwise creating the source could itself add a play to the counts.
        s->SetPlayOnAwake(false);
        return s;
    }

    // Positions are relative to the parent. A null parent means the canvas, which must therefore
    // exist before the first such call. Passing image = false gives a bare layout node that draws
    // nothing.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                     bool image = true) {
        SceneObject* o = rt().CreateObject(name, parent ? parent : canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        if (image) {
            o->AddComponent<Image>();
        }
        return o;
    }

    // Creation order matters: later siblings on the canvas lie above earlier ones, so the
    // background comes first and the shield and cover come last. References are filled in after
    // AddComponent, some only near the end, so the whole tree is built within one batch.
    bool Build() {
        Runtime& r = rt();
        r.BeginBatch();
        camera = r.CreateObject("Main Camera");
        camera->SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        canvas = r.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();

        // The background fills the screen, so it must not catch presses itself.
        Box("Background", canvas, {0, 0}, {1920, 1080})->GetComponent<Image>()->raycastTarget =
            false;
        baby = engine::SceneLoader::InstantiatePrefab(r, "Baby", canvas, errors);
        // The prefab may fail to load. Later uses of baby check for null too, so the build reaches
        // its end and reports through errors.
        if (baby) {
            baby->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
            for (int m = 1; m <= 4; ++m) {
                SceneObject* p = baby->Find("P" + std::to_string(m));
                // Alpha 0 keeps the decoration present but unseen until something raises it.
                Box("Decoration1", p, {0, 0}, {200, 200})->GetComponent<Image>()->color.a = 0;
                Box("Decoration2", p, {40, 0}, {300, 260})->GetComponent<Image>()->color.a = 0;
            }
        }

        // The basket and the two pieces; piece 0's flower is the scene's "Flower".
        basket = Box("Basket", canvas, {600, -300}, {380, 280});
        basketPoint = Box("BasketPoint", basket, {0, 0}, {10, 10}, false);
        for (int i = 0; i < 2; ++i) {
            // Piece 0 sits at (-700, -300) and piece 1 at (-400, -300), which are screen pixels
            // (260, 240) and (560, 240).
            Vec2 at{-700.0f + 300.0f * static_cast<float>(i), -300};
            Image* flower =
                Box(i == 0 ? "Flower" : "Flower2", canvas, at, {260, 260})->GetComponent<Image>();
            flower->color = Color{1, 1, 1, 0};
            // The flower shares its piece's spot, so it is kept out of pointer hits.
            flower->raycastTarget = false;
            flowers[i] = flower;
            pieces[i] = Box("DirtyPiece" + std::to_string(i), canvas, at, {200, 200});
            SceneObject* testPoint = Box("TestPoint", pieces[i], {0, 0}, {10, 10}, false);
            auto* d = pieces[i]->AddComponent<DirtyClothes>();
            d->DirtyItemNo = i;
            d->TargetPoint = basketPoint;
            d->TestPoint = testPoint;
            d->Flower = flower;
        }

        // The top menu: a 1500-wide strip at the top, buttons 190 apart.
        panel = Box("TopMenu", canvas, {0, 420}, {1500, 220}, false);
        scroll = Box("Scroll", panel, {0, 0}, {1500, 220});
        // Invisible, but still a raycast target, so the strip can receive the pointer between
        // buttons.
        scroll->GetComponent<Image>()->color.a = 0;
        content = Box("Content", scroll, {0, 0}, {0, 200}, false);
        auto* cr = content->GetComponent<RectTransform>();
        // Anchors and pivot sit on the left edge, so x = 0 lines the content up with the strip's
        // start and any width extends to the right.
        cr->SetAnchors({0, 0.5f}, {0, 0.5f});
        cr->SetPivot({0, 0.5f});
        cr->SetAnchoredPosition({0, 0});
        // Buttons are 180 wide, so 12 of them need 12 * 180 + 11 * 10 = 2270 units, more than the
        // 1500-wide strip shows.
        content->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        auto* sr = scroll->AddComponent<ScrollRect>();
        sr->content = content->GetComponent<RectTransform>();
        sr->vertical = false;
        sr->movementType = ScrollRect::Clamped;
        parking = Box("HiddenButtons", canvas, {0, 2000}, {10, 10}, false);
        // Anything parented here is inactive in the hierarchy, whatever its own active flag says.
        parking->SetActive(false);

        buttonTemplate = Box("ButtonTemplate", canvas, {0, 0}, {180, 180});
        Box("Icon", buttonTemplate, {0, 0}, {150, 150});
        Box("Lock", buttonTemplate, {50, -50}, {60, 60})->SetActive(false);
        copyTemplate = Box("DragCopy", canvas, {0, 0}, {100, 100});
        copyTemplate->AddComponent<CanvasGroup>();
        auto* item = buttonTemplate->AddComponent<TopMenuItem>();
        // Set on the template, so that buttons made from it start out with the same copy template.
        item->dragItemTemplate = copyTemplate;
        // Switched off only once fully built, so neither template shows up as an item of the
        // scene.
        buttonTemplate->SetActive(false);
        copyTemplate->SetActive(false);

        menu = panel->AddComponent<TopMenu>();
        menu->scrollContent = content;
        menu->scrollRect = sr;
        menu->HidenButtonsHolder = parking;
        menu->btnMenuItemPref = buttonTemplate;
        // Keeps only the sprites whose name contains "icon_socks"; the others from this sheet are
        // ignored.
        for (const SpritePtr& s : LoadAllSprites("MenuItems/diaper-2")) {
            if (s->name.find("icon_socks") != std::string::npos) {
                menu->ItemiSprites.push_back(s);
            }
        }
        // Added in the order P1 to P4, so entry m - 1 is target m. Without a baby the list stays
        // empty.
        for (int m = 1; m <= 4; ++m) {
            if (baby) {
                menu->DragTargetPositions.emplace_back(baby->Find("P" + std::to_string(m)));
            }
        }
        arrows = panel->AddComponent<TopMenuButtons>();
        // The arrows work on the same scroll rect and content as the menu, so both see one scroll
        // position.
        arrows->scrollRect = sr;
        arrows->content = content->GetComponent<RectTransform>();

        // Drawn above everything but the shields.
        holder = Box("ActiveItemHolder", canvas, {0, 0}, {1920, 1080}, false);
        menu->ActiveItemHolder = holder;
        // A second pass over the pieces, because the holder has to be created after them to lie
        // above them.
        for (SceneObject* p : pieces) {
            p->GetComponent<DirtyClothes>()->ActiveItemHolder = holder;
        }

        SceneObject* bar = engine::SceneLoader::InstantiatePrefab(r, "ProgressBar", canvas, errors);
        engine::SceneLoader::InstantiatePrefab(r, "Tutorial", canvas, errors);
        buttonHome = Box("ButtonHome", canvas, {-860, 440}, {160, 160});
        buttonNext = Box("ButtonNext", canvas, {860, -440}, {160, 160});
        celebration = r.CreateObject("psLevelCompleted", canvas);
        celebration->AddComponent<ParticleSystem>();
        // Hidden until completion; the minigame tests expect it to be active after the sixth
        // action.
        celebration->SetActive(false);
        // The click shield and then the transition cover are the last canvas children, which puts
        // them above the drag holder.
        engine::SceneLoader::InstantiatePrefab(r, "BlockAll", canvas, errors);
        engine::SceneLoader::InstantiatePrefab(r, "TransitionImageC", canvas, errors);
        r.CreateObject("LevelTransition")->AddComponent<LevelTransition>();

        // The controller is attached once everything it refers to exists. A prefab that failed to
        // load becomes a null reference here.
        if (options.controller) {
            mg = camera->AddComponent<MiniGame1>();
            mg->progressBar = bar ? bar->GetComponent<ProgressBar>() : nullptr;
            mg->ButtonHome = buttonHome;
            mg->ButtonNext = buttonNext;
            mg->babyC = baby ? baby->GetComponent<BabyController>() : nullptr;
            mg->psLevelCompleted = celebration->GetComponent<ParticleSystem>();
            mg->topMenu = menu;
        }
        r.EndBatch();
        // Any message gathered from the prefabs makes the build count as failed.
        return errors.empty();
    }

    // --- Reading and driving

    static Vec2 ScreenOfUi(Vec2 ui) { return {960 + ui.x, 540 + ui.y}; }
    // Drops z and takes the camera to be centred on the origin: world (-3, 2) becomes (960 - 324,
    // 540 + 216) = (636, 756).
    static Vec2 ScreenOfWorld(Vec3 w) {
        return {960 + w.x * kUnitsPerWorld, 540 + w.y * kUnitsPerWorld};
    }
    Vec2 ScreenOf(const SceneObject* o) const { return ScreenOfWorld(o->Position()); }

    // Press on `from`, move to `to` in steps, hold there long enough for a follower to arrive.
    void DragAndHold(Vec2 from, Vec2 to, float hold = 0.8f) {
        // The pointer is still down on return, so a test can inspect the drag before releasing it.
        input().Press(from);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/12 to 1, so the last move ends on the target; a 600-pixel drag advances
            // 50 pixels per step.
            float t = static_cast<float>(i) / steps;
            input().MoveTo(from + (to - from) * t);
        }
        world.RunFor(hold);
    }
    void DragAndRelease(Vec2 from, Vec2 to, float hold = 0.8f) {
        DragAndHold(from, to, hold);
        input().Release();
    }

    // Counts from the constructor's clearing of the log, and Load does not reset it. Compare with
    // an earlier reading after re-entering.
    int Plays(const std::string& clip) const { return engine::AudioSystem::PlayCount(clip); }
    // -1 means there is no controller or bar, which keeps it apart from an empty bar at 0.
    float Bar() const { return mg && mg->progressBar ? mg->progressBar->Value : -1; }
    // -99 means there is no tutorial at all, as distinct from -1, the phase seen before the first
    // hint.
    int TutorialPhase() const { return Tutorial::Instance() ? Tutorial::Instance()->phase : -99; }
    // Gives null for an index past the current buttons, for example before a category has been
    // filled.
    SceneObject* Button(size_t i) const {
        return i < menu->itemButtons.size() ? menu->itemButtons[i].Get() : nullptr;
    }
    // Copies lying in the drag holder (dragged, fading or deciding).
    size_t CopiesInHolder() const {
        size_t n = 0;
        for (SceneObject* c : holder->Children()) {
            // A destroyed copy may still be listed as a child, so it is skipped; the bool adds 0
            // or 1.
            n += !c->IsDestroyed();
        }
        return n;
    }
    // Both dirty pieces delivered by message, as the basket would.
    void PiecesDelivered() {
        // Bypasses dragging and the basket. On a fresh room this takes the completed count from 0
        // to 2, which opens the first clothes category.
        rt().SendNamed(camera, "DirtyClothesInBasket", 0);
        rt().SendNamed(camera, "DirtyClothesInBasket", 1);
    }
};

} // namespace dressing_test
