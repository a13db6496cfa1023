/*
 * Checks which object a pointer hits and which enter, down, up, click and drag events follow.
 * Scripted input goes through a small UI scene, and trace components append "name:event" strings
 * to a vector the test compares. Hit testing picks the top-most graphic that accepts the point;
 * events then go to a handler on that object or on an ancestor. Tap and drag are told apart by a
 * movement threshold, and a started drag rules out the click.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using ui_test::EventTrace;
using ui_test::UiTestScene;

namespace {

// A picture that lets taps through, as the game's curtains do.
class IgnoreHits : public Behaviour {
public:
    bool AcceptsPointerHit(Vec2) const override { return false; }
};

using Trace = std::vector<std::string>;

// Adds a trace component to the object and points it at the caller's vector. Components given the
// same vector write into one sequence, so the order of events between different objects can be
// checked too.
template <class T = EventTrace> T* Trace_(SceneObject* o, Trace& out) {
    auto* t = o->AddComponent<T>();
    t->out = &out;
    return t;
}

} // namespace

TEST(PointerRouter, HitTestFindsTheTopMostGraphicThatTakesHits) {
    // Back and Front overlap at the centre; Front is drawn later, so it is on top.
    struct Case {
        const char* name;
        std::function<void(UiTestScene&, SceneObject* back, SceneObject* front)> setup;
        const char* expected; // object hit at the centre, or "" for none
    };
    const Case cases[] = {
        {"top-most wins", [](auto&, auto*, auto*) {}, "Front"},
        {"canvas group that does not block lets hits through its subtree",
         [](auto&, auto*, SceneObject* f) {
             // Only Front lies under this group. Back is the group's sibling, so it still takes
             // the hit.
             f->Parent()->GetComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "Back"},
        {"a refusing behaviour on an ancestor lets hits through",
         [](auto&, auto*, SceneObject* f) { f->Parent()->AddComponent<IgnoreHits>(); }, "Back"},
        {"a disabled refusal does not refuse",
         [](auto&, auto*, SceneObject* f) {
             f->Parent()->AddComponent<IgnoreHits>()->SetEnabled(false);
         },
         "Front"},
        {"disabled image",
         [](auto&, auto*, SceneObject* f) { f->GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"not a raycast target",
         [](auto&, auto*, SceneObject* f) { f->GetComponent<Image>()->raycastTarget = false; },
         "Back"},
        {"inactive", [](auto&, auto*, SceneObject* f) { f->SetActive(false); }, "Back"},
        {"transparent images still take hits",
         [](auto&, auto*, SceneObject* f) { f->GetComponent<Image>()->color.a = 0; }, "Front"},
        {"clipped away by a mask",
         [](auto& s, SceneObject*, SceneObject* f) {
             // The mask covers only the right half of the screen.
             SceneObject* group = f->Parent();
             // The group becomes 200 wide, centred on x = 200, so the mask spans x 100 to 300.
             // Moving Front by -200 brings it back to the screen centre, outside the mask, so only
             // the clipping can explain the miss.
             group->AddComponent<RectMask>();
             group->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
             group->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
             f->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});
             (void)s;
         },
         "Back"},
        {"a full-screen blocker on top stops everything",
         [](auto& s, auto*, auto*) {
             SceneObject* block = s.Box("BlockAll", nullptr, {0, 0}, {0, 0});
             // The box is created with zero size; stretching makes it cover the canvas. Being
             // created last puts it above both Back and Front.
             block->GetComponent<RectTransform>()->StretchToParent();
             block->GetComponent<Image>()->color.a = 0;
             block->AddComponent<CanvasGroup>();
         },
         "BlockAll"},
        {"the blocker with raycast blocking off lets everything through",
         [](auto& s, auto*, auto*) {
             SceneObject* block = s.Box("BlockAll", nullptr, {0, 0}, {0, 0});
             block->GetComponent<RectTransform>()->StretchToParent();
             // The image stays opaque and a raycast target here; the group's flag alone lets the
             // hit through.
             block->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "Front"},
        {"nothing there",
         [](auto&, SceneObject* b, SceneObject* f) { b->SetActive(false), f->SetActive(false); },
         ""},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        SceneObject* back = s.Box("Back", nullptr, {0, 0}, {600, 600});
        SceneObject* group = s.Box("Group", nullptr, {0, 0}, {600, 600}, false);
        group->AddComponent<CanvasGroup>();
        SceneObject* front = s.Box("Front", group, {0, 0}, {100, 100});
        c.setup(s, back, front);
        // No frame runs in this test, so the layout is updated by hand after the setup has changed
        // it.
        s.ui().UpdateLayout();
        SceneObject* hit = s.ui().Raycast(UiTestScene::Screen({0, 0}));
        EXPECT_EQ(hit ? hit->Name() : std::string(), c.expected) << c.name;
    }
}

TEST(PointerRouter, TapGoesToTheNearestHandlerAndClicks) {
    UiTestScene s;
    Trace trace;
    SceneObject* button = s.Box("Button", nullptr, {0, 0}, {200, 200});
    Trace_<ui_test::TapTrace>(button, trace);
    SceneObject* icon = s.Box("Icon", button, {0, 0}, {100, 100}); // no handler of its own
    // Sticker is the top-most hit but its handler is disabled, and Icon has none, so the search
    // climbs two parents to Button.
    SceneObject* disabled = s.Box("Sticker", icon, {0, 0}, {50, 50});
    Trace_<ui_test::TapTrace>(disabled, trace)
        ->SetEnabled(false); // disabled: the events go past it

    s.input().Tap(UiTestScene::Screen({0, 0}));
    EXPECT_EQ(trace,
              (Trace{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));

    // Released elsewhere: up still reaches the pressed object, but there is no click.
    trace.clear();
    s.input().Press(UiTestScene::Screen({0, 0}));
    s.input().MoveTo(UiTestScene::Screen({0, 3})); // below the drag threshold
    // Well outside the button, whose edges are 100 units from the centre. The exit therefore comes
    // with this move and is logged before the up.
    s.input().MoveTo(UiTestScene::Screen({500, 300}));
    s.input().Release();
    EXPECT_EQ(trace, (Trace{"Button:enter", "Button:down", "Button:exit", "Button:up"}));
}

TEST(PointerRouter, DragBeginsPastTheThresholdAndStaysWithItsObject) {
    UiTestScene s;
    Trace trace;
    SceneObject* toy = s.Box("Toy", nullptr, {0, 0}, {100, 100});
    EventTrace* t = Trace_(toy, trace);
    Vec2 start = UiTestScene::Screen({0, 0});
    s.input().Press(start);
    // Six pixels is under the 10-pixel threshold at this screen height, so this move logs nothing.
    // The next one makes 12 in total and gives begin and drag together.
    s.input().MoveTo(start + Vec2{6, 0});
    s.input().MoveTo(start + Vec2{12, 0});
    s.input().MoveTo(start + Vec2{400, 0}); // far off the toy: the drag stays with it
    s.input().Release();
    EXPECT_EQ(trace, (Trace{"Toy:enter", "Toy:down", "Toy:begin", "Toy:drag", "Toy:exit",
                            "Toy:drag", "Toy:up", "Toy:end"}));
    // Events carry where the pointer is, how far it moved since the last one, and the press.
    const PointerEvent& begin = t->events[2];
    EXPECT_EQ(begin.position, start + Vec2(12, 0));
    // The delta counts from the previous move, 12 - 6, and not from the press.
    EXPECT_EQ(begin.delta, Vec2(6, 0));
    EXPECT_EQ(begin.pressPosition, start);
    EXPECT_TRUE(begin.IsMoving());
    const PointerEvent& last = t->events[5];
    // Index 5 is the drag after the exit: 400 - 12 = 388.
    EXPECT_EQ(last.delta, Vec2(388, 0));
    EXPECT_FALSE(t->events.back().IsMoving());
}

TEST(PointerRouter, DragThresholdScalesWithTheScreenHeight) {
    struct Case {
        int height;
        float move;
        bool drags;
    };
    // The threshold is 10 pixels at a height of 1080 and grows in proportion: 20 at 2160 and 5 at
    // 540. Reaching it exactly already starts a drag, while 15 pixels at 2160 is still a tap.
    const Case cases[] = {
        {1080, 9, false}, {1080, 10, true}, {2160, 15, false}, {2160, 20, true}, {540, 5, true}};
    for (const Case& c : cases) {
        UiTestScene s;
        s.rt().SetScreenSize(c.height * 16 / 9, c.height);
        Trace trace;
        SceneObject* toy = s.Box("Toy", nullptr, {0, 0}, {100, 100});
        Trace_(toy, trace);
        // Half the 16:9 width is height * 8 / 9, for example 960 at 1080. It is worked out in
        // pixels here because the static Screen helper is not given this screen's size.
        Vec2 centre{c.height * 8.0f / 9, c.height / 2.0f};
        s.input().Press(centre);
        s.input().MoveTo(centre + Vec2{0, c.move});
        s.input().Release();
        bool began = std::find(trace.begin(), trace.end(), "Toy:begin") != trace.end();
        bool clicked = std::find(trace.begin(), trace.end(), "Toy:click") != trace.end();
        EXPECT_EQ(began, c.drags) << c.height << " " << c.move;
        // The pointer is still over the toy at release, so it is the threshold that decides
        // between click and drag, not leaving the object.
        EXPECT_EQ(clicked, !c.drags) << c.height << " " << c.move;
    }
}

TEST(PointerRouter, DraggingAListFromOneOfItsButtonsReleasesTheButtonWithoutAClick) {
    UiTestScene s;
    Trace trace;
    SceneObject* view = s.Box("Strip", nullptr, {0, 0}, {600, 200});
    SceneObject* content = s.Box("Content", view, {0, 0}, {1200, 200}, false);
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 1200 wide in a 600-wide view, so it can move 300 units to the left and the
    // 200-pixel drag stays within its range.
    scroll->content.Reset(content->GetComponent<RectTransform>());
    scroll->vertical = false;
    Trace_(view, trace); // sees the strip's drag events beside the scroll view
    SceneObject* item = s.Box("Item", content, {0, 0}, {150, 150});
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->AddOnClickListener([&] { ++clicks; });
    Trace_<ui_test::TapTrace>(item, trace);

    s.input().Drag(UiTestScene::Screen({0, 0}), UiTestScene::Screen({-200, 0}), 0.2f);
    EXPECT_EQ(clicks, 0);
    // Stops here if events are missing, since the checks below index into the trace.
    ASSERT_GE(trace.size(), 5u);
    EXPECT_EQ(trace[0], "Item:enter");
    EXPECT_EQ(trace[1], "Item:down");
    EXPECT_EQ(trace[2], "Item:up"); // released the moment the strip took the drag
    EXPECT_EQ(trace[3], "Strip:begin");
    EXPECT_EQ(trace.back(), "Item:exit");
    // Less than the full 200 is required, because the movement before the threshold need not
    // scroll the content.
    EXPECT_LT(content->LocalPosition().x, -150); // the strip followed the finger
}
