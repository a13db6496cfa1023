/*
 * Exercises a UI button from its JSON bindings to the calls a click makes. The click tests read
 * bindings through the type's registered field, with a context that resolves target paths at once
 * and queues further checks, then tap or click and look at what the receiver recorded. Other cases
 * cover what blocks a click, how a press changes the drawn picture but not the transform, and
 * where a copied button sends its calls. Bindings have to be read before the queued checks run or
 * the object is copied.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Receiver that logs each call as text, so one vector comparison covers which methods ran, with
// what argument and in what order. Bindings name methods by string, so a method has to be
// registered in Describe to be reachable; the three cover no argument, an int and a string.
class SceneController : public Behaviour {
public:
    std::vector<std::string> calls;
    static void Describe(TypeInfo<SceneController>& t) {
        t.Method("Play", &SceneController::Play);
        t.Method("SetMinigame", &SceneController::SetMinigame);
        t.Method("ShowPopUp", &SceneController::ShowPopUp);
    }
    void Play() { calls.push_back("Play"); }
    void SetMinigame(int n) { calls.push_back("SetMinigame " + std::to_string(n)); }
    void ShowPopUp(std::string name) { calls.push_back("ShowPopUp " + name); }
};

// Stands in for the scene loader: paths from the roots, checks run after the whole file.
struct FileContext : FieldContext {
    Runtime& rt;
    std::vector<DeferredCheck> checks;
    explicit FileContext(Runtime& r) : rt(r) {}
    SceneObject* Resolve(const std::string& path) override { return rt.Find(path); }
    void Defer(DeferredCheck check) override { checks.push_back(std::move(check)); }
    // A check that returns false has put its reason in the string it was given. The list is not
    // cleared, so a second call runs the same checks again.
    std::vector<std::string> RunChecks() {
        std::vector<std::string> errors;
        for (auto& c : checks) {
            std::string e;
            if (!c(e)) {
                errors.push_back(e);
            }
        }
        return errors;
    }
};

bool ReadBindings(Button* b, const nlohmann::json& j, FieldContext& ctx, std::string& err) {
    return b->Type()->FindField("onClick")->read(*b, j, ctx, err);
}

// One button of 200 by 200 at the origin, which is the point Tap hits, and a separate controller
// object to receive its calls.
struct ButtonScene {
    UiTestScene s;
    SceneObject* controller;
    SceneController* receiver;
    SceneObject* object;
    Button* button;
    ButtonScene() {
        controller = s.rt().CreateObject("Controller");
        receiver = controller->AddComponent<SceneController>();
        object = s.Box("PlayButton", nullptr, {0, 0}, {200, 200});
        button = object->AddComponent<Button>();
    }
    void Tap() { s.input().Tap(UiTestScene::Screen({0, 0})); }
};

} // namespace

TEST(Button, ClickCallsTheSceneBindingsThenTheCodeListeners) {
    ButtonScene b;
    FileContext ctx(b.s.rt());
    std::string err;
    ASSERT_TRUE(ReadBindings(b.button, nlohmann::json::parse(R"([
        {"target": "Controller", "method": "Play"},
        {"target": "Controller", "method": "SetMinigame", "arg": 3},
        {"target": "Controller", "method": "ShowPopUp", "arg": "PopUpShop"}
    ])"),
                             ctx, err))
        << err;
    EXPECT_TRUE(ctx.RunChecks().empty());
    // The listener writes to the receiver's own log, so the comparison below also proves that it
    // runs after the bindings.
    b.button->AddOnClickListener([&] { b.receiver->calls.push_back("listener"); });

    b.Tap();
    EXPECT_EQ(b.receiver->calls, (std::vector<std::string>{"Play", "SetMinigame 3",
                                                           "ShowPopUp PopUpShop", "listener"}));
}

TEST(Button, LoadChecksNameTheMissingMethodOrPath) {
    ButtonScene b;
    FileContext ctx(b.s.rt());
    std::string err;
    // A misspelt method does not fail the read; it only shows up when the deferred checks run.
    ASSERT_TRUE(ReadBindings(
        b.button, nlohmann::json::parse(R"([{"target": "Controller", "method": "Pley"}])"), ctx,
        err));
    std::vector<std::string> errors = ctx.RunChecks();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Pley\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Controller"), std::string::npos) << errors[0];

    // An unknown target fails the read itself, with the path in the error. So does an entry with
    // no method.
    EXPECT_FALSE(ReadBindings(
        b.button, nlohmann::json::parse(R"([{"target": "Nowhere", "method": "Play"}])"), ctx, err));
    EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;
    EXPECT_FALSE(
        ReadBindings(b.button, nlohmann::json::parse(R"([{"target": "Controller"}])"), ctx, err));
}

TEST(Button, OnlyAnInteractableButtonClicks) {
    struct Case {
        const char* name;
        bool interactable, groupInteractable, enabled;
        int clicks;
    };
    // Each blocked row switches off just one of the three flags, so a failure points at a single
    // condition.
    const Case cases[] = {{"ready", true, true, true, 1},
                          {"not interactable", false, true, true, 0},
                          {"a canvas group above is not interactable", true, false, true, 0},
                          {"disabled", true, true, false, 0}};
    for (const Case& c : cases) {
        ButtonScene b;
        SceneObject* panel = b.s.Box("Panel", nullptr, {0, 0}, {400, 400}, false);
        panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        b.object->SetParent(panel, true);
        int clicks = 0;
        b.button->AddOnClickListener([&] { ++clicks; });
        b.button->interactable = c.interactable;
        b.button->SetEnabled(c.enabled);
        b.Tap();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(Button, PressedButtonIsDrawnSquashedAndSpringsBack) {
    ButtonScene b;
    SceneObject* icon = b.s.Box("Icon", b.object, {50, 0}, {40, 40});
    // Rebuilds the draw list on every call, so it measures the current frame's picture: the
    // horizontal distance between the first two corners of the object's first item, or 0 if it is
    // not drawn.
    auto width = [&](const SceneObject* o) {
        DrawList list;
        b.s.ui().BuildDrawList(list);
        for (size_t i = 0; i < list.count; ++i) {
            if (list.items[i].source->Object() == o) {
                return list.items[i].corners[1].x - list.items[i].corners[0].x;
            }
        }
        return 0.0f;
    };
    EXPECT_NEAR(width(b.object), 200, 1e-3);
    b.s.input().Press(UiTestScene::Screen({0, 0}));
    b.s.world.RunFor(0.3f);
    EXPECT_NEAR(b.button->VisualScale(), 0.92f, 1e-3);
    // 200 * 0.92 = 184. The scale may be off by 0.001, which is 0.2 units at this width, hence the
    // wider tolerance.
    EXPECT_NEAR(width(b.object), 184, 0.3);
    EXPECT_NEAR(width(icon), 40 * 0.92f, 0.1); // the whole button, icon included
    // The game's transform is untouched: only the picture squashes.
    EXPECT_EQ(b.object->LocalScale(), Vec3(1, 1, 1));
    b.s.input().Release();
    b.s.world.RunFrames(3);
    EXPECT_GT(b.button->VisualScale(), 0.95f);
    b.s.world.RunFor(1.0f);
    // Exact equality: the spring has to end on 1, not merely come close to it.
    EXPECT_EQ(b.button->VisualScale(), 1.0f);
}

TEST(Button, CopiedButtonsCallInsideTheirOwnCopy) {
    ButtonScene b;
    SceneObject* popup = b.s.rt().CreateObject("Popup");
    popup->AddComponent<SceneController>();
    SceneObject* close = b.s.Box("Close", popup, {0, 0}, {100, 100});
    auto* button = close->AddComponent<Button>();
    FileContext ctx(b.s.rt());
    std::string err;
    ASSERT_TRUE(ReadBindings(
        button, nlohmann::json::parse(R"([{"target": "Popup", "method": "Play"}])"), ctx, err));
    // The binding was resolved to the original popup, so the copy's button must be pointed at the
    // copy's own controller. Both logs are checked, since a call reaching the original would be
    // the failure.
    SceneObject* copy = b.s.rt().Instantiate(popup);
    copy->GetComponentInChildren<Button>()->Click();
    EXPECT_EQ(copy->GetComponent<SceneController>()->calls, std::vector<std::string>{"Play"});
    EXPECT_TRUE(popup->GetComponent<SceneController>()->calls.empty());
}
